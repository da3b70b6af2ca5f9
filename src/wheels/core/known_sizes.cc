#include "wheels/core/known_sizes.h"

namespace wheels {

namespace {

struct Row {
  int v;
  int k;
  int t;
  int best_known;
  int lower_bound;
};

// One row per line of best_known_coverings.csv, written by the build.
constexpr Row kRows[] = {
#include "known_sizes_rows.inc"
};

}  // namespace

std::optional<KnownSize> BestKnownCovering(int v, int k, int t) {
  for (const Row& row : kRows) {
    if (row.v == v && row.k == k && row.t == t) {
      return KnownSize{row.best_known, row.lower_bound, row.best_known == row.lower_bound};
    }
  }
  return std::nullopt;
}

}  // namespace wheels
