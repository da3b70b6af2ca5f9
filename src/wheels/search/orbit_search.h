// The orbit search: a design that a permutation group of the points maps onto itself. The
// group splits the k-sets (games) and the m-sets (draws) into orbits; a design made of whole
// orbits of games covers every draw once it covers one draw of each orbit, so choosing the
// fewest games is a set-cover program over the orbits, orders of magnitude smaller than one
// over the games themselves, which an integer program solver settles. Each group of GroupsOn
// (permutation_groups.h) is tried, the largest first, each in a share of the time; the
// smallest design is then polished by the annealing search (drop a game, repair) in the time
// left.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wheels/search/cover_search.h"

namespace wheels {

struct OrbitDesign {
  std::vector<uint64_t> blocks;  // as FindCovering gives them: bit i set for point i
  std::string group;             // the group whose orbits gave the design, e.g. "Z_13"
  int orbit_blocks = 0;          // its blocks before the annealing search shrank it
};

// `problem` must pass CheckCoverProblem. The design is checked to cover every m-set with the
// fast check of guarantee_check.h. Ends as soon as a design reaches `good_enough` blocks (or
// the lower bound); nullopt when no group gave a design within `seconds`. `should_stop`, when
// set, ends it early too, a solve in progress included (asked between the steps and several
// times a second during a solve).
std::optional<OrbitDesign> OrbitSearch(const CoverProblem& problem, double seconds,
                                       int good_enough = 0,
                                       const std::function<bool()>& should_stop = {});

}  // namespace wheels
