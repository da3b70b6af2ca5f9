// A version-3 copy of a version-4 library, for trying out the in-place upgrade: the same
// bytes with every directory identifier in the version-3 layout and header byte 9 set to 3.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wheellib/wheel_id.h"

namespace wheels {

// The version-3 identifier that the upgrade turns into `id`: bits 14-19 move up to 15-20 and
// bits 13 and 14 become 0. None exists when `id` has bit 13 (8,192 games or more) or bit 20
// (numbers used of 67 or more) set, since the upgrade always clears them.
std::optional<wheellib::WheelId> Version3IdOf(wheellib::WheelId id);

struct Version3Copy {
  std::vector<uint8_t> bytes;  // empty when `error` says why there is no copy
  std::string error;
};

// Every length and offset is checked against `library` before anything is read.
Version3Copy MakeVersion3Copy(std::span<const uint8_t> library);

}  // namespace wheels
