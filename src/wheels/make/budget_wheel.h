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

// The made wheel's guarantee, winning, draws and guarantee_lines say what its games hold.
// `request.on_better` is not called; `on_share`, when set, is told the winning draws of each
// better set of games. A budget above what the guarantee needs gives fewer games. The search
// runs request.jobs times at once (see parallel_search.h), the most winning draws kept.
MadeWheel MakeBudgetWheel(
    const MakeRequest& request, int games,
    const std::function<void(uint64_t winning, uint64_t draws)>& on_share = nullptr);

// "covers 95.84 % of the draws with 6 right (13,402,118 of 13,983,816)"
std::string BudgetShareText(const MadeWheel& budget, int right_size);

}  // namespace wheels
