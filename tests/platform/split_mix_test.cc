#include "platform/split_mix.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"

namespace {

// The published first outputs of splitmix64 from seed 0: the wheels a seed makes depend on
// this sequence and on nothing of the standard library.
TEST(SplitMix, FollowsTheReferenceSequence) {
  platform::SplitMix mix{0};
  EXPECT_EQ(mix.Next(), 0xE220A8397B1DCDAFULL);
  EXPECT_EQ(mix.Next(), 0x6E789E6AA1B965F4ULL);
  EXPECT_EQ(mix.Next(), 0x06C45D188009454FULL);
}

TEST(SplitMix, TheClockGeneratorDrawsFromIt) {
  platform::SetFixedRandomSeed(1);
  platform::SeedRandomFromClock();
  std::vector<int> drawn;
  for (int i = 0; i < 8; ++i) drawn.push_back(platform::RandomBelow(49));
  EXPECT_EQ(drawn, (std::vector<int>{2, 28, 15, 28, 5, 44, 28, 10}));
  platform::ResetClock();
}

}  // namespace
