// A covering of fewer points from a larger one (Gordon, Kuperberg and Patashnik): take points
// away, drop the blocks left with fewer than t points (they cover nothing), fill the others up
// again with remaining points, and drop every block whose t-sets all lie in other blocks too.
// The points are chosen so that as many blocks as possible die: greedily, from every
// possible first point, each next point the one that kills most blocks.
#pragma once

#include "wheels/constructions/design.h"

namespace wheels {

// A covering of design.points - `remove` points with blocks of design.block_size that covers
// every t-set, from `design`, which must cover every t-set of its points.
Design RemovePoints(const Design& design, int remove, int t);

// Drops blocks whose t-subsets all lie in other blocks (when the t-sets are few enough to
// count); the design still covers every t-set it covered.
void DropRedundantBlocks(Design& design, int t);

}  // namespace wheels
