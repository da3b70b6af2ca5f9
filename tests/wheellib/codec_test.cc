#include "wheellib/codec.h"

#include <gtest/gtest.h>

#include <random>

#include "support/stepwise_gaps.h"
#include "wheellib/combinations.h"

using wheellib::AddPowerPositions;
using wheellib::Binomial;
using wheellib::BitmapsSize;
using wheellib::CombinationAt;
using wheellib::CombinationIndex;
using wheellib::DecodeBitmaps;
using wheellib::DecodeGaps;
using wheellib::DecodeOffsets;
using wheellib::DecodeVersion2;
using wheellib::EncodeBitmaps;
using wheellib::EncodeGaps;
using wheellib::EncodeOffsets;
using wheellib::GenerateFullWheel;
using wheellib::kNotACombination;
using wheellib::NextCombination;
using wheellib::OffsetsSize;
using wheellib::StripPowerPositions;

namespace {

using Bytes = std::vector<uint8_t>;

Bytes Decode(bool (*decoder)(std::span<const uint8_t>, int, int, int, std::span<uint8_t>),
             const Bytes& block, int n, int k, int games, bool* ok = nullptr) {
  Bytes out(static_cast<size_t>(games * k), 0);
  bool result = decoder(block, n, k, games, out);
  if (ok) *ok = result;
  return out;
}

// A random wheel: `games` distinct combinations of k from 1..n, sorted when asked.
Bytes RandomWheel(int n, int k, int games, bool sorted, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint64_t> indices;
  uint64_t total = Binomial(n, k);
  while (static_cast<int>(indices.size()) < games) {
    uint64_t index = std::uniform_int_distribution<uint64_t>(0, total - 1)(rng);
    if (std::find(indices.begin(), indices.end(), index) == indices.end()) indices.push_back(index);
  }
  if (sorted) std::sort(indices.begin(), indices.end());
  Bytes wheel(static_cast<size_t>(games * k));
  for (int t = 0; t < games; ++t) CombinationAt(indices[t], n, k, &wheel[t * k]);
  return wheel;
}

TEST(Offsets, StoresEachPositionMinusItsPlaceInBitLengthOfNMinusKBits) {
  // n = 7, k = 3: b = bit length of 4 = 3. Game 1 2 3 is three zeros; 2 5 7 is 001 011 100.
  Bytes games = {1, 2, 3, 2, 5, 7};
  EXPECT_EQ(OffsetsSize(7, 3, 2), 3u);  // 18 bits
  Bytes block = EncodeOffsets(games, 7, 3, 2);
  EXPECT_EQ(block, (Bytes{0x00, 0x17, 0x00}));  // 00000000 0|0010111 00 + 6 zero bits
  EXPECT_EQ(Decode(DecodeOffsets, block, 7, 3, 2), games);
}

TEST(Bitmaps, SetsBitIMinusOneOfEachGameFromTheLowBitUp) {
  // n = 10: game 2 5 10 sets stream bits 1, 4 and 9.
  Bytes games = {2, 5, 10};
  EXPECT_EQ(BitmapsSize(10, 1), 2u);
  Bytes block = EncodeBitmaps(games, 10, 3, 1);
  EXPECT_EQ(block, (Bytes{0x12, 0x02}));
  EXPECT_EQ(Decode(DecodeBitmaps, block, 10, 3, 1), games);
  // Games run on without alignment: a second game starts at bit 10.
  Bytes two = {2, 5, 10, 1, 2, 3};
  Bytes block2 = EncodeBitmaps(two, 10, 3, 2);
  EXPECT_EQ(block2, (Bytes{0x12, 0x1E, 0x00}));
  EXPECT_EQ(Decode(DecodeBitmaps, block2, 10, 3, 2), two);
}

TEST(Gaps, StoresIndexGapsAboveTheSmallestInWordsFromTheTopBit) {
  // Pairs of 1..5 in order: 12 13 14 15 23 24 ...; games 12, 13, 24 have indices 0, 1, 5,
  // so gaps 1, 1, 4: base 1, values 0 0 3 in 2 bits.
  Bytes games = {1, 2, 1, 3, 2, 4};
  auto block = EncodeGaps(games, 5, 2, 3);
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, (Bytes{2, 1, 0, 0x00, 0x0C}));
  EXPECT_EQ(Decode(DecodeGaps, *block, 5, 2, 3), games);
}

