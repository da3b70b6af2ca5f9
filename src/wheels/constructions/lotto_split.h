// Wheels that win t with m right, m > t, by splitting the numbers into parts: m drawn numbers
// fall into the parts in one of a few ways (2 + 2 + 2, 3 + 1 + 2, ...), and each way holds t
// of them in one part, or a of them in one part and t - a in another, or p > t of them in one
// part. A covering of the t-sets of a part wins for every way that puts t into it; a wheel of
// the part that wins t with p right (made by a split of the part again) wins for every way
// that puts p into it; the games across two parts (the sum construction's joined blocks) win
// for every way that puts a and t - a into them. The cheapest choice of these that wins for
// every way is an exact set cover over the ways, tried for every split into two parts and the
// even split into three; the plain covering C(v,k,t) (no split) competes too. So 6 drawn of 49
// put 3 into 22 numbers (S(3,6,22)) or 4 into the other 27, whose wheel for 4 right is again a
// split.
#pragma once

#include <optional>

#include "wheels/constructions/covering_plan.h"

namespace wheels {

// nullopt when the cheapest split has more than `most_blocks` blocks.
std::optional<Design> SplitLottoDesign(int points, int block_size, int win, int right,
                                       uint64_t most_blocks, CoveringPlanner& planner);

}  // namespace wheels
