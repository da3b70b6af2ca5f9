/*
 * Checks a wheel's sizes and games and turns what it finds into text. ValidateWheel first tests
 * that the positions fill whole games. It then hands the sizes to the wheellib format check, whose
 * verdict VerdictText words, and walks the games themselves only when that check passes.
 * ValidateDimensions asks wheellib about the sizes alone. The rest describes a wheel, names its
 * prize entries and builds its file name from its sizes and game count.
 */
#include "wheels/core/wheel.h"

#include <algorithm>

#include "text/text_format.h"
#include "wheellib/combinations.h"
#include "wheellib/wheel_header.h"
#include "wheellib/wheel_id.h"

using wheellib::Binomial;
using wheellib::FormatWheelId;
using wheellib::MakeWheelId;

namespace wheels {

namespace {

std::string Range(int low, int high) { return std::to_string(low) + ".." + std::to_string(high); }

// Returns the first problem found, with games numbered from 1, or an empty string when every game
// is well formed.
std::string CheckGames(const Wheel& w) {
  const int k = w.pick_size;
  for (int g = 0; g < w.GameCount(); ++g) {
    // positions holds the games one after another, pick_size bytes each.
    const uint8_t* game = &w.positions[static_cast<size_t>(g) * k];
    const std::string where = "game " + std::to_string(g + 1) + ": ";
    // Each game must start with exactly 1..P, in that order.
    for (int i = 0; i < w.power_numbers; ++i) {
      if (game[i] != i + 1) {
        return where + "does not start with the power positions 1.." +
               std::to_string(w.power_numbers);
      }
    }
    for (int i = w.power_numbers; i < k; ++i) {
      if (game[i] <= w.power_numbers || game[i] > w.numbers_used) {
        return where + "position " + std::to_string(game[i]) + " is outside " +
               std::to_string(w.power_numbers + 1) + ".." + std::to_string(w.numbers_used);
      }
      // Equal neighbours are reported as a repeat before the order test, so the order test only
      // ever sees a strictly smaller one.
      if (i > w.power_numbers && game[i] == game[i - 1]) {
        return where + "position " + std::to_string(game[i]) + " appears twice";
      }
      if (i > w.power_numbers && game[i] < game[i - 1]) {
        return where + "positions are not in ascending order";
      }
    }
  }
  return "";
}

}  // namespace

int Wheel::GameCount() const {
  // Integer division drops a trailing partial game, which ValidateWheel rejects before the games
  // are checked; a zero pick gives 0 games rather than dividing by zero.
  return pick_size > 0 ? static_cast<int>(positions.size() / static_cast<size_t>(pick_size)) : 0;
}

// Rows 0..3 have 4, 3, 2 and 1 columns, so the minima take entries 0..9; e.g. row 2, column 1 is 7
// + 1 = 8.
int MinimumEntry(int row_index, int column_from_top) {
  static constexpr int kRowStart[4] = {0, 4, 7, 9};
  return kRowStart[row_index] + column_from_top;
}

std::string DescribePrizeEntry(int entry, int pick_size) {
  if (entry >= kWithoutJackpotStart && entry < kMaximumStart) {
    // The three without-jackpot entries go down from pick - 1 hits: for pick 6, offset 0 is 5
    // hits.
    const int hits = pick_size - 1 - (entry - kWithoutJackpotStart);
    return "most games with " + std::to_string(hits) + " hits when all " +
           std::to_string(pick_size) + " are correct but none holds them all";
  }
  const bool maximum = entry >= kMaximumStart;
  int index = maximum ? entry - kMaximumStart : entry;
  int row = 0;
  while (row < 3 && index >= 4 - row) index -= 4 - row++;
  const int correct = pick_size - row;
  return std::string(maximum ? "most" : "fewest") + " games with " +
         std::to_string(correct - index) + " hits when " + std::to_string(correct) + " are correct";
}

// Packs the sizes and game count for the wheellib checks, together with whether
// IsFullWheelGuarantee holds for the pick, win and right sizes.
wheellib::WheelFields FieldsOf(const Wheel& w) {
  return {w.pick_size,
          w.power_numbers,
          w.numbers_used,
          w.GameCount(),
          w.win_size,
          w.right_size,
          wheellib::IsFullWheelGuarantee(w.pick_size, w.win_size, w.right_size)};
}

// Empty for a sound wheel. Related verdicts share one message, which names the whole allowed range
// rather than which end was passed.
std::string VerdictText(wheellib::WheelVerdict verdict, const Wheel& w) {
  using enum wheellib::WheelVerdict;
  const int k = w.pick_size;
  const std::string guarantee =
      "win " + std::to_string(w.win_size) + " with " + std::to_string(w.right_size) + " right";
  switch (verdict) {
    case kSound:
      return "";
    case kBinTooShort:
      return "its BIN file has fewer than the " + std::to_string(wheellib::kBinRecordFormSize) +
             " bytes the append tool reads first";
    case kBinSizeMismatch:
    case kBinGameBytesOver16Bits:
      return "its BIN file's size does not match its header in 16 bits";
    case kGamesCut:
      return "the games cannot be read in full";
    case kGamesOutOfOrder:
      return "its games are not ascending positions within " +
             Range(w.power_numbers + 1, w.numbers_used) + " after the power positions";
    case kPrizeTableTooLarge:
      return "its prize counts do not fit the " + std::to_string(wheellib::kPrizeTableSize) +
             " bytes of a library's directory record";
    case kNotAnIdentifier:
      return "its sizes do not fit a wheel identifier";
    case kPickSizeOutOfRange:
      return "pick size " + std::to_string(k) + " is outside " + Range(kMinPickSize, kMaxPickSize);
    case kPowerNumbersOutOfRange:
      return text::Plural(w.power_numbers, "power number") + " (at most " +
             std::to_string(kMaxPowerNumbers) + ")";
    case kNoStoredPositions:
      return "a game must hold more than its power numbers";
    case kNumbersBelowPick:
    case kTooManyNumbers:
      return text::Plural(w.numbers_used, "number") + " used: must lie within " +
             Range(k, kMaxNumbersUsed) + " for pick " + std::to_string(k);
    case kWinAbovePick:
    case kWinTooSmall:
      return guarantee + ": win size must lie within " +
             Range(std::max(1, k - wheellib::kMaxWinBelowPick), k) + " for pick " +
             std::to_string(k);
    case kRightBelowWin:
    case kRightTooFarAboveWin:
    case kRightTooLarge:
    case kRightAboveNumbers:
      return guarantee + ": right size must lie within the win size and " +
             std::to_string(wheellib::kMaxRightAboveWin) + " more, at most " +
             std::to_string(kMaxRightSize) + " and at most the numbers used";
    case kRightBelowPower:
      return guarantee + ": right size is below the power numbers, which are always correct";
    case kNoGames:
    case kTooManyGames:
      return text::Plural(w.GameCount(), "game") + ": a wheel holds " + Range(1, kMaxGames) +
             " games";
    case kTooManyUnpackedBytes:
      return std::to_string(w.GameCount()) + " games of " + std::to_string(k) + " exceed the " +
             std::to_string(kMaxUnpackedBytes) + " bytes a library wheel may unpack to";
    case kFullWheelGames:
      return guarantee + " is the full wheel, which holds every one of the " +
             std::to_string(Binomial(w.StoredNumbersUsed(), w.StoredPickSize())) +
             " combinations exactly once";
    case kTooManyNumbersToPlay:
      return text::Plural(w.numbers_used, "number") + " used, more than the " +
             std::to_string(wheellib::kMaxPlayedNumbers) + " a player enters";
    case kWrongBetSize:
      return "pick size " + std::to_string(k) + " is outside the " +
             Range(wheellib::kMinAppendPickSize, wheellib::kMaxAppendPickSize) + " it adds";
  }
  // Reached only for a value outside the cases above.
  return "";
}

std::string ValidateDimensions(const Wheel& wheel) {
  return VerdictText(wheellib::CheckShape(FieldsOf(wheel)), wheel);
}

// Compares the sizes only, not the games or how many there are.
bool SameShape(const Wheel& a, const Wheel& b) {
  return a.pick_size == b.pick_size && a.numbers_used == b.numbers_used &&
         a.win_size == b.win_size && a.right_size == b.right_size &&
         a.power_numbers == b.power_numbers;
}

std::string ValidateWheel(const Wheel& wheel) {
  // Checked first because GameCount would silently drop a partial game.
  if (wheel.pick_size > 0 && wheel.positions.size() % static_cast<size_t>(wheel.pick_size) != 0) {
    return "the games do not fill whole games of " + std::to_string(wheel.pick_size);
  }
  const std::string problem = VerdictText(wheellib::CheckFormat(FieldsOf(wheel)), wheel);
  // The game checks rely on the sizes, so they run only once the format has passed.
  return problem.empty() ? CheckGames(wheel) : problem;
}

std::string DescribeWheel(const Wheel& w) {
  std::string text = "pick " + std::to_string(w.pick_size) + ", " +
                     text::Plural(w.numbers_used, "number") + ", " +
                     text::Plural(w.GameCount(), "game") + ", win " + std::to_string(w.win_size) +
                     " with " + std::to_string(w.right_size) + " right";
  if (w.power_numbers > 0) text += ", " + text::Plural(w.power_numbers, "power number");
  return text;
}

std::string WheelFileName(const Wheel& w) {
  // The identifier comes from the sizes and game count, not from the games.
  return FormatWheelId(MakeWheelId(w.pick_size, w.power_numbers, w.numbers_used, w.GameCount(),
                                   w.win_size, w.right_size)) +
         ".BIN";
}

}  // namespace wheels
