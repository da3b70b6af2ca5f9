#include "wheels/core/wheel.h"

#include "text/text_format.h"
#include "wheellib/combinations.h"
#include "wheellib/wheel_id.h"

namespace wheels {

namespace {

std::string CheckSizes(const Wheel& w) {
  const int k = w.pick_size;
  if (k < kMinPickSize || k > kMaxPickSize) {
    return "pick size " + std::to_string(k) + " is outside 3..10";
  }
  if (w.power_numbers < 0 || w.power_numbers > kMaxPowerNumbers) {
    return text::Plural(w.power_numbers, "power number") + " (at most 3)";
  }
  if (w.power_numbers >= k) return "a game must hold more than its power numbers";
  if (w.numbers_used < k || w.numbers_used > kMaxNumbersUsed) {
    return text::Plural(w.numbers_used, "number") + " used: must lie within " + std::to_string(k) +
           "..130 for pick " + std::to_string(k);
  }
  return "";
}

std::string CheckGameCount(const Wheel& w) {
  const int games = w.GameCount();
  if (games < 1 || games > kMaxGames) {
    return text::Plural(games, "game") + ": a wheel holds 1..16383 games";
  }
  if (games * w.pick_size > kMaxUnpackedBytes) {
    return std::to_string(games) + " games of " + std::to_string(w.pick_size) +
           " exceed the 65520 bytes a library wheel may unpack to";
  }
  const bool full = w.win_size == w.pick_size && w.right_size == w.pick_size;
  const uint64_t all = Binomial(w.StoredNumbersUsed(), w.StoredPickSize());
  if (full && static_cast<uint64_t>(games) != all) {
    return "win " + std::to_string(w.win_size) + " with " + std::to_string(w.right_size) +
           " right is the full wheel, which holds every one of the " + std::to_string(all) +
           " combinations exactly once";
  }
  return "";
}

std::string CheckGuarantee(const Wheel& w) {
  const int k = w.pick_size;
  const std::string text =
      "win " + std::to_string(w.win_size) + " with " + std::to_string(w.right_size) + " right";
  if (w.win_size < 1 || w.win_size > k || w.win_size < k - 6) {
    return text + ": win size must lie within " + std::to_string(k < 7 ? 1 : k - 6) + ".." +
           std::to_string(k) + " for pick " + std::to_string(k);
  }
  if (w.right_size < w.win_size || w.right_size - w.win_size > 7 || w.right_size > kMaxRightSize ||
      w.right_size > w.numbers_used) {
    return text +
           ": right size must lie within the win size and 7 more, at most 15 and at "
           "most the numbers used";
  }
  if (w.right_size < w.power_numbers) {
    return text + ": right size is below the power numbers, which are always correct";
  }
  return "";
}

std::string CheckGames(const Wheel& w) {
  const int k = w.pick_size;
  for (int g = 0; g < w.GameCount(); ++g) {
    const uint8_t* game = &w.positions[static_cast<size_t>(g) * k];
    const std::string where = "game " + std::to_string(g + 1) + ": ";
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
  return pick_size > 0 ? static_cast<int>(positions.size() / static_cast<size_t>(pick_size)) : 0;
}

int MinimumEntry(int row_index, int column_from_top) {
  static constexpr int kRowStart[4] = {0, 4, 7, 9};
  return kRowStart[row_index] + column_from_top;
}

std::string DescribePrizeEntry(int entry, int pick_size) {
  if (entry >= kWithoutJackpotStart && entry < kMaximumStart) {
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

std::string ValidateDimensions(const Wheel& wheel) {
  std::string problem = CheckSizes(wheel);
  return problem.empty() ? CheckGuarantee(wheel) : problem;
}

bool SameShape(const Wheel& a, const Wheel& b) {
  return a.pick_size == b.pick_size && a.numbers_used == b.numbers_used &&
         a.win_size == b.win_size && a.right_size == b.right_size &&
         a.power_numbers == b.power_numbers;
}

std::string ValidateWheel(const Wheel& wheel) {
  if (wheel.pick_size > 0 && wheel.positions.size() % static_cast<size_t>(wheel.pick_size) != 0) {
    return "the games do not fill whole games of " + std::to_string(wheel.pick_size);
  }
  for (const auto& check : {ValidateDimensions, CheckGameCount, CheckGames}) {
    std::string problem = check(wheel);
    if (!problem.empty()) return problem;
  }
  return "";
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
  return FormatWheelId(MakeWheelId(w.pick_size, w.power_numbers, w.numbers_used, w.GameCount(),
                                   w.win_size, w.right_size)) +
         ".BIN";
}

}  // namespace wheels
