/*
 * Exercises ReadPlainWheel from both a string and a block reader, and each test builds its own
 * input with no shared state. A known covering written with mixed separators must read without
 * warnings, and its guarantee lines must match a draw-by-draw count. A table of bad texts pins
 * each exact error, including the line it names. Further tests cover the cap on game count,
 * repeated games kept once with capped warnings, an endless line refused early, and how numbers
 * used and power positions are settled.
 */
#include "wheels/make/plain_wheel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>

#include "wheellib/combinations.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/wheel_fixtures.h"

namespace {

using wheels::kMostWarningsShown;
using wheels::PlainWheelSettings;
using wheels::ReadPlainWheel;

// The Steiner system S(3,4,8): every triple of 1..8 in exactly one of the 14 games, written
// the ways players write wheels (in a file that starts with a UTF-8 byte order mark).
constexpr const char* kSteinerEight =
    "\xEF\xBB\xBF# S(3,4,8), a covering of the triples\n"
    "1,2,3,4\n1-2-5-6\r\n01, 02, 07, 08\n1;3;5;7\n\n1 3 6 8\n1\t4\t5\t8\n  # second half\n"
    "1-4-6-7\n2,3,5,8\n2 - 3 - 6 - 7\n2,4,5,7\n2,4,6,8\n3,4,5,6\n3,4,7,8\n5,6,7,8,\n";

// Default settings take numbers used from the largest number seen, here 8. The byte order mark,
// comments, blank lines, CRLF, tabs, spaced dashes and the trailing comma must give no warning.
TEST(ReadPlainWheel, ReadsAKnownCoveringAndItsGuaranteesAreThoseTheDrawsShow) {
  const auto read = ReadPlainWheel(kSteinerEight, {});
  ASSERT_TRUE(read.wheel) << read.error;
  const wheels::Wheel& wheel = *read.wheel;
  EXPECT_TRUE(read.warnings.empty());
  EXPECT_EQ(wheel.pick_size, 4);
  EXPECT_EQ(wheel.numbers_used, 8);
  ASSERT_EQ(wheel.GameCount(), 14);
  // The third game was written "01, 02, 07, 08", so leading zeros read as plain numbers.
  EXPECT_EQ(std::vector<uint8_t>(wheel.positions.begin() + 8, wheel.positions.begin() + 12),
            (std::vector<uint8_t>{1, 2, 7, 8}));

  // For each win, the smallest right for which every draw wins, found draw by draw.
  const wheels::Coverage coverage = wheels::MeasureCoverage(wheel);
  // For each win, right climbs from win until every draw of that size wins. Win 3 stops at 3,
  // since every triple of 1..8 lies in a game. Win 4 never holds: a draw of 4 wins 4 only if it is
  // one of the 14 games, and 14 of C(8,4) = 70 draws is 20.00 %.
  std::vector<std::string> by_hand;
  for (int win = 2; win <= 4; ++win) {
    int right = win;
    while (right <= 4 &&
           wheels_test::WinningByHand(wheel, win, right) != wheellib::Binomial(8, right))
      ++right;
    by_hand.push_back(right <= 4 ? "Win " + std::to_string(win) + " with " + std::to_string(right) +
                                       " Right: guaranteed"
                                 : "Win " + std::to_string(win) +
                                       ": not guaranteed (20.00 % of "
                                       "the draws with 4 right)");
  }
  // GuaranteeLines must give exactly these texts, in order of win.
  EXPECT_EQ(wheels::GuaranteeLines(coverage), by_hand);
  EXPECT_EQ(by_hand[1], "Win 3 with 3 Right: guaranteed");
  // The answer here is win 3 with 3 right.
  const auto strongest = wheels::StrongestGuarantee(coverage, 2);
  ASSERT_TRUE(strongest);
  EXPECT_EQ(strongest->win, 3);
  EXPECT_EQ(strongest->right, 3);
}

TEST(ReadPlainWheel, NamesTheLineAndTheFaultOfBadInput) {
  struct Case {
    const char* text;
    PlainWheelSettings settings;
    const char* error;
  };
  const Case cases[] = {
      {"1 2 3 4 5 6\n\n# x\n1 2 3 4 5 7\n1 2 3 4 5 8\n1 2 3 4 5 9\n1 2 3 4 5\n",
       {},
       "line 7: 5 numbers, the first game has 6"},
      {"1 2 3\n4 5 4\n", {}, "line 2: 4 appears twice in the game"},
      {"1 2 3\n4 5 50\n", {49, 0}, "line 2: 50 is outside 1..49"},
      {"1 2 101\n", {}, "line 1: 101 is outside 1..100"},
      {"1 2 3\n0 1 2\n", {}, "line 2: 0 is outside 1..100"},
      {"1 2 99999999999999999999999\n", {}, "line 1: 99999999999999999999999 is outside 1..100"},
      {"1 2 3\n1 2 x3\n", {}, "line 2: 'x3' is not a number"},
      {"1 2 +3\n", {}, "line 1: '+3' is not a number"},
      // What a text holds reaches the terminal only as printable characters, cut at 40.
      {"1 2 \x1b[2J\x1b[H\x1b[31m\n", {}, "line 1: '?[2J?[H?[31m' is not a number"},
      {"1 2 3\n1 2 abcdefghijklmnopqrstuvwxyzabcdefghijklmnopqrstuvwxyz\n",
       {},
       "line 2: 'abcdefghijklmnopqrstuvwxyzabcdefghijklmn...' is not a number"},
      {"1 2 3\n#\x1b[2J\n1 2 3 4\n", {}, "line 3: 4 numbers, the first game has 3"},
      {"\xEF\xBB\xBF"
       "1 2 3\n1 2 3 4\n",
       {},
       "line 2: 4 numbers, the first game has 3"},
      {"1 2 3 4 5 6 7 8\n", {}, "line 1: a game of 8 numbers; a library holds games of 3 to 7"},
      {"\n1 2\n", {}, "line 2: a game of 2 numbers; a library holds games of 3 to 7"},
      {"1 2 3\n", {0, 3}, "line 1: a game of 3 cannot hold more than its 3 power numbers"},
      {"1 2 3 4\n1 3 4 5\n2 3 4 5\n",
       {0, 1},
       "line 3: the power number 1 is not in the game (--power 1 puts 1..1 in every game)"},
      {"", {}, "no games (0 lines, none of them a game)"},
      {"# only a comment\n\n   \n", {}, "no games (3 lines, none of them a game)"},
  };
  for (const Case& c : cases) {
    const auto read = ReadPlainWheel(c.text, c.settings);
    EXPECT_FALSE(read.wheel) << c.text;
    EXPECT_EQ(read.error, c.error) << c.text;
  }
}

// C(17,7) = 19448 combinations exceed 9361, so every line is a new game and only the count can be
// refused. 9360 games of 7 fill 65520 bytes.
TEST(ReadPlainWheel, RefusesMoreGamesThanAWheelHolds) {
  // Pick 7: 65520 bytes hold 9360 games; every game of 7 of 1..17 is another game.
  std::string text;
  std::vector<uint8_t> combo{1, 2, 3, 4, 5, 6, 7};
  for (int game = 0; game < 9361; ++game) {
    for (uint8_t number : combo) text += std::to_string(number) + " ";
    text += "\n";
    // Advances combo in place to another combination, so no two lines repeat.
    wheellib::NextCombination(combo.data(), 17, 7);
  }
  const auto read = ReadPlainWheel(text, {});
  EXPECT_EQ(read.error,
            "line 9361: more than 9360 games; a wheel of 7 numbers a game holds at most 9360");
}

TEST(ReadPlainWheel, KeepsAGameGivenTwiceOnceWithAWarning) {
  const auto read = ReadPlainWheel("1 2 3\n4 5 6\n3,2,1\n", {});
  ASSERT_TRUE(read.wheel) << read.error;
  EXPECT_EQ(read.wheel->GameCount(), 2);
  EXPECT_EQ(read.warnings, std::vector<std::string>{"line 3: the same game as line 1, kept once"});
}

// A text that repeats one game many times gets a few warnings and a count, not one a line.
TEST(ReadPlainWheel, ShowsAFewWarningsOfAKindAndCountsTheRest) {
  std::string text = "1 2 3\n4 5 6\n";
  for (int i = 0; i < 100000; ++i) text += "1 2 3\n";
  const auto read = ReadPlainWheel(text, {});
  ASSERT_TRUE(read.wheel) << read.error;
  EXPECT_EQ(read.wheel->GameCount(), 2);
  ASSERT_EQ(read.warnings.size(), kMostWarningsShown + 1);
  EXPECT_EQ(read.warnings.front(), "line 3: the same game as line 1, kept once");
  EXPECT_EQ(read.warnings.back(), std::to_string(100000 - kMostWarningsShown) +
                                      " more lines repeat an earlier game, each kept once");
}

// A line longer than any game is refused as soon as the limit is passed: of an endless line,
// no more than a block or two is ever read.
TEST(ReadPlainWheel, RefusesAnOverlongLineWithoutReadingTheRest) {
  // The reader fills every buffer with '7' and never reports an end, so only the 1024-character
  // line limit stops the read. served totals the bytes handed out, and must stay within two 64 KiB
  // blocks.
  size_t served = 0;
  const text::ReadBlock endless_line = [&](std::span<char> buffer) {
    std::fill(buffer.begin(), buffer.end(), '7');
    served += buffer.size();
    return buffer.size();
  };
  const auto read = ReadPlainWheel(endless_line, {});
  EXPECT_FALSE(read.wheel);
  EXPECT_EQ(read.error, "line 1: longer than 1024 characters, more than a game can be");
  EXPECT_LE(served, 2u * 64 * 1024);
}

TEST(ReadPlainWheel, TakesTheNumbersUsedFromTheGamesUnlessGivenAndPutsPowerNumbersFirst) {
  // Each game is sorted, so "5 3 1" becomes 1 3 5, and numbers used comes from the largest number,
  // 6.
  const auto largest = ReadPlainWheel("5 3 1\n6 1 2\n", {});
  ASSERT_TRUE(largest.wheel) << largest.error;
  EXPECT_EQ(largest.wheel->numbers_used, 6);
  EXPECT_EQ(largest.wheel->positions, (std::vector<uint8_t>{1, 3, 5, 1, 2, 6}));
  // With power 2, positions 1 and 2 lead each game: "9 1 4 2" becomes 1 2 4 9 and "2 7 1 3"
  // becomes 1 2 3 7. The given 12 is kept although the largest number is 9.
  const auto given = ReadPlainWheel("9 1 4 2\n2 7 1 3\n", {12, 2});
  ASSERT_TRUE(given.wheel) << given.error;
  EXPECT_EQ(given.wheel->numbers_used, 12);
  EXPECT_EQ(given.wheel->power_numbers, 2);
  EXPECT_EQ(given.wheel->positions, (std::vector<uint8_t>{1, 2, 4, 9, 1, 2, 3, 7}));
  // A read wheel carries no win or right size, so a copy gets win 3 with 4 right. An empty string
  // from ValidateWheel means the wheel is accepted.
  EXPECT_EQ(wheels::ValidateWheel([&] {
              wheels::Wheel w = *given.wheel;
              w.win_size = 3;
              w.right_size = 4;
              return w;
            }()),
            "");
}

}  // namespace