TEST(Gaps, EqualGapsAreStoredOneBitWideAndAFirstGameOfOneToKHasGapOne) {
  Bytes games = {1, 2, 3};
  auto block = EncodeGaps(games, 9, 3, 1);
  ASSERT_TRUE(block);
  EXPECT_EQ(*block, (Bytes{1, 1, 0, 0, 0}));
  EXPECT_EQ(Decode(DecodeGaps, *block, 9, 3, 1), games);
}

TEST(Gaps, FailsWhereSteppingWouldFail) {
  // Not ascending, a repeated game, and a gap above 65,535 (index of 40 41 42 43 44 45 in 6/49
  // is far beyond the first game).
  EXPECT_FALSE(EncodeGaps(Bytes{1, 3, 1, 2}, 5, 2, 2));
  EXPECT_FALSE(EncodeGaps(Bytes{1, 2, 1, 2}, 5, 2, 2));
  EXPECT_FALSE(EncodeGaps(Bytes{1, 2, 3, 4, 5, 6, 40, 41, 42, 43, 44, 45}, 49, 6, 2));
  EXPECT_FALSE(EncodeGaps(Bytes{1, 2, 9}, 5, 3, 1));  // not a combination of 1..5
  // A gap of exactly 65,535 is still allowed: the game with index 65,534 as the first game.
  Bytes game(6);
  CombinationAt(65534, 49, 6, game.data());
  EXPECT_TRUE(EncodeGaps(game, 49, 6, 1));
  CombinationAt(65535, 49, 6, game.data());
  EXPECT_FALSE(EncodeGaps(game, 49, 6, 1));
}

TEST(Gaps, DecodingPastTheLastCombinationFails) {
  // Pairs of 1..4 number 6; base 4 twice reaches index 7.
  Bytes block = {1, 4, 0, 0x00, 0x00};
  bool ok = true;
  Bytes out = Decode(DecodeGaps, block, 4, 2, 2, &ok);
  EXPECT_FALSE(ok);
  EXPECT_EQ(out[0], 2);  // the first game (index 3: 2 3) stays decoded
  EXPECT_EQ(out[1], 3);
}

TEST(Gaps, FastCoderAgreesWithSteppingThroughEveryCombination) {
  struct Case {
    int n, k, games;
  } cases[] = {{10, 3, 20}, {20, 5, 50}, {12, 1, 6}, {15, 6, 200}, {8, 8, 1}};
  uint32_t seed = 1;
  for (const auto& c : cases) {
    Bytes wheel = RandomWheel(c.n, c.k, c.games, true, seed++);
    auto gaps = stepwise::Gaps(wheel, c.n, c.k);
    auto block = EncodeGaps(wheel, c.n, c.k, c.games);
    ASSERT_EQ(gaps.has_value(), block.has_value()) << c.n << "/" << c.k;
    if (!block) continue;
    EXPECT_EQ(Decode(DecodeGaps, *block, c.n, c.k, c.games), wheel);
    EXPECT_EQ(stepwise::Games(*gaps, c.n, c.k), wheel);
  }
}

TEST(Version2, StoresNumberMinusOneInBitLengthOfNMinusOneBits) {
  // n = 7: b = 3; game 1 2 3 is 000 001 010.
  bool ok = false;
  EXPECT_EQ(Decode(DecodeVersion2, Bytes{0x05, 0x00}, 7, 3, 1, &ok), (Bytes{1, 2, 3}));
  EXPECT_TRUE(ok);
}

TEST(Codecs, RoundTripRandomWheels) {
  struct Case {
    int n, k, games;
  } cases[] = {{7, 3, 5}, {30, 6, 120}, {49, 6, 300}, {13, 4, 9}, {100, 5, 40}};
  uint32_t seed = 100;
  for (const auto& c : cases) {
    Bytes wheel = RandomWheel(c.n, c.k, c.games, false, seed++);
    Bytes offsets = EncodeOffsets(wheel, c.n, c.k, c.games);
    EXPECT_EQ(offsets.size(), OffsetsSize(c.n, c.k, c.games));
    EXPECT_EQ(Decode(DecodeOffsets, offsets, c.n, c.k, c.games), wheel);
    Bytes bitmaps = EncodeBitmaps(wheel, c.n, c.k, c.games);
    EXPECT_EQ(bitmaps.size(), BitmapsSize(c.n, c.games));
    // Bitmaps give each game's positions in ascending order, as stored.
    EXPECT_EQ(Decode(DecodeBitmaps, bitmaps, c.n, c.k, c.games), wheel);
  }
}

