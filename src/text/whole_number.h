// Reading a whole number written in decimal digits, as the command lines and the wheel files
// write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

// A whole number of decimal digits only (no sign, no blanks), at most `max`; nullopt otherwise.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t max);

}  // namespace text
