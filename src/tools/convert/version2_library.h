// Rebuilding a version-2 library as version 4: each 82-byte record becomes a 53-byte directory
// record, each stored wheel is decoded and stored again with position offsets or bitmaps,
// and the directory is put in identifier order.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

// One wheel's stored block and its decoded games must each fit a work area of this size.
constexpr size_t kVersion2WorkArea = 16383;

// The bytes of the version-4 library made from the bytes of a version-2 library, or nullopt
// when the old library cannot be converted faithfully: a header or directory past the end of
// the file, a record whose fields do not fit an identifier, a block past the end of the file
// or beyond the work areas, a block that does not decode, a prize table that does not pack,
// or a directory beyond 65,535 bytes. `before_wheel` is called with 1, 2, ... before each
// wheel is converted.
std::optional<std::vector<uint8_t>> ConvertVersion2Library(
    std::span<const uint8_t> old_library, const std::function<void(int)>& before_wheel);
