// The result lines of a win check: the wheel and the drawing, the hits, the prize table to
// the right of them and the totals below it.
#include "wincheck/win_check_results.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "support/text_columns.h"
#include "text/dates.h"

namespace wincheck {
namespace {

using testing_support::At;

// Bytes 0..1 hold the packed date little-endian, byte 2 is 0, numbers fill from kFirstNumberSlot,
// and unused slots stay kEmptySlot. The shape says how many leading numbers are drawn and how many
// that follow are bonus numbers. Date 0 gives no FILE line.
DrawingToCheck Drawing(text::PackedDate date, std::initializer_list<uint8_t> numbers,
                       DrawingShape shape) {
  DrawingToCheck drawing;
  drawing.bytes.fill(kEmptySlot);
  drawing.bytes[0] = static_cast<uint8_t>(date);
  drawing.bytes[1] = static_cast<uint8_t>(date >> 8);
  drawing.bytes[2] = 0;
  size_t slot = kFirstNumberSlot;
  for (uint8_t n : numbers) drawing.bytes[slot++] = n;
  drawing.shape = shape;
  return drawing;
}

// Ten played numbers, pick 6, minimum prize 3: the tables show the rows for 6 down to 3 hits.
WinCheckFacts PickSix() {
  WinCheckFacts facts;
  facts.guarantee_title = "63310 Win 3 with 6 Right, 10 Nrs in 20 Games";
  facts.played = {3, 7, 11, 15, 19, 23, 27, 31, 35, 39};
  facts.saved_date = text::PackDate(2003, 5, 1);
  facts.reference = "Lucky";
  facts.pick_size = 6;
  facts.minimum_prize = 3;
  return facts;
}

// With six drawn numbers and one bonus, 15 is the bonus number. CORRECT TOTAL is power_hits +
// other_hits = 0 + 4. Rows at or above the minimum prize give total prizes of 4 + 1 + 2 + 1 = 8,
// and the TOTALS line sums each column: 5 and 3.
TEST(WinCheckResultLines, DatedDrawingWithABonusNumberPlayed) {
  WinCheckFacts facts = PickSix();
  facts.hits = {.power_hits = 0, .power_bonus_hits = 0, .other_hits = 4, .other_bonus_hits = 1};
  facts.tallies.no_bonus_wins[2] = 9;  // below the minimum prize: not shown or counted
  facts.tallies.no_bonus_wins[3] = 4;
  facts.tallies.no_bonus_wins[4] = 1;
  facts.tallies.bonus_wins[3] = 2;
  facts.tallies.bonus_wins[4] = 1;
  DrawingToCheck drawing = Drawing(text::PackDate(2003, 5, 3), {3, 7, 11, 40, 41, 42, 15},
                                   {.drawn_count = 6, .bonus_count = 1});
  drawing.game_name = "LOTTO649";
  drawing.description = "Canada Lotto 6/49";

  const WinCheckText text = BuildResultLines(facts, drawing);
  EXPECT_EQ(text.lines, (std::vector<std::string>{
                            "SYSTEM:  63310 Win 3 with 6 Right, 10 Nrs in 20 Games",
                            " WHEEL:  03-07-11-15-19-23-27-31-35-39 ",
                            " SAVED:   5/01/03 REF: Lucky",
                            "",
                            "  FILE:  LOTTO649 Canada Lotto 6/49 DATE:  5/03/03",
                            "  DRAW:  03-07-11-40-41-42 ",
                            At(36, " BONUS:  15 ", "       NO BONUS       WITH BONUS"),
                            "",
                            At(36, "CORRECT  TOTAL:  4", "         -  6's           -  5+B"),
                            At(36, "         POWER:  0 of 0", "         -  5's           -  4+B"),
                            At(36, " ", "         1  4's           1  3+B"),
                            At(36, "  TOTAL PRIZES: 8", "         4  3's           2  2+B"),
                            "",
                            At(29, "", "TOTALS:         5                3"),
                            "",
                        }));
  EXPECT_EQ(text.total_prizes(), 8);
}

// With no bonus number the table has one column and no TOTALS line. A nonzero date is needed for
// the FILE line, and 1,234 shows that counts get thousands separators. POWER reads power_hits of
// power_numbers.
TEST(WinCheckResultLines, TypedNumbersWithoutBonusHaveNoFileLineAndOneColumn) {
  WinCheckFacts facts = PickSix();
  facts.pick_size = 5;
  facts.power_numbers = 1;
  facts.hits = {.power_hits = 1, .power_bonus_hits = 0, .other_hits = 2, .other_bonus_hits = 0};
  facts.tallies.no_bonus_wins[3] = 1234;
  const WinCheckText text = BuildResultLines(facts, Drawing(0, {3, 7, 11, 40, 41}, {5, 0}));
  EXPECT_EQ(text.lines, (std::vector<std::string>{
                            "SYSTEM:  63310 Win 3 with 6 Right, 10 Nrs in 20 Games",
                            " WHEEL:  03-07-11-15-19-23-27-31-35-39 ",
                            " SAVED:   5/01/03 REF: Lucky",
                            "",
                            "  DRAW:  03-07-11-40-41 ",
                            " BONUS:  {None}",
                            "",
                            At(36, "CORRECT  TOTAL:  3", "         -  5's"),
                            At(36, "         POWER:  1 of 1", "         -  4's"),
                            At(36, " ", "     1,234  3's"),
                            "  TOTAL PRIZES: 1,234",
                            "",
                        }));
}

// Raising the minimum prize removes rows from the bottom of the table: minimum 4 leaves rows 6
// down to 4.
TEST(WinCheckResultLines, AMinimumPrizeOfFourDropsTheThreeHitRow) {
  WinCheckFacts facts = PickSix();
  facts.tallies.no_bonus_wins[3] = 4;
  facts.tallies.no_bonus_wins[4] = 1;
  facts.minimum_prize = 4;
  const WinCheckText text = BuildResultLines(facts, Drawing(0, {3, 7, 11, 15, 41, 42}, {6, 0}));
  ASSERT_EQ(text.lines.size(), 12u);
  EXPECT_EQ(text.lines[9], At(36, " ", "         1  4's"));
  EXPECT_EQ(text.lines[10], "  TOTAL PRIZES: 1");
  EXPECT_EQ(text.total_prizes(), 1);
  // One row: the totals position is the one-space line, so the text ends after TOTAL PRIZES.
  facts.minimum_prize = 6;
  const std::vector<std::string> one_row =
      BuildResultLines(facts, Drawing(0, {3, 7, 11, 15, 41, 42}, {6, 0})).lines;
  ASSERT_EQ(one_row.size(), 12u);
  EXPECT_EQ(one_row[7], At(36, "CORRECT  TOTAL:  0", "         -  6's"));
  EXPECT_EQ(one_row[10], "  TOTAL PRIZES: {None}");
}

// A hundred numbers, pick 10 and minimum prize 1 need more lines than the screen's twenty.
TEST(WinCheckResultLines, ALongCheckKeepsEveryLine) {
  // One hundred numbers fill five wheel lines of 21 (21 * 4 = 84, and 16 on the last). Each line
  // is 9 prefix characters plus 3 per number.
  WinCheckFacts facts = PickSix();
  facts.played.clear();
  for (int n = 0; n < 100; ++n) facts.played.push_back(static_cast<uint8_t>(n));
  facts.pick_size = 10;
  facts.minimum_prize = 1;
  facts.hits.other_hits = 8;
  facts.hits.other_bonus_hits = 1;
  // 70000 % 65536 is 4,464, and with the 5 bonus wins the total is 4,469.
  facts.tallies.no_bonus_wins[1] = 70000 % 65536;
  facts.tallies.bonus_wins[2] = 5;
  DrawingToCheck drawing = Drawing(text::PackDate(2003, 5, 3), {1, 2, 3, 4, 5, 6, 7, 8, 9}, {8, 1});
  drawing.game_name = "KENO";
  drawing.description = "Keno";
  const std::vector<std::string> lines = BuildResultLines(facts, drawing).lines;
  ASSERT_EQ(lines.size(), 24u);
  // Five lines of numbers, 21 to a line.
  EXPECT_EQ(lines[1].substr(0, 15), " WHEEL:  00-01-");
  EXPECT_EQ(lines[1].size(), 9u + 21 * 3);
  EXPECT_EQ(lines[2].substr(0, 12), "         21-");
  EXPECT_EQ(lines[5], "         84-85-86-87-88-89-90-91-92-93-94-95-96-97-98-99 ");
  // From pick 10 on, the table starts on the empty line above CORRECT.
  EXPECT_EQ(lines[11], At(36, "", "         - 10's           -  9+B"));
  EXPECT_TRUE(lines[12].starts_with("CORRECT  TOTAL:  8 "));
  EXPECT_EQ(lines[15], At(36, "  TOTAL PRIZES: 4,469", "         -  6's           -  5+B"));
  EXPECT_EQ(lines[19], At(36, "", "         -  2's           5  1+B"));
  EXPECT_EQ(lines[20], At(36, "", "     4,464  1's           -  0+B"));
  EXPECT_EQ(lines[21], "");
  EXPECT_EQ(lines[22], At(29, "", "TOTALS:     4,464                5"));
  EXPECT_EQ(lines[23], "");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u);
}

// A minimum of 0, or one above the pick size, falls back to pick size minus 3: 6 gives 3, 4 gives
// 1. Values in range are kept, so 4 stays 4 for pick 6.
TEST(MinimumPrize, UnsetOrOutOfRangeValuesBecomePickSizeLessThree) {
  EXPECT_EQ(MinimumPrizeInForce(6, 0), 3);
  EXPECT_EQ(MinimumPrizeInForce(6, 4), 4);
  EXPECT_EQ(MinimumPrizeInForce(6, 7), 3);
  EXPECT_EQ(MinimumPrizeInForce(4, 0), 1);
}

}  // namespace
}  // namespace wincheck
