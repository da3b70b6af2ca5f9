// The preset play file named by /F: 111 bytes (history file name, pick size, the count and the
// numbers of the play).
#pragma once

#include <optional>
#include <span>
#include <string>

#include "shell/run_state.h"

namespace shell {

// The record from the first 111 bytes; nullopt when there are fewer.
std::optional<PresetRecord> PresetFromBytes(std::span<const uint8_t> bytes);
// The same from the file `name` (looked up without regard to case); nullopt when it cannot be
// opened or is shorter than 111 bytes.
std::optional<PresetRecord> ReadPresetFile(const std::string& name);

// Why the preset's numbers cannot be played, for a message that follows the file's name
// ("Holds the Number 7 Twice."), or empty when they can: a preset plays only what the numbers
// entry screen would take, at most 99 numbers of 0..99, none twice.
std::string PresetFault(const PresetRecord& preset);

}  // namespace shell
