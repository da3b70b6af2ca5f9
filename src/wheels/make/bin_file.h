// The single-wheel BIN file that the library append tool reads: a header (the 76-byte short
// form, or the 82-byte record form of an old library directory) followed by the games, k
// position bytes each. Both forms are told apart exactly as the append tool does it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wheellib/wheel_header.h"
#include "wheels/core/wheel.h"

namespace wheels {

enum class BinForm { kShort, kRecord };

inline constexpr size_t kShortHeaderSize = wheellib::kBinShortFormSize;
inline constexpr size_t kRecordHeaderSize = wheellib::kBinRecordFormSize;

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
};

// Reads the header and the games, checking every length against the bytes given. The values
// themselves (positions, guarantee) are not judged here: see ValidateWheel.
BinReadResult ReadBinWheel(std::span<const uint8_t> bytes);

// Why the append tool would skip the short-form BIN of `wheel`, in words; empty when it would
// take it. It reads 82 bytes before it looks at the header, so a file of fewer bytes (76 + k x
// G, e.g. one pick-4 game) is skipped without a word.
std::string ShortFormProblem(const Wheel& wheel);

// The short form: wheel type letter 'W', the header fields, the prize words T1..T10 (minimum
// counts), T17..T19 (without-jackpot counts), T20..T29 (maximum counts), then the games.
std::vector<uint8_t> EncodeShortFormBin(const Wheel& wheel, const PrizeCounts& counts);

}  // namespace wheels
