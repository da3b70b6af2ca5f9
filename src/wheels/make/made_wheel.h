// What every making of a wheel gives back: the wheel (or why there is none), how it was made and
// what its search did. A wheel to a budget tells also what its games hold, a mended wheel what
// was added, and a recipe line why the wheel kept from before stands.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

// What the games of a wheel to a budget hold.
enum class BudgetGuarantee {
  kHolds,     // a win of LowestStatedWin or more: the wheel may go to a library
  kWeakOnly,  // only a smaller win holds: the wheel is worth a BIN file, not a library place
  kNone,      // not even win 1 holds with up to k right: there is nothing true to state
};

struct MadeWheel {
  // Games sorted, each game's positions ascending; its guarantee holds. Empty when `error` says
  // why there is none, or when `kept_since` says why the wheel kept from before stands.
  std::optional<Wheel> wheel;
  std::string error;
  std::string method;                 // how the games were made, where the making names it
  std::vector<std::string> rejected;  // methods whose design failed the check, in words
  int greedy_games = 0;               // games of the greedy start, before the search shrank it
  uint64_t steps_used = 0;
  bool stopped_early = false;  // the caller's stop ended the making before its time

  uint64_t draws = 0;  // the draws with M right (a wheel to a budget, a mended wheel)

  // A wheel to a budget: win and right of `wheel` are those that hold (as asked when kNone,
  // and not to be written then), with the draws of M right (as asked) that win W.
  BudgetGuarantee guarantee = BudgetGuarantee::kHolds;
  uint64_t winning = 0;
  std::vector<std::string> guarantee_lines;  // as `wheelgen import` prints them

  // A mended wheel: the draws the wheel given missed, and the games added.
  bool already_holds = false;  // nothing to mend: `wheel` is the wheel as it was
  uint64_t missed = 0;
  int added = 0;

  std::string kept_since;  // a recipe line: why the kept wheel stands, when it does
};

}  // namespace wheels
