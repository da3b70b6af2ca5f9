/*
 * Checks a wheel's fields against named rules, each tested on its own by Breaks and gathered into
 * ordered lists. FirstBroken reports the first rule of a list that fails, so list order decides
 * which verdict appears when several rules fail. CheckFormat applies the shape rules and then the
 * game rules, while CheckLibraryWheel applies its own shorter list for what a library may hold.
 * Verdicts about a file's bytes rather than its fields never fail here.
 */
#include "wheellib/wheel_validity.h"

#include <cstdint>

#include "wheellib/combinations.h"
#include "wheellib/wheel_limits.h"

namespace wheellib {

namespace {

using enum WheelVerdict;

constexpr WheelVerdict kShapeRules[] = {
    kPickSizeOutOfRange,  kPowerNumbersOutOfRange, kNoStoredPositions, kNumbersBelowPick,
    kTooManyNumbers,      kWinAbovePick,           kWinTooSmall,       kRightBelowWin,
    kRightTooFarAboveWin, kRightTooLarge,          kRightAboveNumbers, kRightBelowPower,
};
constexpr WheelVerdict kGameRules[] = {kNoGames, kTooManyGames, kTooManyUnpackedBytes,
                                       kFullWheelGames};
// kFullWheelGames comes after the position and number rules, so Binomial is reached only with
// numbers - power >= k - power >= 1.
constexpr WheelVerdict kLibraryRules[] = {kNoStoredPositions, kNumbersBelowPick,
                                          kTooManyNumbersToPlay, kFullWheelGames};

// Whether the identifier of the fields gives each of them back: none is cut to its bit width.
bool FitsIdentifier(const WheelFields& w) {
  // Packing masks each field, so a value that is too wide comes back different; for example, 20000
  // games keep only their low 14 bits, 3616.
  const WheelId id = MakeWheelId(w.pick, w.power, w.numbers, w.games, w.win, w.right);
  return PickSizeOf(id) == w.pick && PowerNumbersOf(id) == w.power &&
         NumbersUsedOf(id) == w.numbers && GamesOf(id) == w.games && WinSizeOf(id) == w.win &&
         RightSizeOf(id) == w.right;
}

}  // namespace

WheelFields FieldsOf(WheelId id, bool full_wheel) {
  return {PickSizeOf(id), PowerNumbersOf(id), NumbersUsedOf(id), GamesOf(id),
          WinSizeOf(id),  RightSizeOf(id),    full_wheel};
}

bool Breaks(const WheelFields& w, WheelVerdict rule) {
  const int k = w.pick;
  switch (rule) {
    case kSound:
    case kBinTooShort:
    case kBinSizeMismatch:
    case kBinGameBytesOver16Bits:
    case kGamesCut:
    case kGamesOutOfOrder:
    case kPrizeTableTooLarge:
      // These verdicts concern a file's bytes rather than the fields, so no set of fields breaks
      // them.
      return false;
    case kNotAnIdentifier:
      return !FitsIdentifier(w);
    case kPickSizeOutOfRange:
      return k < kMinPickSize || k > kMaxPickSize;
    case kPowerNumbersOutOfRange:
      return w.power < 0 || w.power > kMaxPowerNumbers;
    case kNoStoredPositions:
      return w.power >= k;
    case kNumbersBelowPick:
      return w.numbers < k;
    case kTooManyNumbers:
      return w.numbers > kMaxNumbersUsed;
    case kWinAbovePick:
      return w.win > k;
    case kWinTooSmall:
      // The win must be at least 1 and at least k - 6; for example, k = 10 needs w >= 4.
      return w.win < 1 || w.win < k - kMaxWinBelowPick;
    case kRightBelowWin:
      return w.right < w.win;
    case kRightTooFarAboveWin:
      return w.right - w.win > kMaxRightAboveWin;
    case kRightTooLarge:
      return w.right > kMaxRightSize;
    case kRightAboveNumbers:
      return w.right > w.numbers;
    case kRightBelowPower:
      return w.right < w.power;
    case kNoGames:
      return w.games < 1;
    case kTooManyGames:
      return w.games > kMaxGames;
    case kTooManyUnpackedBytes:
      // The 64-bit product cannot overflow. For example, 16383 games of pick 5 make 81915 bytes,
      // which is over 65520.
      return int64_t{w.games} * k > kMaxUnpackedBytes;
    case kFullWheelGames:
      return w.full_wheel &&
             Binomial(w.numbers - w.power, k - w.power) != static_cast<uint64_t>(w.games);
    case kTooManyNumbersToPlay:
      return w.numbers > kMaxPlayedNumbers;
    case kWrongBetSize:
      return k < kMinAppendPickSize || k > kMaxAppendPickSize;
  }
  // This is reached only for a value outside the named cases.
  return false;
}

WheelVerdict FirstBroken(const WheelFields& wheel, std::span<const WheelVerdict> rules) {
  for (const WheelVerdict rule : rules) {
    // Rules are tried in list order and the first failure wins; an empty list gives kSound.
    if (Breaks(wheel, rule)) return rule;
  }
  return kSound;
}

WheelVerdict CheckShape(const WheelFields& wheel) { return FirstBroken(wheel, kShapeRules); }

WheelVerdict CheckFormat(const WheelFields& wheel) {
  const WheelVerdict shape = CheckShape(wheel);
  // Game rules run only when the shape is sound, so kTooManyUnpackedBytes multiplies by a k that
  // already lies in 3..10.
  return shape != kSound ? shape : FirstBroken(wheel, kGameRules);
}

WheelVerdict CheckLibraryWheel(const WheelFields& wheel) {
  return FirstBroken(wheel, kLibraryRules);
}

std::string LibraryRefusalText(WheelVerdict verdict) {
  // Only the numbers-to-play refusal has its own text; every other verdict, kSound included, reads
  // as defective.
  if (verdict == kTooManyNumbersToPlay) {
    return "uses more than " + std::to_string(kMaxPlayedNumbers) + " numbers";
  }
  return "is defective";
}

}  // namespace wheellib
