#include "wheels/search/cover_search.h"

#include <gtest/gtest.h>

#include <bit>

#include "wheels/core/guarantee_check.h"
#include "wheels/search/wheel_blocks.h"

namespace {

using wheels::CoverProblem;
using wheels::SplitStart;

TEST(SplitStart, CoversEachHalfSoThatEveryDrawWinsInOne) {
  // Any 6 drawn of 21 put 3 into the first 10 or the last 11.
  const CoverProblem problem{21, 6, 3, 6};
  const std::vector<uint64_t> blocks = SplitStart(problem, {5, 200000, {}, {}, {}});
  ASSERT_FALSE(blocks.empty());
  const uint64_t first_half = (uint64_t{1} << 10) - 1;
  for (uint64_t block : blocks) {
    EXPECT_EQ(std::popcount(block), 6);
    EXPECT_TRUE((block & first_half) == block || (block & first_half) == 0) << block;
  }
  const wheels::Wheel wheel = wheels::BlocksAsWheel(problem, blocks);
  ASSERT_EQ(wheels::ValidateWheel(wheel), "");
  EXPECT_TRUE(wheels::CheckGuarantee(wheel).holds());
}

TEST(SplitStart, OnlyForDrawsThatMustLeaveAWinInAHalf) {
  const CoverProblem cases[] = {
      {21, 6, 3, 3},  // a covering: nothing to split
      {21, 6, 3, 4},  // 4 drawn can fall 2 and 2
      {11, 6, 3, 6},  // a half of 5 holds no game
  };
  for (const CoverProblem& p : cases) EXPECT_TRUE(SplitStart(p, {1, 1000, {}, {}, {}}).empty());
}

}  // namespace
