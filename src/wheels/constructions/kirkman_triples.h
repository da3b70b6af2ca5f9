// Kirkman triple systems KTS(v): the triples of a Steiner triple system on v points split into
// (v - 1)/2 classes, each a partition of the points. Made with Z_m moving the points, either
// as three columns of m (v = 3m, m odd; (m - 1)/2 classes are the translates of one triple
// across the columns) or as two columns of m and a fixed point (v = 2m + 1, m odd); the other
// m classes are the translates of one base class, which an exact-cover search finds by the
// differences its triples cover.
#pragma once

#include <optional>
#include <vector>

namespace wheels {

struct ResolvableDesign {
  int points = 0;
  // Each class a partition of the points 0..points-1 into blocks of equally many points.
  std::vector<std::vector<std::vector<int>>> classes;
};

// KTS(v) for v = 3 mod 6, 9 <= v <= kMaxKirkmanPoints, when the search finds one of the two
// shapes in its steps; nullopt otherwise.
inline constexpr int kMaxKirkmanPoints = 39;
std::optional<ResolvableDesign> KirkmanTripleSystem(int v);

}  // namespace wheels
