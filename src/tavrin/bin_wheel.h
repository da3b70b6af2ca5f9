// The BIN single-wheel file: a header in one of two forms followed by G games of k position
// bytes each (the power positions 1..P first). Reading one gives either the wheel, ready to
// be stored in a library, or the reason it cannot be added.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wheellib/library_format.h"

enum class BinVerdict {
  kValid,
  kIgnored,         // too short, or its size does not match its header: skipped without a line
  kTooManyGames,    // more games than an identifier can hold
  kDefective,       // the games cannot be read in full, or the wheel does not hold together
  kWrongBetSize,    // pick size outside 3..7
  kTooManyNumbers,  // more numbers used than a player can enter
};

struct BinWheel {
  BinVerdict verdict = BinVerdict::kIgnored;
  // The directory record with identifier and prize table; the storage fields are still 0.
  wheellib::DirectoryRecord record;
  // A full wheel (win k with k right) is stored without its games.
  bool full_wheel = false;
  // G games of k - P positions from 1..N - P, power positions removed; empty for a full wheel.
  std::vector<uint8_t> stored_games;
};

// Reads a BIN file. No valid BIN file is larger than this: the header's game bytes, taken in
// 16 bits, must account for the whole rest of the file.
constexpr size_t kLargestBinFile = 82 + 0xFFFF;
BinWheel ReadBinWheel(std::span<const uint8_t> file);
