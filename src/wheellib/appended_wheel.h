// The wheel of a BIN file as the library append tool stores it, or the reason it cannot be
// added: the file read as wheellib/bin_file.h reads it, its pick size one the tool adds, its
// fields those of an identifier, the wheel one a library may hold (wheel_validity.h), its games
// ascending, and its prize counts within a directory record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wheellib/library_format.h"
#include "wheellib/wheel_validity.h"

namespace wheellib {

struct AppendedWheel {
  WheelVerdict verdict = WheelVerdict::kSound;
  // The directory record with identifier and prize table; the storage fields are still 0.
  DirectoryRecord record;
  // A full wheel (win k with k right) is stored without its games.
  bool full_wheel = false;
  // G games of k - P positions from 1..N - P, power positions removed; empty for a full wheel.
  std::vector<uint8_t> stored_games;
};

AppendedWheel ReadAppendedWheel(std::span<const uint8_t> bytes);

}  // namespace wheellib
