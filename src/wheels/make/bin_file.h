// A BIN wheel as the engine sees it: the file read by the one BIN reader
// (wheellib/bin_file.h), its fields and games as a Wheel, and in words why a file is not a BIN
// wheel or why the library append tool would not take it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wheellib/bin_file.h"
#include "wheels/core/wheel.h"

namespace wheels {

using wheellib::BinForm;

struct BinWheel {
  BinForm form = BinForm::kShort;
  Wheel wheel;
  // The 23 prize counts as the append tool takes them into the library, and which of them the
  // header form can state at all (the record form has no counts below 3 or above 7).
  PrizeCounts stated{};
  std::array<bool, kPrizeEntries> statable{};
};

struct BinReadResult {
  std::optional<BinWheel> wheel;
  std::string error;  // why the file is not a BIN wheel, when `wheel` is empty
  // The file that is not a BIN wheel is text (a wheel written one game a line, perhaps): its
  // error says so rather than what its first bytes would mean as a header.
  bool text = false;
};

// Reads the header and the games, checking every length against the bytes given. The values
// themselves (positions, guarantee) are not judged here: see ValidateWheel.
BinReadResult ReadBinWheel(std::span<const uint8_t> bytes);

// Why the append tool would skip the short-form BIN of `wheel`, in words; empty when it would
// take it. It reads 82 bytes before it looks at the header, so a file of fewer bytes (76 + k x
// G, e.g. one pick-4 game) is skipped without a word.
std::string ShortFormProblem(const Wheel& wheel);

// Why the append tool would refuse the sound BIN file of `wheel`, in words: a pick size it
// does not add, or a wheel no library holds; empty when it would add it.
std::string AppendRefusal(const Wheel& wheel);

// The short form: wheel type letter 'W', the header fields, the prize words T1..T10 (minimum
// counts), T17..T19 (without-jackpot counts), T20..T29 (maximum counts), then the games.
std::vector<uint8_t> EncodeShortFormBin(const Wheel& wheel, const PrizeCounts& counts);

}  // namespace wheels
