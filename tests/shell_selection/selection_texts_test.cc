/*
 * Checks the pure text and paging helpers of the selection screen with no screen or library: the
 * listing title, status line, range line and empty table cell, then how a list page keeps its bar
 * in range and which scroll mark it shows. Each test runs a table of cases through one call.
 */
#include "shell/selection_texts.h"

#include <gtest/gtest.h>

#include "shell/list_page.h"

namespace {

// The cases pair a group key's high hex digit with the pick size and its low digit with the
// power-number count; one group alone drops the power wording, and mode 3 names the preset's
// number count.
TEST(SelectionTextsTest, TitleNamesTheWayOfListing) {
  struct Case {
    int mode;
    int group_key;
    int preset_numbers;
    bool several_groups;
    const char* title;
  } cases[] = {
      {0, 0x60, 0, true, " Pick 6 NO Power Number Wheels "},
      {0, 0x72, 0, true, " Pick 7 TWO Power Number Wheels "},
      {0, 0x63, 0, true, " Pick 6 THREE Power Number Wheels "},
      {0, 0x61, 0, false, " Pick 6 Wheels "},
      {0, 0xA1, 0, true, " Pick 10 ONE Power Number Wheels "},
      {1, 0x61, 0, true, " Pick 6 Wheels by NUMBERS USED "},
      {2, 0x50, 0, true, " Pick 5 Wheels by GAMES REQUIRED "},
      {3, 0x60, 12, true, " Pick 6 12-Number Wheels "},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::SelectionTitle(c.mode, c.group_key, c.preset_numbers, c.several_groups),
              c.title);
  }
}

// F2 appears only in modes 1 and 2. Mode 3 drops F2, F3, F7 and F8 even with a generator and
// several libraries.
TEST(SelectionTextsTest, StatusLineNamesTheKeysInForceInOrder) {
  struct Case {
    int mode;
    bool generator;
    bool several_libraries;
    const char* text;
  } cases[] = {
      {0, false, false, "F1-Help F3-AltMenu F9-WinInfo F10-WinCheck"},
      {1, false, false, "F1-Help F2-Range F3-AltMenu F9-WinInfo F10-WinCheck"},
      {2, true, true,
       "F1-Help F2-Range F3-AltMenu F7-MoreWheels F8-Generator F9-WinInfo F10-WinCheck"},
      {3, true, true, "F1-Help F9-WinInfo F10-WinCheck"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(shell::SelectionStatusText(c.mode, c.generator, c.several_libraries), c.text);
  }
}

// The low end and the wheel count get thousands commas, but the high end does not: 1200 shows as
// 1,200 and 12345 stays bare.
TEST(SelectionTextsTest, RangeLineSeparatesThousandsInLowAndCountOnly) {
  EXPECT_EQ(shell::RangeText(1, 4, 20, 15), " 4 to 20 NUMBERS  (15 Wheels) ");
  EXPECT_EQ(shell::RangeText(2, 1200, 12345, 1455), " 1,200 to 12345 GAMES  (1,455 Wheels) ");
}

// The win type key 0x36 reads as 3/6, and a nonzero power count adds a "1-Power" style word.
TEST(SelectionTextsTest, EmptyTableCellNamesWhatIsMissing) {
  EXPECT_EQ(shell::NoWheelText(11, 0x36, 0), "  ** No 11-Number 3/6 Wheels Available");
  EXPECT_EQ(shell::NoWheelText(9, 0x47, 1), "  ** No 9-Number 4/7 1-Power Wheels Available");
}

// Each case calls ClampPage with a page of 10 rows. For 25 rows with top 20, the last full page
// starts at top 15 and the bar stays on its 10th row. An empty list sets bar_row to 0, and rows
// coming back set it to 1.
TEST(ListPageTest, ClampKeepsTheBarOnTheRowsThereAre) {
  struct Case {
    const char* what;
    shell::ListPage before;
    int rows;
    int columns;
    shell::ListPage after;
  } cases[] = {
      {"fits: unchanged", {0, 3, 2}, 10, 3, {0, 3, 2}},
      {"fewer rows than a page", {5, 10, 1}, 8, 1, {0, 8, 1}},
      {"more rows than a page", {20, 10, 1}, 25, 1, {15, 10, 1}},
      {"column beyond the last", {0, 1, 9}, 10, 4, {0, 1, 4}},
      {"empty list: no bar", {0, 1, 1}, 0, 1, {0, 0, 1}},
      {"rows again after an empty list", {0, 0, 1}, 4, 1, {0, 1, 1}},
  };
  for (const auto& c : cases) {
    shell::ListPage page = c.before;
    shell::ClampPage(page, c.rows, 10, c.columns);
    EXPECT_EQ(page.top, c.after.top) << c.what;
    EXPECT_EQ(page.bar_row, c.after.bar_row) << c.what;
    EXPECT_EQ(page.bar_column, c.after.bar_column) << c.what;
  }
}

// With a page of 10, the cases give one mark when all rows fit or there are none, one when rows
// lie only below, one when they lie only above and one when they lie both ways.
TEST(ListPageTest, ScrollMarkTellsWhereMoreRowsLie) {
  struct Case {
    int top;
    int rows;
    uint8_t mark;
  } cases[] = {{0, 10, 0xFE}, {0, 11, 0x19}, {1, 11, 0x18}, {1, 12, 0x12}, {0, 0, 0xFE}};
  for (const auto& c : cases) EXPECT_EQ(shell::ScrollMark(c.top, 10, c.rows), c.mark) << c.rows;
}

}  // namespace
