// A wheel to a budget: B games that win W for as many of the draws with M right as the search
// can make them, written with the guarantee the games really hold (as `wheelgen import` works
// it out), never with the one asked for unless it holds.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/wheel_maker.h"

namespace wheels {

enum class BudgetGuarantee {
  kHolds,     // a win of LowestStatedWin or more: the wheel may go to a library
  kWeakOnly,  // only a smaller win holds: the wheel is worth a BIN file, not a library place
  kNone,      // not even win 1 holds with up to k right: there is nothing true to state
};

struct BudgetWheel {
  // The games; win and right as they hold (as asked when kNone, and not to be written then).
  std::optional<Wheel> wheel;
  std::string error;
  BudgetGuarantee guarantee = BudgetGuarantee::kNone;
  uint64_t winning = 0;  // the draws with M right (as asked) that win W
  uint64_t draws = 0;
  std::vector<std::string> guarantee_lines;  // as `wheelgen import` prints them
  uint64_t steps_used = 0;
  bool stopped_early = false;
};

// `request.on_better` is not called; `on_share`, when set, is told the winning draws of each
// better set of games. A budget above what the guarantee needs gives fewer games. The search
// runs request.jobs times at once (see parallel_search.h), the most winning draws kept.
BudgetWheel MakeBudgetWheel(
    const MakeRequest& request, int games,
    const std::function<void(uint64_t winning, uint64_t draws)>& on_share = nullptr);

// "covers 95.84 % of the draws with 6 right (13,402,118 of 13,983,816)"
std::string BudgetShareText(const BudgetWheel& budget, int right_size);

}  // namespace wheels
