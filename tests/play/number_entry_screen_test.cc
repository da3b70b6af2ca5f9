// The numbers entry screen as the player sees it: the grid for small and large wheels, typing,
// the finish keys, the fills with the pool size prompt, and the pairs and triads lists.
#include "play/number_entry_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "play/number_grid.h"
#include "play/play_seam.h"
#include "play_fixture.h"
#include "text/text_format.h"
#include "ui/fields.h"

namespace {

using play_testing::Consecutive;
using play_testing::FirstCombinations;
using play_testing::Id;
using play_testing::PlayScreenTest;

constexpr uint8_t E = play::kEmptyCell;

class NumberEntryTest : public PlayScreenTest {
 protected:
  bool Enter(const std::vector<platform::KeyCode>& keys) {
    script.AddKeys(keys);
    const bool finished = play::EnterNumbers();
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_TRUE(ui::StayInFullField());
    return finished;
  }

  // The label row of grid cells first..last as drawn from column 3: each label right-aligned
  // in 3, a blank (or "*" for a power cell), a blank.
  static std::string LabelRow(int first, int last, int power = 0) {
    std::string row;
    for (int i = first; i <= last; ++i) {
      row += text::RightAligned(play::PositionLabel(i), 3) + (i <= power ? "* " : "  ");
    }
    return row;
  }
};

TEST_F(NumberEntryTest, FortyTwoNumbersInTwelveColumnsWithFrequencies) {
  UseWheel(Id(6, 0, 42, 7, 3, 6), Consecutive(6, 42));
  SetNumbers({});
  EXPECT_FALSE(Enter({ui::kEscKey}));

  // Window rows 4-19: frame, the wheel line, the title on the divider.
  EXPECT_EQ(CharAtKey(0, 1, 4), 0xC9);
  EXPECT_EQ(CharAtKey(0, 80, 19), 0xBC);
  EXPECT_EQ(RowAtKey(0, 5, 3, 43), "63342 Win 3 with 6 Right, 42 Nrs in 7 Games");
  EXPECT_EQ(RowAtKey(0, 6, 27, 28), " Enter Your Best 42 Numbers ");
  // Four grid rows of three lines: labels, numbers, frequencies.
  EXPECT_EQ(RowAtKey(0, 7, 3, 60), LabelRow(1, 12));
  EXPECT_EQ(RowAtKey(0, 10, 3, 60), LabelRow(13, 24));
  EXPECT_EQ(RowAtKey(0, 16, 3, 30), LabelRow(37, 42));
  std::string frequencies;
  for (int i = 0; i < 12; ++i) frequencies += "   1x";
  EXPECT_EQ(RowAtKey(0, 9, 2, 60), frequencies);
  EXPECT_EQ(AttrAtKey(0, 3, 8), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(0, 62, 8), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(0, 63, 8), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(RowAtKey(0, 19, 25, 30), "╡ Numbers Entered:  00 of 42 ╞");
  EXPECT_EQ(RowAtKey(0, 25, 1, 68),
            "F1-Help  F2-Pairs  F3-Triads  F4-Clear  F5-Sort  F6-Fill   F10-Done ");
}

TEST_F(NumberEntryTest, HundredNumbersInFifteenColumnsWithoutFrequencies) {
  UseWheel(Id(7, 1, 100, 17, 4, 7), Consecutive(6, 99));
  SetNumbers({});
  EXPECT_FALSE(Enter({ui::kF2, ui::kEscKey, ui::kEscKey}));
  // The pairs list covers the grid's right columns, which come back when it closes.
  EXPECT_EQ(RowAtKey(1, 7, 65, 15), "     PAIRS     ");
  EXPECT_EQ(RowAtKey(1, 8, 65, 10), "   2  B  C");
  EXPECT_EQ(RowAtKey(2, 6, 3, 75), LabelRow(1, 15, 1));

  EXPECT_EQ(CharAtKey(0, 1, 3), 0xC9);
  EXPECT_EQ(CharAtKey(0, 80, 20), 0xBC);
  EXPECT_EQ(RowAtKey(0, 5, 5, 17), " * Power Numbers ");
  // Seven grid rows of two lines: labels on rows 6, 8, ... 18.
  EXPECT_EQ(RowAtKey(0, 6, 3, 75), LabelRow(1, 15, 1));
  EXPECT_EQ(RowAtKey(0, 8, 3, 75), LabelRow(16, 30));
  EXPECT_EQ(RowAtKey(0, 18, 3, 50), LabelRow(91, 100));
  EXPECT_EQ(RowAtKey(0, 19, 3, 5), "     ");  // numbers, not frequencies
  EXPECT_EQ(AttrAtKey(0, 3, 19), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(RowAtKey(0, 20, 25, 31), "╡ Numbers Entered:  00 of 100 ╞");
}

TEST_F(NumberEntryTest, AFullWheelOffersNoPairsOrTriads) {
  UseWheel(Id(6, 0, 8, 28, 6, 6), FirstCombinations(6, 8, 28));
  SetNumbers({});
  EXPECT_FALSE(Enter({ui::kF2, ui::kEscKey}));
  EXPECT_EQ(RowAtKey(0, 25, 1, 35), "F1-Help  F4-Clear  F5-Sort  F6-Fill");
  // Eight cells in one row of the fifteen-column grid; F2 is no key of this screen.
  EXPECT_EQ(RowAtKey(0, 7, 3, 40), LabelRow(1, 8));
  EXPECT_EQ(RowAtKey(1, 25, 1, 35), "F1-Help  F4-Clear  F5-Sort  F6-Fill");
}

TEST_F(NumberEntryTest, TypingMovesOnAndANumberLeavesTheCellItStoodIn) {
  UseWheel(Id(6, 0, 8, 2, 3, 6), {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}});
  SetNumbers({40, 41});
  const tickets::WheelRecord before = wincheck::CurrentWheelRecord();
  // clang-format off
  const std::vector<platform::KeyCode> keys = {
      '0', '5', '1', '2', '1', '9', '1', '2',  // 12 again, in cell 4
      ui::kF10, ui::kEnterKey,                 // not enough numbers
      ui::kPgDnKey, ui::kEnterKey,             // Enter on the last cell does nothing
      ui::kEscKey};
  // clang-format on
  EXPECT_FALSE(Enter(keys));

  // The record's numbers are offered first; typing replaces them.
  EXPECT_EQ(RowAtKey(0, 8, 3, 10), " 40   41  ");
  EXPECT_EQ(RowAtKey(8, 8, 3, 20), " 05        19   12  ");
  EXPECT_EQ(RowAtKey(8, 10, 44, 3), " 03");
  EXPECT_TRUE(ShownAtKey(9, "You have not entered enough numbers."));
  EXPECT_FALSE(ShownAtKey(10, "You have not entered enough numbers."));
  // PgDn put the field on cell 8; Enter there kept it on cell 8.
  EXPECT_EQ(script.FrameAtKey(12).cursor_col + 1, 39);
  EXPECT_EQ(script.FrameAtKey(12).cursor_row + 1, 8);
  EXPECT_EQ(wincheck::CurrentWheelRecord(), before);
}

TEST_F(NumberEntryTest, ClearingAFieldEmptiesItsCellAndTypedZeroIsANumber) {
  UseWheel(Id(4, 0, 4, 1, 4, 4), {{1, 2, 3, 4}});
  SetNumbers({7, 8, 9, 10});
  // clang-format off
  const std::vector<platform::KeyCode> keys = {
      ui::kCtrlY, ui::kRightKey,  // cell 1 cleared: empty
      '0', ui::kRightKey,         // cell 2: the number 0
      ui::kF10, ui::kEnterKey,    // cell 1 is missing
      ui::kPgUpKey, '3', '3',     // back to cell 1
      ui::kF10};
  // clang-format on
  EXPECT_TRUE(Enter(keys));
  // Cell 1 empty, cell 2 the number 0 (the field stands on cell 1 again).
  EXPECT_EQ(RowAtKey(7, 8, 8, 15), " 00   09   10  ");
  EXPECT_EQ(RecordNumbers(), (std::vector<uint8_t>{33, 0, 9, 10}));
  EXPECT_EQ(wincheck::CurrentWheelRecord().number(5), E);
}

TEST_F(NumberEntryTest, SequentialFillFromTheDefaultPoolGivesOneToN) {
  UseWheel(Id(6, 0, 8, 2, 3, 6), {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}});
  SetNumbers({});
  EXPECT_TRUE(Enter({ui::kF6, '2', ui::kEscKey, ui::kF10}));
  EXPECT_TRUE(ShownAtKey(1, "Fill Options"));
  EXPECT_TRUE(ShownAtKey(2, "Pool Size (8 to 99): "));
  EXPECT_EQ(RecordNumbers(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(play::PoolSize(), 99);
}

TEST_F(NumberEntryTest, PoolSizeIsAskedOnceWithTheLargerOfGameSizeAndN) {
  play::SetPlaySeam({.game_size = [](int pick) { return pick == 5 ? 39 : 0; }});
  UseWheel(Id(5, 0, 42, 9, 3, 5), Consecutive(5, 42));
  SetNumbers({});
  EXPECT_TRUE(Enter({ui::kF6, '2', ui::kEscKey, ui::kF4, ui::kPgUpKey, ui::kF6, '1', ui::kF10}));
  EXPECT_TRUE(ShownAtKey(2, "Pool Size (42 to 99): 42"));
  EXPECT_EQ(play::PoolSize(), 42);
  // The random fill after it asked nothing and drew every number of the pool once.
  std::vector<uint8_t> numbers = RecordNumbers();
  std::sort(numbers.begin(), numbers.end());
  std::vector<uint8_t> pool(42);
  for (int i = 0; i < 42; ++i) pool[static_cast<size_t>(i)] = static_cast<uint8_t>(i + 1);
  EXPECT_EQ(numbers, pool);
}

TEST_F(NumberEntryTest, AHundredNumberWheelIsFilledFromZeroToNinetyNine) {
  UseWheel(Id(7, 1, 100, 17, 4, 7), Consecutive(6, 99));
  SetNumbers({});
  EXPECT_TRUE(Enter({ui::kF6, '1', ui::kEnterKey, ui::kF10}));
  EXPECT_TRUE(ShownAtKey(2, "Pool Size (99 to 99): 99"));
  EXPECT_EQ(RowAtKey(3, 20, 25, 31), "╡ Numbers Entered: 100 of 100 ╞");
  std::vector<uint8_t> numbers = RecordNumbers();
  std::sort(numbers.begin(), numbers.end());
  std::vector<uint8_t> all(100);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
  EXPECT_EQ(numbers, all);
  EXPECT_EQ(play::PoolSize(), 99);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(NumberEntryTest, AFillThatRunsOutKeepsTheCellsAndBeeps) {
  // Seven numbers in, a pool of seven: no number is free for the sequential fill.
  UseWheel(Id(6, 0, 7, 2, 3, 6), Consecutive(6, 7));
  SetNumbers({7, 6, 5, 4, 3, 2, 1});
  play::SetPoolSize(7);
  EXPECT_TRUE(Enter({ui::kPgUpKey, ui::kF6, '2', ui::kF10}));
  EXPECT_EQ(RecordNumbers(), (std::vector<uint8_t>{7, 6, 5, 4, 3, 2, 1}));
  EXPECT_EQ(Beeps(), 1);
}

TEST_F(NumberEntryTest, PairsListIsKeptWithItsPlaceUntilTriadsAreAskedFor) {
  UseWheel(Id(6, 0, 9, 2, 3, 6), {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}});
  SetNumbers({});
  // clang-format off
  const std::vector<platform::KeyCode> keys = {
      ui::kF2, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kEscKey,  // bar to row 4
      ui::kF2, ui::kF3, ui::kEnterKey,                                 // again; then triads
      ui::kEscKey};
  // clang-format on
  EXPECT_FALSE(Enter(keys));
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  // The list stands in columns 64-80 from row 6, its lines from row 8.
  EXPECT_EQ(RowAtKey(1, 7, 65, 15), "     PAIRS     ");
  EXPECT_EQ(RowAtKey(1, 8, 65, 10), "   2  A  B");
  EXPECT_EQ(RowAtKey(1, 10, 65, 10), "   2  B  C");
  EXPECT_EQ(RowAtKey(1, 11, 65, 10), "   1  A  D");
  EXPECT_EQ(AttrAtKey(1, 65, 8), highlight);
  // Shown again at the row where it was left.
  EXPECT_EQ(AttrAtKey(6, 65, 11), highlight);
  EXPECT_EQ(AttrAtKey(6, 65, 8), ui::Colour(ui::kBoxColour));
  // Triads: a new list from its first row.
  EXPECT_EQ(RowAtKey(7, 7, 65, 15), "     TRIADS    ");
  EXPECT_EQ(RowAtKey(7, 8, 65, 13), "   2  A  B  C");
  EXPECT_EQ(AttrAtKey(7, 65, 8), highlight);
}

TEST_F(NumberEntryTest, TooManyTriadsAreReportedAsNotCounted) {
  // Every triad of 36 positions once: 7,140 triads for a table of 6,551.
  UseWheel(Id(3, 0, 36, 7140, 2, 3), FirstCombinations(3, 36, 7140));
  SetNumbers({});
  EXPECT_FALSE(Enter({ui::kF3, ui::kEnterKey, ui::kEscKey, ui::kEscKey}));
  // The list's thirteen rows (7-19) hold the warning from its row 7.
  EXPECT_EQ(RowAtKey(1, 12, 65, 15), "   6551 TRIADS ");
  EXPECT_EQ(RowAtKey(1, 13, 65, 15), "   WARNING!!!  ");
  EXPECT_EQ(RowAtKey(1, 16, 65, 15), "   589 triads  ");
  EXPECT_EQ(RowAtKey(1, 17, 65, 15), "  Not Counted. ");
  EXPECT_EQ(RowAtKey(1, 19, 65, 15), "  Press a key. ");
  EXPECT_EQ(RowAtKey(2, 8, 65, 13), "   1  A  B  C");
}

}  // namespace
