/*
 * Checks the texts that name a wheel's guarantee and the prize table screen built on them. The
 * text tests compare TypeNumber, WinTypeText, FormatWheelSummary and GuaranteeTitle with literal
 * strings for a few identifiers. PrizeTableTest opens a one-wheel library whose prize entries are
 * numbered, selects that wheel, queues keys and runs ShowPrizeTable. Each recorded frame is then
 * read back and compared with a row built by WindowRow, so every figure on screen shows which
 * prize entry fed it.
 */
#include "tickets/guarantee_info.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/library_fixture.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"
#include "wincheck/prize_table_screen.h"

using wheellib::PrizeCounts;
using wheellib::SelectWheel;
using wheellib::WheelId;

namespace {

using testing_support::Id;

// The cases fit pick × 100 + win × 10 + (right − win): pick 10, win 6, right 6 gives 1000 + 60 + 0
// = 1060, and pick 4, win 2, right 4 gives 400 + 20 + 2 = 422.
TEST(GuaranteeTextsTest, TypeNumberAndWinTypeText) {
  struct Case {
    int pick, win, right;
    int type_number;
    const char* text;
  } cases[] = {
      {6, 3, 6, 633, "3/6"},
      {6, 5, 6, 651, "5/6"},
      {4, 2, 4, 422, "2/4"},
      {10, 6, 6, 1060, "6/6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tickets::TypeNumber(c.pick, c.win, c.right), c.type_number);
    EXPECT_EQ(tickets::WinTypeText(c.win, c.right), c.text);
  }
}

// As the titles show, Id takes pick, power count, numbers, games, win and right. The summary
// leaves the power column blank for 0 and groups games by thousands (12,345), while the title
// prints games ungrouped and adds "-P" and "(P Power)" only when there are power numbers.
TEST(GuaranteeTextsTest, SummaryAndTitleOfAWheel) {
  struct Case {
    WheelId id;
    const char* summary;
    const char* title;
  } cases[] = {
      {Id(6, 0, 10, 20, 3, 6), "  633 10        20    Win 3 with 6 Right",
       "63310 Win 3 with 6 Right, 10 Nrs in 20 Games"},
      {Id(6, 0, 30, 12345, 3, 6), "  633 30    12,345    Win 3 with 6 Right",
       "63330 Win 3 with 6 Right, 30 Nrs in 12345 Games"},
      {Id(6, 1, 10, 20, 3, 6), "  633 10  1     20    Win 3 with 6 Right",
       "63310-1 Win 3 with 6 Right, 10 Nrs in 20 Games (1 Power)"},
      {Id(7, 3, 42, 1234, 4, 7), "  743 42  3  1,234    Win 4 with 7 Right",
       "74342-3 Win 4 with 7 Right, 42 Nrs in 1234 Games (3 Power)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tickets::FormatWheelSummary(c.id), c.summary);
    EXPECT_EQ(tickets::GuaranteeTitle(c.id), c.title);
  }
}

// Entry i of the prize table holds i, so every number on screen tells which entry it is.
PrizeCounts NumberedPrizes() {
  // Counting from 1, the expected rows read 1 to 10 in the minimum columns and 11 to 23 in the
  // maximum columns, so entries 0–9 feed the minima and entries 10–22 the maxima, starting with
  // the w/o Jackpot row.
  PrizeCounts counts{};
  for (size_t i = 0; i < counts.size(); ++i) counts[i] = static_cast<uint16_t>(i + 1);
  return counts;
}

// A row of the table's window (70 columns) with texts at their columns.
std::string WindowRow(const std::vector<std::pair<int, std::string>>& texts) {
  // Columns are 1-based like the screen's: a text at column 14 starts at index 13 of the
  // 70-character row.
  std::string row(70, ' ');
  for (const auto& [column, text] : texts) row.replace(column - 1, text.size(), text);
  return row;
}

// Inside reads 70 columns from screen column 6, the width WindowRow builds, so WindowRow column c
// is screen column c + 5.
class PrizeTableTest : public ui_testing::UiTest {
 protected:
  // Every queued key must be read and every window closed by the time ShowPrizeTable returns, so
  // each key list has to end with a key that leaves the table.
  void Show(WheelId id, int library_pick, const std::vector<platform::KeyCode>& keys) {
    testing_support::FixtureWheel wheel = testing_support::Bare(id);
    wheel.prizes = NumberedPrizes();
    directory_.Open(testing_support::LibraryOf({wheel}, static_cast<uint8_t>(library_pick)));
    SelectWheel(id);
    script.AddKeys(keys);
    wincheck::ShowPrizeTable();
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
  }
  // Screen row `row` inside the table's frame.
  std::string Inside(size_t key, int row) { return RowAtKey(key, row, 6, 70); }

  testing_support::LibraryDirectory directory_;
};

TEST_F(PrizeTableTest, Pick6WheelShowsMaximaAndMinimaByNumbersCorrect) {
  Show(Id(6, 0, 10, 20, 3, 6), 6, {ui::kRightKey, ui::kEnterKey});
  const std::string title = "63310 Win 3 with 6 Right, 10 Nrs in 20 Games";
  const std::string headers = "    6#    5#    4#    3#";
  EXPECT_EQ(Inside(0, 12), WindowRow({{14, title}}));
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 6, 12), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 75, 12), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 6, 13), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(Inside(0, 13),
            WindowRow({{6, "Numbers       -- Maximum Prizes --         -- Minimum Prizes --  "}}));
  EXPECT_EQ(Inside(0, 14), WindowRow({{6, "Correct"}, {16, headers}, {45, headers}}));
  // The first maximum column, for 6 hits without the jackpot, has no entry and shows "-"; this row
  // has nothing in the minimum columns.
  EXPECT_EQ(Inside(0, 15), WindowRow({{3, "6 w/o Jackpot"}, {16, "     -    11    12    13"}}));
  EXPECT_EQ(
      Inside(0, 16),
      WindowRow({{9, "6"}, {16, "    14    15    16    17"}, {45, "     1     2     3     4"}}));
  EXPECT_EQ(
      Inside(0, 17),
      WindowRow({{9, "5"}, {16, "     -    18    19    20"}, {45, "     -     5     6     7"}}));
  EXPECT_EQ(
      Inside(0, 18),
      WindowRow({{9, "4"}, {16, "     -     -    21    22"}, {45, "     -     -     8     9"}}));
  EXPECT_EQ(
      Inside(0, 19),
      WindowRow({{9, "3"}, {16, "     -     -     -    23"}, {45, "     -     -     -    10"}}));
  // Row 20 holds the power-number note only for a wheel with power numbers, so here it stays
  // blank.
  EXPECT_EQ(Inside(0, 20), WindowRow({}));
  EXPECT_EQ(Inside(0, 22), WindowRow({{18, "Press ENTER or ESC when Done Viewing."}}));
  EXPECT_EQ(RowAtKey(0, 25, 1, 8), "F1-Help ");
  // Without power numbers Right changes nothing.
  EXPECT_EQ(script.FrameAtKey(1), script.FrameAtKey(0));
}

