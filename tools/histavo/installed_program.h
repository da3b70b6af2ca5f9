// Telling a VARN.EXE that histavo installed from any other program of that name, so that a set-up
// refreshes its own program and leaves a stranger's alone.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace histavo {

// Bytes that every histavo program file holds, as this very text.
std::string_view ProgramMark();

// Whether `installed` is a histavo program: byte for byte the running one (`running`), or a
// Linux executable (ELF) that holds the mark, as another build of histavo does.
bool IsHistavoProgram(std::span<const uint8_t> installed, std::span<const uint8_t> running);

}  // namespace histavo
