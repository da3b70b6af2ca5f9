#include "wheels/core/guarantee_check.h"

#include <algorithm>

#include "text/text_format.h"
#include "wheellib/combinations.h"
#include "wheels/core/held_subset_walk.h"
#include "wheels/core/subset_marks.h"

namespace wheels {

namespace {

// Counts the draws of m points that no game meets in w, and lists the first of them. A set of
// drawn points that already holds a w-subset of a game wins for every draw that starts with
// it, so the walk goes no deeper from it.
struct MissCount {
  static constexpr bool kPassesWhole = false;
  static constexpr bool kWantsHit = false;

  const HeldSubsetWalk* walk = nullptr;
  int n = 0;
  int m = 0;
  int power = 0;
  size_t listed = 0;
  GuaranteeCheck* result = nullptr;

  int LastPoint(int depth) const { return n - (m - depth); }
  bool Deeper(int size) const { return size < m; }
  // Told of the sets that hold no w-subset of a game: a miss when it is a whole draw.
  [[gnu::always_inline]] void Visit(int size, int x, int) {
    if (size == m) Miss(x);
  }
  void Miss(int x) {
    ++result->misses;
    if (result->first_misses.size() >= listed) return;
    std::vector<int> draw;
    for (int p = 1; p <= power; ++p) draw.push_back(p);
    for (int d : walk->Before()) draw.push_back(d + power + 1);
    draw.push_back(x + power + 1);
    result->first_misses.push_back(std::move(draw));
  }
};

}  // namespace

bool GuaranteeCheckable(int points, int right) {
  return WalkWithin(points, right, kMaxGuaranteeWalk);
}

GuaranteeCheck CheckGuarantee(const Wheel& wheel, size_t listed) {
  GuaranteeCheck result;
  const int n = wheel.StoredNumbersUsed();
  const int m = wheel.right_size - wheel.power_numbers;
  const int w = wheel.win_size - wheel.power_numbers;
  result.draws = wheellib::Binomial(n, m);
  // The power numbers alone win w whenever they are drawn.
  if (w <= 0) return result;

  if (!GuaranteeCheckable(n, m)) {
    result.too_large = true;
    return result;
  }

  // Only the games' w-subsets are marked: every smaller subset of the drawn points is kept.
  const SubsetRanks colex(n, w);
  const SubsetMarks marks = MarkGameSubsets(wheel, w, colex);
  std::vector<const SubsetMarks*> held(static_cast<size_t>(w) + 1, nullptr);
  held[w] = &marks;
  HeldSubsetWalk walk(colex, std::move(held));
  MissCount count{&walk, n, m, wheel.power_numbers, listed, &result};
  walk.Walk(count);
  return result;
}

std::string WithThousands(uint64_t value) {
  std::string text = std::to_string(value);
  text::InsertThousands(text);
  return text;
}

std::string DescribeGuaranteeCheck(const Wheel& wheel, const GuaranteeCheck& check) {
  const std::string draws =
      WithThousands(check.draws) + " draws with " + std::to_string(wheel.right_size) + " right";
  if (check.too_large) return "too large to check every draw";
  if (check.misses == 0) return "holds for all " + draws;
  return "misses " + WithThousands(check.misses) + " of " + draws;
}

}  // namespace wheels