// Keys: Right twice, Left twice, then Esc; frame k is the screen as key k is read, so frame 1
// shows pc = 1 after the first Right.
TEST_F(PrizeTableTest, PowerNumbersTakenAsCorrectShiftTheCounts) {
  Show(Id(4, 1, 10, 20, 2, 4), 4,
       {ui::kRightKey, ui::kRightKey, ui::kLeftKey, ui::kLeftKey, ui::kEscKey});
  const std::string arrows = "Use Left/Right Arrows to Control Power Numbers Correct";

  // pc = 0
  EXPECT_EQ(Inside(0, 14), WindowRow({{6, "Correct*"},
                                      {16, "    4#    3#    2#    1#"},
                                      {45, "    4#    3#    2#    1#"}}));
  EXPECT_EQ(Inside(0, 15), WindowRow({{3, "4 w/o Jackpot"}, {16, "     -    11    12    13"}}));
  EXPECT_EQ(
      Inside(0, 19),
      WindowRow({{9, "1"}, {16, "     -     -     -    23"}, {45, "     -     -     -    10"}}));
  EXPECT_EQ(Inside(0, 20), WindowRow({{20, "* 1 Power Number  MUST be Correct"}}));
  EXPECT_EQ(Inside(0, 21), WindowRow({{9, arrows}}));

  // pc = 1: every header and label one lower, and no count for 0 ordinary hits.
  const std::string shifted = "    3#    2#    1#    --";
  EXPECT_EQ(Inside(1, 14), WindowRow({{6, "Correct*"}, {16, shifted}, {45, shifted}}));
  EXPECT_EQ(Inside(1, 15), WindowRow({{3, "3 w/o Jackpot"}, {16, "     -    11    12    --"}}));
  EXPECT_EQ(
      Inside(1, 16),
      WindowRow({{9, "3"}, {16, "    14    15    16    --"}, {45, "     1     2     3    --"}}));
  EXPECT_EQ(
      Inside(1, 18),
      WindowRow({{9, "1"}, {16, "     -     -    21    --"}, {45, "     -     -     8    --"}}));
  // With pc = 1 the labels run 3 down to 1, so the row that held label 1 at pc = 0 is now empty.
  EXPECT_EQ(Inside(1, 19), WindowRow({}));
  EXPECT_EQ(Inside(1, 20), WindowRow({{20, "* 0 Power Numbers MUST be Correct"}}));

  // Right at pc = P and Left at pc = 0 change nothing.
  EXPECT_EQ(script.FrameAtKey(2), script.FrameAtKey(1));
  EXPECT_EQ(script.FrameAtKey(3), script.FrameAtKey(0));
  EXPECT_EQ(script.FrameAtKey(4), script.FrameAtKey(0));
}

}  // namespace