TEST(Decoders, RefuseShortBlocksAndGamesThatAreNotCombinations) {
  bool ok = true;
  // One byte short.
  Decode(DecodeOffsets, Bytes{0x00, 0x05}, 7, 3, 2, &ok);
  EXPECT_FALSE(ok);
  Decode(DecodeBitmaps, Bytes{0x12}, 10, 3, 1, &ok);
  EXPECT_FALSE(ok);
  Decode(DecodeGaps, Bytes{2, 1, 0}, 5, 2, 3, &ok);
  EXPECT_FALSE(ok);
  Decode(DecodeVersion2, Bytes{0x05}, 7, 3, 1, &ok);
  EXPECT_FALSE(ok);
  // Offsets reaching past n (value 7 + place 3 = 10 > 7) and not ascending (5 then 2).
  Decode(DecodeOffsets, Bytes{0x03, 0x80}, 7, 3, 1, &ok);  // 000 000 111
  EXPECT_FALSE(ok);
  Decode(DecodeOffsets, Bytes{0x80, 0x00}, 7, 3, 1, &ok);  // 100 000 000: 5 2 3
  EXPECT_FALSE(ok);
  // A bitmap game with two numbers where three belong.
  Decode(DecodeBitmaps, Bytes{0x12, 0x00}, 10, 3, 1, &ok);
  EXPECT_FALSE(ok);
  // A width no gap can need, and a first skip of 0.
  Decode(DecodeGaps, Bytes{17, 1, 0, 0, 0, 0, 0}, 5, 2, 1, &ok);
  EXPECT_FALSE(ok);
  Decode(DecodeGaps, Bytes{1, 0, 0, 0, 0}, 5, 2, 1, &ok);
  EXPECT_FALSE(ok);
  // An output area too small for the games.
  Bytes small(2);
  EXPECT_FALSE(DecodeOffsets(Bytes{0, 0}, 7, 3, 1, small));
}

TEST(FullWheel, EveryCombinationInOrderWithPowerPositionsFirst) {
  Bytes out(28 * 6);
  auto games = GenerateFullWheel(out, 6, 8, 0);
  ASSERT_EQ(games, 28u);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + 6), (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Bytes(out.end() - 6, out.end()), (Bytes{3, 4, 5, 6, 7, 8}));

  games = GenerateFullWheel(out, 6, 8, 1);
  ASSERT_EQ(games, 21u);  // binomial(7, 5)
  for (size_t t = 0; t < 21; ++t) EXPECT_EQ(out[t * 6], 1);
  EXPECT_EQ(Bytes(out.begin() + 20 * 6, out.begin() + 21 * 6), (Bytes{1, 4, 5, 6, 7, 8}));

  Bytes small(27 * 6);
  EXPECT_FALSE(GenerateFullWheel(small, 6, 8, 0));
  EXPECT_FALSE(GenerateFullWheel(out, 6, 5, 0));
}

TEST(PowerPositions, WidenGamesInPlace) {
  // Two stored games of 2 over positions 1..3, with 2 power numbers: 1 2 then position + 2.
  Bytes buffer = {1, 3, 2, 3, 0, 0, 0, 0};
  AddPowerPositions(buffer, 2, 4, 2);
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 5, 1, 2, 4, 5}));

  // Stripping them again packs the stored games at the front; widening restores every game.
  StripPowerPositions(buffer, 2, 4, 2);
  EXPECT_EQ(Bytes(buffer.begin(), buffer.begin() + 4), (Bytes{1, 3, 2, 3}));
  AddPowerPositions(buffer, 2, 4, 2);
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 5, 1, 2, 4, 5}));
}

TEST(Combinations, IndexAndCombinationAtAreInverse) {
  Bytes combo(4);
  uint64_t total = Binomial(12, 4);
  EXPECT_EQ(total, 495u);
  Bytes stepped = {1, 2, 3, 4};
  for (uint64_t index = 0; index < total; ++index) {
    CombinationAt(index, 12, 4, combo.data());
    ASSERT_EQ(combo, stepped) << index;
    ASSERT_EQ(CombinationIndex(combo.data(), 12, 4), index);
    NextCombination(stepped.data(), 12, 4);
  }
  EXPECT_EQ(CombinationIndex(Bytes{3, 2}.data(), 12, 2), kNotACombination);
  EXPECT_EQ(Binomial(49, 6), 13983816u);
  EXPECT_EQ(Binomial(5, 6), 0u);
}

}  // namespace
