// The smallest covering C(v,k,t) the constructions give together: the catalogue's designs,
// fewer points taken from a larger one of them, difference families for pairs, smaller
// blocks filled up, and the sum construction over every split of the points, whose parts are
// again the smallest the plan knows. For triples and blocks of 6 or more, also two parts with
// Kirkman triple systems joined class by class (kirkman_triples.h), from which up to
// kMostJoinedRemoved points may be taken away:
//   C(v1 + v2, k, 3) <= C(v1, k, 3) + C(v2, k, 3) + r (v1/3)(v2/3),
// r the larger number of classes (a part with fewer repeats its first class): two points of
// one part lie in a triple of some class i, the third point in a triple of the other part's
// class i, and the two triples are joined. The sizes are planned first (a table over the
// smaller v, k and t, filled on demand) and only the chosen design is made; a design with
// points taken away may come out smaller than planned.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "wheels/constructions/design.h"
#include "wheels/constructions/kirkman_triples.h"

namespace wheels {

inline constexpr uint64_t kNoCovering = UINT64_MAX / 4;

struct CoveringPlanner {
  enum class Kind : uint8_t {
    kNone,
    kOneBlock,
    kDisjoint,
    kEveryCombination,
    kCatalogue,
    kRemoved,
    kDifference,
    kFilledUp,
    kSum,
    kJoinedClasses
  };
  struct Choice {
    Kind kind = Kind::kNone;
    uint64_t size = kNoCovering;
    int index = 0;  // catalogue design, or the first part's points of a sum or a join
    std::vector<int8_t> first_blocks;  // a sum's a_i, i = 0..t
    int taken_away = 0;                // points a join has beyond v
  };

  // The size of the smallest covering planned for (v, k, t); kNoCovering when none.
  // 1 <= k, 0 <= t <= k, v <= kMaxDesignPoints.
  uint64_t Size(int v, int k, int t);
  // That covering, with blocks of min(k, v) points and its method named.
  Design Build(int v, int k, int t);

 private:
  static constexpr int kMostRemoved = 8;
  static constexpr int kMostJoinedRemoved = 3;
  static constexpr uint64_t kThoroughDifferenceSearch = 3'000'000;

  Choice& At(int v, int k, int t);
  Choice Plan(int v, int k, int t);
  const Design* Removed(int catalogue_index, int v, int t);
  const Design* Difference(int v, int k);
  const ResolvableDesign* Kirkman(int v);
  void PlanJoinedClasses(int v, int k, Choice& best);

  int asked_points_ = 0;  // v of the first question: its difference families are searched longest
  std::vector<std::optional<Choice>> choices_;
  std::map<std::tuple<int, int, int>, std::optional<Design>> removed_;
  std::map<std::pair<int, int>, std::optional<Design>> difference_;
  std::map<int, std::optional<ResolvableDesign>> kirkman_;
  std::map<std::tuple<int, int, int>, Design> built_;
};

}  // namespace wheels
