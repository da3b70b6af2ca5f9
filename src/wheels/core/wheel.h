// One wheel as the generator and the checker see it: its guarantee, its games, and the 23
// prize counts that a library stores with it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "wheellib/library_format.h"
#include "wheellib/wheel_limits.h"
#include "wheellib/wheel_validity.h"

namespace wheels {

// A wheel's limits are the library format's: it is named and stored in a library.
using wheellib::kMaxGames;
using wheellib::kMaxNumbersUsed;
using wheellib::kMaxPickSize;
using wheellib::kMaxPowerNumbers;
using wheellib::kMaxRightSize;
using wheellib::kMaxUnpackedBytes;
using wheellib::kMinPickSize;

struct Wheel {
  int pick_size = 0;      // k: numbers per game, power numbers included
  int power_numbers = 0;  // P: positions 1..P are in every game
  int numbers_used = 0;   // N: the wheel's positions are 1..N
  int win_size = 0;       // w
  int right_size = 0;     // m: win w whenever m drawn numbers are among the N
  // games x k positions; in each game the power positions 1..P first, then the others in
  // ascending order.
  std::vector<uint8_t> positions;

  int GameCount() const;
  int StoredPickSize() const { return pick_size - power_numbers; }        // k'
  int StoredNumbersUsed() const { return numbers_used - power_numbers; }  // N'
};

// The 23 prize counts in library order (index 0 is entry 1):
//   0..9    the fewest games with h hits when r drawn numbers are among those played, rows
//           r = k, k-1, k-2, k-3 and within a row h = r down to k-3;
//   10..12  the most games with h = k-1, k-2, k-3 hits when all k drawn numbers are among
//           those played but no game holds all k;
//   13..22  the most games with h hits, in the same order as 0..9.
using PrizeCounts = wheellib::PrizeCounts;
inline constexpr int kPrizeEntries = static_cast<int>(wheellib::kPrizeCount);
inline constexpr int kWithoutJackpotStart = 10;
inline constexpr int kMaximumStart = 13;

// Where row r = k - row_index, column h of the minimum (and, plus kMaximumStart, maximum)
// counts lies; row_index 0..3, h from k - row_index down to k - 3.
int MinimumEntry(int row_index, int column_from_top);

// A plain description of one entry, e.g. "fewest games with 4 hits when 5 are correct".
std::string DescribePrizeEntry(int entry, int pick_size);

// The wheel's fields for the rules of wheellib/wheel_validity.h; win k with k right is the
// full wheel.
wheellib::WheelFields FieldsOf(const Wheel& wheel);

// What `verdict` says of `wheel`, in words; empty for kSound.
std::string VerdictText(wheellib::WheelVerdict verdict, const Wheel& wheel);

// The first thing wrong with the wheel's sizes and guarantee, games aside: pick size, power
// numbers and numbers used that a library can name, a win and right size that make sense and
// fit a BIN header. Empty when they are sound.
std::string ValidateDimensions(const Wheel& wheel);

// The first thing that makes `wheel` unusable, in words; empty when the wheel is sound: its
// sizes fit a library and a BIN header, its guarantee makes sense, and every game holds the
// power positions first and then distinct positions in ascending order within 1..N.
std::string ValidateWheel(const Wheel& wheel);

// Whether the two wheels have the same sizes and guarantee (pick size, numbers used, win and
// right size, power numbers), games aside.
bool SameShape(const Wheel& a, const Wheel& b);

// "pick 6, 10 numbers, 3 games, win 3 with 6 right" (plus the power numbers when there are any).
std::string DescribeWheel(const Wheel& wheel);

// The file name the generator gives a wheel: the text form of its identifier and ".BIN"; e.g.
// 63112.BIN or 63112-1.BIN.
std::string WheelFileName(const Wheel& wheel);

}  // namespace wheels
