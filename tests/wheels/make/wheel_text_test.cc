/*
 * Tests the text form of wheels. WheelText writes comment lines, a "wheel" line of K N W M P G, a
 * "prizes" line of 23 counts, and then one line per game. ParseWheelText reads that text back into
 * a wheel and its counts, or gives an error that mostly names the line at fault.
 */
#include "wheels/make/wheel_text.h"

#include <gtest/gtest.h>

#include "wheels/core/prize_analysis.h"
#include "wheels/core/wheel_fixtures.h"

namespace {

using wheels::ParseWheelText;
using wheels::WheelText;

TEST(WheelText, WritesTheWheelCompactlyAndReadsItBack) {
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  const auto counts = wheels::AnalyzeWheel(wheel).counts;
  const std::string text = WheelText(wheel, counts, {"three games of ten"});
  // Each position is one character: 1 to 9, then A for 10; the header 6 10 3 6 0 3 ends with the
  // game count, 3.
  EXPECT_EQ(text,
            "# three games of ten\n"
            "wheel 6 10 3 6 0 3\n"
            "prizes 0 0 0 0 0 0 0 0 0 0 1 3 2 1 1 3 2 1 2 3 1 2 2\n"
            "123456\n"
            "123789\n"
            "45678A\n");
  const auto read = ParseWheelText(text);
  ASSERT_TRUE(read.wheel) << read.error;
  EXPECT_EQ(read.wheel->wheel.positions, wheel.positions);
  EXPECT_EQ(read.wheel->wheel.numbers_used, 10);
  EXPECT_EQ(read.wheel->wheel.right_size, 6);
  EXPECT_EQ(read.wheel->counts, counts);
  // The file name uses the first five header values and leaves out the game count.
  EXPECT_EQ(wheels::WheelTextFileName(wheel), "6-10-3-6-0.txt");
}

TEST(WheelText, NamesPositionsUpToSixtyOne) {
  wheels::Wheel wheel = wheels_test::MakeTestWheel(3, 61, 3, 3, 1, {{1, 35, 36}, {1, 60, 61}});
  const auto read = ParseWheelText(WheelText(wheel, {}, {}));
  ASSERT_TRUE(read.wheel) << read.error;
  EXPECT_EQ(read.wheel->wheel.positions, wheel.positions);
  // Letters run A to Z for 10 to 35 and a to z for 36 to 61, so game {1, 35, 36} is written 1Za
  // and game {1, 60, 61} is written 1yz.
  EXPECT_NE(WheelText(wheel, {}, {}).find("\n1Za\n1yz\n"), std::string::npos);
}

TEST(WheelText, SaysWhyATextIsNoWheel) {
  std::string prizes = "prizes";
  // A prizes line must hold exactly 23 counts to be accepted.
  for (int i = 0; i < 23; ++i) prizes += " 0";
  const struct {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "the text ends before its 0 games do"},
      {"wheels 4 9 2 2 0 2\n", "line 1: expected wheel K N W M P G"},
      {"wheel 11 9 2 2 0 2\n", "line 1: expected wheel K N W M P G within"},
      {"wheel 4 9 2 2 0 2\nprizes 1 2 3\n", "line 2: expected prizes and 23 counts"},
      {"wheel 4 9 2 2 0 2\n" + prizes + "\n1234\n", "the text ends before its 2 games do"},
      {"wheel 4 9 2 2 0 1\n" + prizes + "\n", "the text ends before its 1 game does"},
      {"wheel 4 9 2 2 0 1\n" + prizes + "\n1234\n5678\n", "line 4: more games than the 1 stated"},
      {"wheel 4 9 2 2 0 1\n" + prizes + "\n123\n", "line 3: a game of 4 positions"},
      {"wheel 4 9 2 2 0 1\n" + prizes + "\n12 4\n", "line 3: ' ' names no position"},
      {"wheel 4 9 2 2 0 1\n" + prizes + "\n1230\n", "line 3: '0' names no position"},
  };
  // Only the start of each error is compared, because some messages go on, as "within" does with
  // its limits, here for a pick of 11 from 9 numbers.
  for (const auto& c : cases) {
    const auto read = ParseWheelText(c.text);
    EXPECT_FALSE(read.wheel) << c.text;
    EXPECT_EQ(read.error.rfind(c.error, 0), 0u) << c.text << "\n" << read.error;
  }
  // Comments, blank lines and carriage returns are passed over.
  const auto read =
      ParseWheelText("# a\r\n\r\nwheel 4 9 2 2 0 1\r\n# b\r\n" + prizes + "\r\n1234\r\n");
  EXPECT_TRUE(read.wheel) << read.error;
}

}  // namespace
