// Permutation groups on the points 0..v-1 of a wheel, each given by a few generators, for the
// orbit search: the cyclic group Z_n with a group of multipliers x -> ax (AGL(1,p) when n is a
// prime p and the multipliers are all units); over GF(q) for q = p^e, e >= 2, the translations
// with each group of multipliers (AGL(1,q) with all of them) and AGammaL(1,q); the projective
// lines PSL(2,q), PGL(2,q) and PGammaL(2,q) on q + 1 points; and the affine and projective
// spaces over the prime fields: the translations Z_p^d and AGL(d,p) on p^d points, PGL(d,p)
// on (p^d - 1)/(p - 1) points. Each acts on v or on v - 1 of the points, the last point then
// fixed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wheels {

struct PointGroup {
  std::string name;    // e.g. "Z_13", "AGL(2,5)", "PSL(2,11) and a fixed point"
  uint64_t order = 0;  // the number of its permutations
  // Each a permutation of the points: generator[i] is the image of point i.
  std::vector<std::vector<uint8_t>> generators;
};

// The groups above that act on `points` (2..64) points, the largest order first.
std::vector<PointGroup> GroupsOn(int points);

}  // namespace wheels
