// The one validator of a wheel: every rule a wheel, or the BIN file it comes in, can break has
// a name here, and each program judges by the rules it keeps, in its own order, and tells a
// broken one in its own words. The format's rules are what an identifier, a BIN header and one
// memory block hold; a library holds no wheel its players cannot play; the library append tool
// adds only the pick sizes of its libraries. The limits are in wheel_limits.h.
#pragma once

#include <span>
#include <string>

#include "wheellib/wheel_id.h"

namespace wheellib {

// A wheel's fields, as a header, an identifier or a maker of wheels gives them.
struct WheelFields {
  int pick = 0;     // k, power numbers included
  int power = 0;    // P
  int numbers = 0;  // N
  int games = 0;    // G
  int win = 0;      // w
  int right = 0;    // m
  // Stored without games (method 0; a BIN wheel that wins k with k right): its games are then
  // every combination of its numbers, made when it is unpacked.
  bool full_wheel = false;
};

WheelFields FieldsOf(WheelId id, bool full_wheel);
// Win k with k right: the guarantee of the full wheel.
constexpr bool IsFullWheelGuarantee(int pick, int win, int right) {
  return win == pick && right == pick;
}

enum class WheelVerdict {
  kSound,
  // The BIN file, as the library append tool reads it (bin_file.h).
  kBinTooShort,             // fewer bytes than the record-form header, which is read first
  kBinSizeMismatch,         // a short form whose size is not its header's k x G, in 16 bits
  kBinGameBytesOver16Bits,  // ... because its k x G exceed the 16 bits the size is taken in
  kGamesCut,                // fewer game bytes than k x G
  kGamesOutOfOrder,         // a game's stored positions do not ascend within 1..N - P
  kPrizeTableTooLarge,      // the 23 prize counts do not pack into a directory record
  // The format: a wheel is named by its identifier ...
  kNotAnIdentifier,  // a field does not fit its place in the identifier
  // ... its sizes and guarantee ...
  kPickSizeOutOfRange,      // k outside kMinPickSize..kMaxPickSize
  kPowerNumbersOutOfRange,  // P outside 0..kMaxPowerNumbers
  kNoStoredPositions,       // P >= k: a game would store no position
  kNumbersBelowPick,        // N < k
  kTooManyNumbers,          // N > kMaxNumbersUsed
  kWinAbovePick,            // w > k
  kWinTooSmall,             // w < 1, or w < k - kMaxWinBelowPick
  kRightBelowWin,           // m < w
  kRightTooFarAboveWin,     // m > w + kMaxRightAboveWin
  kRightTooLarge,           // m > kMaxRightSize
  kRightAboveNumbers,       // m > N
  kRightBelowPower,         // m < P (the power numbers are always right)
  // ... and games.
  kNoGames,               // G < 1
  kTooManyGames,          // G > kMaxGames
  kTooManyUnpackedBytes,  // G x k > kMaxUnpackedBytes
  kFullWheelGames,        // a full wheel whose G is not every combination of its numbers
  // A library: no wheel uses more numbers than a player enters.
  kTooManyNumbersToPlay,  // N > kMaxPlayedNumbers
  // The library append tool: only the pick sizes it adds.
  kWrongBetSize,  // k outside kMinAppendPickSize..kMaxAppendPickSize
};

// Whether `wheel` breaks `rule`. The verdicts on a file's bytes (kBinTooShort to
// kPrizeTableTooLarge) are not told by the fields alone: false for them.
bool Breaks(const WheelFields& wheel, WheelVerdict rule);
// The first of `rules` that `wheel` breaks; kSound when it keeps them all.
WheelVerdict FirstBroken(const WheelFields& wheel, std::span<const WheelVerdict> rules);

// The format's rules on the sizes and guarantee, games aside, from kPickSizeOutOfRange to
// kRightBelowPower in that order.
WheelVerdict CheckShape(const WheelFields& wheel);
// CheckShape, then the games: kNoGames to kFullWheelGames.
WheelVerdict CheckFormat(const WheelFields& wheel);
// The rule for which wheels a library may hold: kNoStoredPositions, kNumbersBelowPick,
// kTooManyNumbersToPlay, kFullWheelGames. The reader unpacks no other wheel, and the tools that
// write libraries (the append tool, the conversion of old libraries) add or carry no other, so
// that nothing they write is refused later when it is played. An identifier's fields keep the
// format's other limits by their bit widths.
WheelVerdict CheckLibraryWheel(const WheelFields& wheel);

// Why a library does not take a wheel, to follow "Wheel ": "uses more than 100 numbers" for
// kTooManyNumbersToPlay, "is defective" for every other verdict.
std::string LibraryRefusalText(WheelVerdict verdict);

}  // namespace wheellib
