// The test drive's arithmetic and texts: result entries, totals, the minimum prize in use and
// shown, the group test's lines and box, and the wrapping of long lines.
#include "history/test_drive_results.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace history {
namespace {

using wincheck::WinTallies;

// A pick-6 drawing with 1 ticket of 5 hits, 3 of 4, 12 of 3 and 1 of 4 hits with one bonus.
WinTallies ExampleTallies() {
  WinTallies tallies;
  tallies.no_bonus_wins[5] = 1;
  tallies.no_bonus_wins[4] = 3;
  tallies.no_bonus_wins[3] = 12;
  tallies.bonus_wins[4] = 1;
  tallies.no_bonus_wins[2] = 40;
  tallies.no_bonus_wins[1] = 90;
  return tallies;
}

TEST(TestDriveResults, EntriesRunFromThePickSizeDownToTheMinimumPrize) {
  WinTallies six_hits;
  six_hits.no_bonus_wins[6] = 2;
  six_hits.bonus_wins[6] = 1;  // 5 drawn and the bonus number
  six_hits.no_bonus_wins[3] = 7;
  struct Case {
    WinTallies tallies;
    int minimum;
    const char* text;
  } cases[] = {
      {ExampleTallies(), 3, " 1-5# 3-4# 1-3+B 12-3#"},
      {ExampleTallies(), 1, " 1-5# 3-4# 1-3+B 12-3# 40-2# 90-1#"},
      {ExampleTallies(), 6, " ---"},
      {six_hits, 6, " 2-6# 1-5+B"},
      {six_hits, 3, " 2-6# 1-5+B 7-3#"},
      {WinTallies{}, 1, " ---"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDrawingResults(c.tallies, 6, c.minimum), c.text) << c.text;
  }
}

TEST(TestDriveResults, TotalsAddUpAndSayNoneWithoutAPrize) {
  HitTotals totals;
  EXPECT_EQ(FormatTotals(totals, 6, 3), " TOTALS:  NONE ");
  for (int drawing = 0; drawing < 6000; ++drawing) AddTallies(totals, ExampleTallies(), 1, 6);
  EXPECT_EQ(FormatTotals(totals, 6, 3), " TOTALS:  6000-5# 18000-4# 6000-3+B 72000-3# ");
  EXPECT_EQ(totals.no_bonus_wins[1], 540000u);  // past 16 bits
  // Only the hits asked for are added.
  HitTotals some;
  AddTallies(some, ExampleTallies(), 4, 6);
  EXPECT_EQ(FormatTotals(some, 6, 1), " TOTALS:  1-5# 3-4# 1-3+B ");
}

TEST(TestDriveResults, MinimumPrizeInUseAndShown) {
  struct Case {
    int setting, pick, in_use, shown;
  } cases[] = {
      {3, 6, 3, 3},  {6, 6, 6, 3},  // the whole pick size: listed as set, shown as k - 3
      {9, 6, 9, 3},  {1, 6, 1, 1}, {0, 6, 3, 3},  // not set: k - 3
      {0, 10, 7, 7}, {0, 3, 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MinimumPrizeInUse(c.setting, c.pick), c.in_use) << c.setting << " of " << c.pick;
    EXPECT_EQ(MinimumPrizeShown(c.setting, c.pick), c.shown) << c.setting << " of " << c.pick;
  }
}

TEST(GroupTest, RowsFromDDownToNoneWithTheirShareOfAllDrawings) {
  GroupCounts counts{};
  counts[0] = 100;
  counts[1] = 150;
  counts[2] = 700;
  counts[3] = 49;
  counts[6] = 1;
  const GroupTestText text = GroupTestLines(counts, 6, 0);
  EXPECT_EQ(text.heading,
            (std::vector<std::string>{" GROUP TEST RESULTS", " HITS  TIMES   - % -"}));
  EXPECT_EQ(text.rows, (std::vector<std::string>{
                           "  6#s     1x    0.1%",
                           "  5#s     0x    0.0%",
                           "  4#s     0x    0.0%",
                           "  3#s    49x    4.9%",
                           "  2#s   700x   70.0%",
                           "  1#s   150x   15.0%",
                           "  0#s   100x   10.0%",
                       }));
}

TEST(GroupTest, DrawingsWithMoreThanDHitsHaveALineOfTheirOwn) {
  GroupCounts counts{};
  counts[7] = 1;  // all six drawn numbers and the bonus number played
  counts[6] = 1;
  counts[0] = 2;
  const GroupTestText text = GroupTestLines(counts, 6, 1);
  ASSERT_EQ(text.rows.size(), 8u);
  EXPECT_EQ(text.rows[0], " >6#s     1x   25.0%");
  EXPECT_EQ(text.rows[1], "  6#s     1x   25.0%");
  EXPECT_EQ(text.rows[7], "  0#s     2x   50.0%");
  // With bonus numbers the line is there even when no drawing had that many; without them it
  // is there only for such a drawing (one that repeats a number).
  EXPECT_EQ(GroupTestLines(GroupCounts{}, 6, 1).rows[0], " >6#s     0x    0.0%");
  EXPECT_EQ(GroupTestLines(GroupCounts{}, 6, 0).rows.size(), 7u);
  EXPECT_EQ(GroupTestLines(counts, 6, 0).rows.size(), 8u);
}

TEST(GroupTest, BoxEndsOnRow21AndTakesTwoColumnsWhenOneWouldLeaveTheScreen) {
  struct Case {
    int rows;
    GroupBoxPlace place;
  } cases[] = {
      {7, {57, 11, 79, 21, 1, 7}},                                 // D = 6: rows 17 - D to 21
      {8, {57, 10, 79, 21, 1, 8}},                                 // D = 6 and the line for more
      {15, {57, 3, 79, 21, 1, 15}},                                // the tallest box in one column
      {16, {36, 10, 79, 21, 2, 8}}, {21, {36, 7, 79, 21, 2, 11}},  // D = 20
      {24, {36, 6, 79, 21, 2, 12}},                                // D = 22 and the line for more
  };
  for (const Case& c : cases) {
    const GroupBoxPlace place = PlaceGroupBox(c.rows);
    EXPECT_EQ(place.left, c.place.left) << c.rows;
    EXPECT_EQ(place.top, c.place.top) << c.rows;
    EXPECT_EQ(place.right, c.place.right) << c.rows;
    EXPECT_EQ(place.bottom, c.place.bottom) << c.rows;
    EXPECT_EQ(place.columns, c.place.columns) << c.rows;
    EXPECT_EQ(place.rows_per_column, c.place.rows_per_column) << c.rows;
  }
}

TEST(TestDriveResults, LongLinesBreakBetweenEntries) {
  struct Case {
    std::string text;
    size_t width, indent;
    std::vector<std::string> lines;
  } cases[] = {
      {" TOTALS:  1-5# 3-4# ", 20, 9, {" TOTALS:  1-5# 3-4# "}},
      {" TOTALS:  1-5# 3-4# 1-3+B ", 20, 9, {" TOTALS:  1-5# 3-4#", "          1-3+B "}},
      {"   12 1/02/03 1-10# 3-9# 120-8#",
       24,
       14,
       {"   12 1/02/03 1-10# 3-9#", "               120-8#"}},
      {"abcdefghij klm", 6, 2, {"abcdef", "  ghij", "   klm"}},  // no blank to break at
  };
  for (const Case& c : cases) EXPECT_EQ(WrapEntries(c.text, c.width, c.indent), c.lines) << c.text;
}

}  // namespace
}  // namespace history
