// Steiner quadruple systems S(3,4,v) by doubling: from S(3,4,v) on X, the system on two copies
// of X has the blocks of each copy and, for every class F of a one-factorisation of the
// complete graph on X, the blocks {a, b, c', d'} with {a, b} and {c, d} in F (c', d' in the
// second copy): 2b + (v-1)(v/2)^2 blocks. A triple within a copy lies in a block of that copy;
// one with two points a, b in one copy and c' in the other in the block of the class of
// {a, b} that pairs c with its partner.
#pragma once

#include <optional>

#include "wheels/constructions/design.h"

namespace wheels {

// nullopt unless `system` has blocks of 4 on an even number of points, at most half of
// kMaxDesignPoints.
std::optional<Design> DoubledQuadrupleSystem(const Design& system);

}  // namespace wheels
