#include "wheels/search/orbit_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <set>

#include "wheels/core/guarantee_check.h"
#include "wheels/search/permutation_groups.h"
#include "wheels/search/set_cover_ilp.h"
#include "wheels/search/wheel_blocks.h"

namespace {

using wheels::CoverProblem;
using wheels::PointGroup;

const PointGroup* Named(const std::vector<PointGroup>& groups, const std::string& name) {
  for (const PointGroup& group : groups) {
    if (group.name == name) return &group;
  }
  return nullptr;
}

// Every product of the generators, as permutations.
std::set<std::vector<uint8_t>> Closure(const PointGroup& group) {
  std::set<std::vector<uint8_t>> elements{group.generators.front()};
  std::vector<std::vector<uint8_t>> todo{group.generators.front()};
  while (!todo.empty()) {
    const std::vector<uint8_t> element = todo.back();
    todo.pop_back();
    for (const auto& generator : group.generators) {
      std::vector<uint8_t> product(element.size());
      for (size_t i = 0; i < element.size(); ++i) product[i] = generator[element[i]];
      if (elements.insert(product).second) todo.push_back(product);
    }
  }
  return elements;
}

// How many orbits the sets of `size` points fall into.
int OrbitCount(const std::set<std::vector<uint8_t>>& elements, int points, int size) {
  std::set<std::vector<int>> seen;
  int orbits = 0;
  std::vector<int> set(size);
  for (uint64_t mask = 0; mask < (uint64_t{1} << points); ++mask) {
    if (std::popcount(mask) != size) continue;
    std::vector<int> members;
    for (int p = 0; p < points; ++p) {
      if (mask >> p & 1) members.push_back(p);
    }
    if (seen.count(members)) continue;
    ++orbits;
    for (const auto& element : elements) {
      std::vector<int> image;
      for (int p : members) image.push_back(element[p]);
      std::sort(image.begin(), image.end());
      seen.insert(image);
    }
  }
  return orbits;
}

TEST(GroupsOn, EachGroupIsWhatItsNameSays) {
  // Orders from the formulas, and how the groups act: AGL(1,p) and the affine and projective
  // spaces are 2-transitive (one orbit of pairs), PGL(2,p) is 3-transitive, Z_n has n/2 orbits
  // of pairs (by their difference), Z_7 with multiplier 2 puts the 35 triples into the two
  // Fano planes {1,2,4} + b and {3,5,6} + b and the 21 others, Z_3^2 the 36 pairs into its 4
  // parallel classes; a fixed point is an orbit of its own.
  struct Case {
    int points;
    const char* name;
    uint64_t order;
    int size;  // of the sets whose orbits are counted
    int orbits;
  } cases[] = {
      {10, "Z_10", 10, 2, 5},
      {7, "Z_7 with multiplier 2", 21, 3, 3},
      {11, "AGL(1,11)", 110, 2, 1},
      {12, "PGL(2,11)", 1320, 3, 1},
      {12, "PSL(2,11)", 660, 2, 1},
      {13, "PGL(2,11) and a fixed point", 1320, 1, 2},
      {9, "AGL(2,3)", 432, 2, 1},
      {9, "Z_3^2", 9, 2, 4},
      {8, "AGL(3,2)", 1344, 3, 1},
      {7, "PGL(3,2)", 168, 2, 1},
      {13, "PGL(3,3)", 5616, 2, 1},
      // Over GF(9) and GF(16): PSL(2,9) is 2-transitive but splits the triples in two,
      // AGammaL(1,9) keeps the 12 lines of AG(2,3) apart from the other triples, the
      // multipliers {1, -1, i, -i} put the 36 pairs into 2 orbits (their difference a square
      // or not).
      {9, "AGL(1,9)", 72, 2, 1},
      {9, "AGammaL(1,9)", 144, 3, 2},
      {9, "GF(9) with multipliers of order 4", 36, 2, 2},
      {10, "PSL(2,9)", 360, 3, 2},
      {10, "PGammaL(2,9)", 1440, 4, 2},
      {17, "PGL(2,16)", 4080, 3, 1},
  };
  for (const Case& c : cases) {
    const std::vector<PointGroup> groups = wheels::GroupsOn(c.points);
    const PointGroup* group = Named(groups, c.name);
    ASSERT_NE(group, nullptr) << c.name;
    EXPECT_EQ(group->order, c.order) << c.name;
    const auto elements = Closure(*group);
    EXPECT_EQ(elements.size(), c.order) << c.name;
    EXPECT_EQ(OrbitCount(elements, c.points, c.size), c.orbits) << c.name;
    for (size_t i = 1; i < groups.size(); ++i) EXPECT_GE(groups[i - 1].order, groups[i].order);
  }
}

TEST(OrbitSearch, SettlesRowsAtTheirBestKnownSize) {
  // Best known sizes from the La Jolla Covering Repository; each is also the lower bound.
  struct Case {
    CoverProblem problem;
    int best_known;
  } cases[] = {
      {{13, 4, 2, 2}, 13},                          // the projective plane of order 3
      {{21, 5, 2, 2}, 21},                          // the projective plane of order 4
      {{25, 5, 2, 2}, 30},                          // the affine plane of order 5
      {{10, 4, 3, 3}, 30},   {{16, 4, 3, 3}, 140},  // the planes of AG(4,2)
      {{27, 6, 4, 4}, 1170},                        // orbits of AGammaL(1,27)
  };
  for (const Case& c : cases) {
    const CoverProblem& p = c.problem;
    const std::string name = "C(" + std::to_string(p.points) + "," + std::to_string(p.block_size) +
                             "," + std::to_string(p.win) + ")";
    const auto design = wheels::OrbitSearch(p, 60, c.best_known);
    ASSERT_TRUE(design) << name;
    EXPECT_EQ(design->blocks.size(), static_cast<size_t>(c.best_known)) << name;
    EXPECT_FALSE(design->group.empty()) << name;
    const std::set<uint64_t> distinct(design->blocks.begin(), design->blocks.end());
    EXPECT_EQ(distinct.size(), design->blocks.size()) << name;
    for (uint64_t block : design->blocks) ASSERT_EQ(std::popcount(block), p.block_size) << name;
    const wheels::Wheel wheel = wheels::BlocksAsWheel(p, design->blocks);
    ASSERT_EQ(wheels::ValidateWheel(wheel), "") << name;
    EXPECT_TRUE(wheels::CheckGuarantee(wheel).holds()) << name;
  }
}

TEST(OrbitSearch, PolishesTheBestOrbitDesignWithTheAnnealingSearch) {
  // No group of 9 points does better than 14 games for C(9,5,3); dropping games and repairing
  // reaches the best known 12.
  const CoverProblem problem{9, 5, 3, 3};
  const auto design = wheels::OrbitSearch(problem, 60, 12);
  ASSERT_TRUE(design);
  EXPECT_EQ(design->blocks.size(), 12u);
  EXPECT_GT(design->orbit_blocks, 12) << design->group;
  EXPECT_TRUE(wheels::CheckGuarantee(wheels::BlocksAsWheel(problem, design->blocks)).holds());
}

TEST(OrbitSearch, MakesLottoDesignsAndGivesUpWithoutTime) {
  // Win 3 with 4 right over 12 numbers: 6 games, as the annealing search makes it.
  const CoverProblem lotto{12, 6, 3, 4};
  const auto design = wheels::OrbitSearch(lotto, 30, 6);
  ASSERT_TRUE(design);
  EXPECT_LE(design->blocks.size(), 6u);
  EXPECT_TRUE(wheels::CheckGuarantee(wheels::BlocksAsWheel(lotto, design->blocks)).holds());
  EXPECT_FALSE(wheels::OrbitSearch({13, 4, 2, 2}, 0));
}

TEST(SolveSetCover, TheCheapestCoverBelowTheCutoff) {
  // Rows 0..2 are the edges of a triangle, columns its corners; column 3 alone meets them all
  // but costs 2.5.
  const wheels::SetCoverProgram triangle{{1, 1, 1, 2.5}, {{0, 1, 3}, {1, 2, 3}, {0, 2, 3}}};
  const auto best = wheels::SolveSetCover(triangle, 10, 100);
  ASSERT_TRUE(best);
  EXPECT_EQ(best->chosen.size(), 2u);
  EXPECT_TRUE(best->proven_optimal);
  EXPECT_FALSE(wheels::SolveSetCover(triangle, 10, 1.5));  // nothing costs less than 2
  const wheels::SetCoverProgram uncoverable{{1}, {{0}, {}}};
  EXPECT_FALSE(wheels::SolveSetCover(uncoverable, 10, 100));
}

}  // namespace
