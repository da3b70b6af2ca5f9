// Rebuilding a version-2 library as version 4: each 82-byte record becomes a 53-byte directory
// record, each stored wheel is decoded and stored again with position offsets or bitmaps,
// and the directory is put in identifier order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "wheellib/wheel_id.h"
#include "wheellib/wheel_validity.h"

// One wheel's stored block and its decoded games must each fit a work area of this size.
constexpr size_t kVersion2WorkArea = 16383;

struct Version2Conversion {
  std::optional<std::vector<uint8_t>> library;  // the version-4 bytes; nullopt: not converted
  // When the library was refused because one of its wheels breaks the rule for valid wheels:
  // the wheel and what is wrong with it.
  wheellib::WheelId refused_wheel = 0;
  wheellib::WheelVerdict verdict = wheellib::WheelVerdict::kSound;
};

// The bytes of the version-4 library made from the bytes of a version-2 library, or none
// when the old library cannot be converted faithfully: a header or directory past the end of
// the file, a record whose fields do not fit an identifier, a wheel the reader would refuse
// (a record with no data block becomes a full wheel, so its game count must be every
// combination), a block past the end of the file or beyond the work areas, a block that does
// not decode, a prize table that does not pack, or a directory beyond 65,535 bytes.
// `before_wheel` is called with 1, 2, ... before each wheel is converted.
Version2Conversion ConvertVersion2Library(std::span<const uint8_t> old_library,
                                          const std::function<void(int)>& before_wheel);
