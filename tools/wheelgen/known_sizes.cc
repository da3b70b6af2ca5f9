#include "wheelgen/known_sizes.h"

namespace wheelgen {

namespace {

struct Row {
  int v;
  int k;
  int t;
  int size;
  bool exact;
};

// One row per line of covering_sizes.csv, written by the build.
constexpr Row kRows[] = {
#include "known_sizes_rows.inc"
};

}  // namespace

std::optional<KnownSize> BestKnownCovering(int v, int k, int t) {
  for (const Row& row : kRows) {
    if (row.v == v && row.k == k && row.t == t) return KnownSize{row.size, row.exact};
  }
  return std::nullopt;
}

}  // namespace wheelgen
