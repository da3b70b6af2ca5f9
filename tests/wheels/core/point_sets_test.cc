#include "wheels/core/point_sets.h"

#include <gtest/gtest.h>

#include <bit>
#include <set>
#include <vector>

namespace {

// Every table of the engine indexed by sets of points relies on these three agreeing: a set
// given as a mask, as ascending points or found among the subsets of a larger set has one rank,
// the ranks of the sets of one size run through 0..binomial(n, size) - 1, and Unrank undoes Rank.
TEST(SubsetRanks, NumberTheSetsOfOneSizeOnceWhicheverWayTheyAreGiven) {
  constexpr int kPoints = 9;
  const wheels::SubsetRanks ranks(kPoints, 5);
  const std::vector<int> all = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  for (int size = 1; size <= 5; ++size) {
    std::set<uint64_t> seen;
    uint64_t set = wheels::Bit(size) - 1;
    for (uint64_t rank = 0; rank < wheellib::Binomial(kPoints, size);
         ++rank, set = wheels::NextSetOfSize(set)) {
      ASSERT_EQ(ranks.Rank(set), rank) << size;
      EXPECT_EQ(ranks.Unrank(rank, size), set) << size;
      std::vector<int> points;
      for (int point : wheels::MaskPoints{set}) points.push_back(point);
      EXPECT_EQ(ranks.RankOf(points), rank) << size;
    }
    ranks.ForEachSubsetRank(std::span<const int>(all), size,
                            [&seen](uint64_t rank) { EXPECT_TRUE(seen.insert(rank).second); });
    EXPECT_EQ(seen.size(), wheellib::Binomial(kPoints, size)) << size;
    EXPECT_EQ(*seen.rbegin(), wheellib::Binomial(kPoints, size) - 1) << size;
  }
}

TEST(SubsetRanks, ASubsetOfSomePointsHasTheRankOfItsMask) {
  const wheels::SubsetRanks ranks(40, 3);
  const std::vector<int> game = {2, 7, 19, 33, 39};
  std::set<uint64_t> from_points;
  ranks.ForEachSubsetRank(std::span<const int>(game), 3,
                          [&from_points](uint64_t rank) { from_points.insert(rank); });
  std::set<uint64_t> from_masks;
  uint64_t mask = 0;
  for (int point : game) mask |= wheels::Bit(point);
  wheels::ForEachSubset(mask, 3, [&](uint64_t subset) { from_masks.insert(ranks.Rank(subset)); });
  EXPECT_EQ(from_points.size(), 10u);
  EXPECT_EQ(from_points, from_masks);
}

}  // namespace
