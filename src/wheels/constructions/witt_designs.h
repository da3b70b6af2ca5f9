// The Witt designs from the Golay codes: the supports of the weight-8 words of the extended
// binary Golay code are the 759 blocks of the Steiner system S(5,8,24), those of the weight-6
// words of the extended ternary Golay code the 132 blocks of S(5,6,12). Fixing a point of a
// Steiner system S(t,k,v) and keeping the blocks through it, without it, gives S(t-1,k-1,v-1):
// S(4,7,23), S(3,6,22), S(2,5,21) and S(4,5,11), S(3,4,10).
#pragma once

#include "wheels/constructions/design.h"

namespace wheels {

Design LargeWittDesign();  // S(5,8,24)
Design SmallWittDesign();  // S(5,6,12)

// The blocks through `point`, without it, on the other points (those above `point` move down
// by one).
Design DerivedDesign(const Design& design, int point);

// "Steiner system S(t,k,v)"
std::string SteinerName(int t, int k, int v);

}  // namespace wheels
