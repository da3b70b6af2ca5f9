// The best known sizes of covering designs C(v,k,t), the smallest wheels that win t with t
// right over v numbers with k numbers a game, from samples/covering_sizes.csv (compiled in, so
// that no program needs the file at run time).
#pragma once

#include <optional>

namespace wheelgen {

struct KnownSize {
  int games = 0;
  bool proven = false;  // a proven minimum, not only the size of a known covering
};

// nullopt when the table has no row for (v, k, t).
std::optional<KnownSize> BestKnownCovering(int v, int k, int t);

}  // namespace wheelgen
