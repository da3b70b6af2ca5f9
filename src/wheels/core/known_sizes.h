// The best known sizes of covering designs C(v,k,t), the smallest wheels that win t with t
// right over v numbers with k numbers a game, with the lower bounds proven for them, from
// samples/best_known_coverings.csv (compiled in, so that no program needs the file at run
// time).
#pragma once

#include <optional>

namespace wheels {

struct KnownSize {
  int games = 0;        // the smallest known covering
  int lower_bound = 0;  // no covering has fewer games
  bool proven = false;  // games == lower_bound: a proven minimum
};

// nullopt when the table has no row for (v, k, t).
std::optional<KnownSize> BestKnownCovering(int v, int k, int t);

}  // namespace wheels
