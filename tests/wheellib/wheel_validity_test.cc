#include "wheellib/wheel_validity.h"

#include <gtest/gtest.h>

#include <array>

using wheellib::Breaks;
using wheellib::CheckFormat;
using wheellib::CheckLibraryWheel;
using wheellib::CheckShape;
using wheellib::FieldsOf;
using wheellib::LibraryRefusalText;
using wheellib::MakeWheelId;
using wheellib::WheelFields;
using wheellib::WheelVerdict;

namespace {

using enum WheelVerdict;

// Pick size k, P power numbers, N numbers used, G games, win w with m right; win k with k right
// is the full wheel.
WheelFields Fields(int k, int p, int n, int g, int w, int m) {
  return {k, p, n, g, w, m, w == k && m == k};
}

// One validator answers for every program, each by its own rules: the format's (what wheelgen
// writes), a library's (what VARNW unpacks, OSMERA carries and TAVRIN stores) and the append
// tool's pick sizes. The format holds wheels no library takes and pick sizes no library is
// made for.
TEST(WheelValidity, EachProgramJudgesByItsOwnRules) {
  struct Case {
    const char* what;
    WheelFields wheel;
    WheelVerdict format;
    WheelVerdict library;
    bool appended;  // of a pick size the append tool adds
  } cases[] = {
      {"pick 6 over 49", Fields(6, 0, 49, 163, 3, 3), kSound, kSound, true},
      {"pick 3, the smallest", Fields(3, 0, 5, 2, 2, 3), kSound, kSound, true},
      {"pick 8 over 9, every game", Fields(8, 0, 9, 9, 8, 8), kSound, kSound, false},
      {"pick 10", Fields(10, 0, 20, 500, 4, 4), kSound, kSound, false},
      {"pick 11", Fields(11, 0, 20, 500, 5, 5), kPickSizeOutOfRange, kSound, false},
      {"100 numbers", Fields(3, 2, 100, 98, 3, 3), kSound, kSound, true},
      {"101 numbers", Fields(3, 2, 101, 99, 3, 3), kSound, kTooManyNumbersToPlay, true},
      {"131 numbers", Fields(4, 0, 131, 50, 1, 1), kTooManyNumbers, kTooManyNumbersToPlay, true},
      {"four power numbers", Fields(7, 4, 20, 10, 5, 5), kPowerNumbersOutOfRange, kSound, true},
      {"no stored position", Fields(3, 3, 10, 1, 3, 3), kNoStoredPositions, kNoStoredPositions,
       true},
      {"fewer numbers than a game", Fields(6, 0, 5, 1, 3, 3), kNumbersBelowPick, kNumbersBelowPick,
       true},
      {"win above the pick size", Fields(5, 0, 10, 3, 6, 6), kWinAbovePick, kSound, true},
      {"win 1 in pick 8", Fields(8, 0, 20, 3, 1, 1), kWinTooSmall, kSound, false},
      {"right below win", Fields(6, 0, 20, 3, 3, 2), kRightBelowWin, kSound, true},
      {"right 8 above win", Fields(6, 0, 20, 3, 1, 9), kRightTooFarAboveWin, kSound, true},
      {"right 16", Fields(10, 0, 30, 3, 9, 16), kRightTooLarge, kSound, false},
      {"right above the numbers", Fields(6, 0, 8, 3, 3, 9), kRightAboveNumbers, kSound, true},
      {"right below the power numbers", Fields(6, 3, 20, 3, 2, 2), kRightBelowPower, kSound, true},
      {"no games", Fields(6, 0, 20, 0, 3, 3), kNoGames, kSound, true},
      {"16384 games", Fields(4, 0, 60, 16384, 2, 2), kTooManyGames, kSound, true},
      {"65525 bytes of games", Fields(5, 0, 20, 13105, 3, 3), kTooManyUnpackedBytes, kSound, true},
      {"full wheel of 21 games", Fields(5, 0, 7, 21, 5, 5), kSound, kSound, true},
      {"full wheel of 20 games", Fields(5, 0, 7, 20, 5, 5), kFullWheelGames, kFullWheelGames, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckFormat(c.wheel), c.format) << c.what;
    EXPECT_EQ(CheckLibraryWheel(c.wheel), c.library) << c.what;
    EXPECT_EQ(!Breaks(c.wheel, kWrongBetSize), c.appended) << c.what;
  }
  // The sizes and guarantee alone leave the games aside.
  EXPECT_EQ(CheckShape(Fields(6, 0, 20, 0, 3, 3)), kSound);
  EXPECT_EQ(CheckShape(Fields(5, 0, 7, 20, 5, 5)), kSound);
}

TEST(WheelValidity, AnIdentifierNamesOnlyFieldsThatFitIt) {
  EXPECT_FALSE(Breaks(Fields(10, 3, 130, 16383, 4, 11), kNotAnIdentifier));
  EXPECT_FALSE(Breaks(Fields(6, 0, 20, 3, 7, 7), kNotAnIdentifier));  // k + 1 - w = 0
  EXPECT_TRUE(Breaks(Fields(6, 0, 20, 3, 8, 8), kNotAnIdentifier));
  EXPECT_TRUE(Breaks(Fields(6, 0, 131, 3, 3, 3), kNotAnIdentifier));
  EXPECT_TRUE(Breaks(Fields(6, 0, 20, 16384, 3, 3), kNotAnIdentifier));
  EXPECT_TRUE(Breaks(Fields(6, 0, 20, 3, 3, 11), kNotAnIdentifier));
  // What an identifier holds gives back the same wheel.
  const WheelFields read = FieldsOf(MakeWheelId(6, 1, 20, 30, 3, 4), false);
  EXPECT_EQ((std::array{read.pick, read.power, read.numbers, read.games, read.win, read.right}),
            (std::array{6, 1, 20, 30, 3, 4}));
}

TEST(WheelValidity, ALibraryTellsOnlyTooManyNumbersApart) {
  EXPECT_EQ(LibraryRefusalText(kTooManyNumbersToPlay), "uses more than 100 numbers");
  EXPECT_EQ(LibraryRefusalText(kFullWheelGames), "is defective");
  EXPECT_EQ(LibraryRefusalText(kNoStoredPositions), "is defective");
}

}  // namespace
