// The numbers entry's logic: position labels and frequencies, the working copy, typing into a
// cell, clearing, sorting and the two fills.
#include "play/number_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <vector>

#include "platform/clock.h"

namespace play {
namespace {

// E marks an empty cell. It differs from 0, which these tests keep as a real number.
constexpr uint8_t E = kEmptyCell;

// A grid of N cells holding `cells` from cell 1 (the rest empty), P power cells.
NumberGrid GridOf(int numbers_used, const std::vector<uint8_t>& cells, int power_numbers = 0) {
  // Starts from an empty record, then sets the copy's cells directly, numbered from 1.
  NumberGrid grid = LoadNumberGrid({}, numbers_used, power_numbers);
  for (size_t i = 0; i < cells.size(); ++i) grid.copy.set_number(static_cast<int>(i + 1), cells[i]);
  return grid;
}

std::vector<uint8_t> Cells(const NumberGrid& grid) {
  std::vector<uint8_t> cells;
  for (int p = 1; p <= grid.numbers_used; ++p) cells.push_back(Cell(grid, p));
  return cells;
}

// Four alphabets of 26: A-Z for 1-26, aa-zz for 27-52, AA-ZZ for 53-78, then a lower and an upper
// letter from 79. For example 100 is 22 past 78, so it is v and V.
TEST(PositionLabel, FourAlphabetsOfTwentySix) {
  const std::pair<int, const char*> cases[] = {
      {1, "A"},   {26, "Z"},  {27, "aa"},  {52, "zz"},  {53, "AA"},
      {78, "ZZ"}, {79, "aA"}, {100, "vV"}, {104, "zZ"},
  };
  for (const auto& [position, label] : cases) EXPECT_EQ(PositionLabel(position), label) << position;
}

TEST(PositionFrequency, CountsGamesPerPositionAndTheLargest) {
  // Zero bytes are a buffer's unused tail, not a position.
  const std::vector<uint8_t> games = {1, 2, 3, 1, 2, 4, 1, 5, 6, 0, 0, 0};
  // counts is indexed by position; largest is 3 because position 1 appears three times.
  const PositionFrequency frequency = CountPositionFrequency(games);
  EXPECT_EQ(frequency.counts[1], 3);
  EXPECT_EQ(frequency.counts[2], 2);
  EXPECT_EQ(frequency.counts[6], 1);
  EXPECT_EQ(frequency.counts[7], 0);
  EXPECT_EQ(frequency.largest, 3);
}

TEST(WorkingCopy, PacksTheRecordsNumbersDroppingRepeatsAndEmptyMarkers) {
  tickets::WheelRecord record;
  record.set_reference("Kept");
  record.set_number_count(4);
  const uint8_t numbers[] = {8, 8, 255, 3};
  for (int p = 1; p <= 4; ++p) record.set_number(p, numbers[p - 1]);
  record.set_number(5, 77);  // beyond the count: not a number of the wheel

  // The repeated 8 and the 255 are dropped, so number_count is 2. The number(100) check shows the
  // slots up to 100 are empty, and the reference passes through unchanged.
  const NumberGrid grid = LoadNumberGrid(record, 6, 0);
  EXPECT_EQ(Cells(grid), (std::vector<uint8_t>{8, 3, E, E, E, E}));
  EXPECT_EQ(grid.copy.number_count(), 2);
  EXPECT_EQ(grid.copy.number(100), E);
  EXPECT_EQ(grid.copy.reference(), "Kept");
  EXPECT_EQ(EnteredCount(grid), 2);
}

TEST(EditedValue, TypedClearedAndUntouchedFields) {
  // typed counts the keys typed into the field. With value 0 it tells the number 0 (typed) from a
  // cleared field (not typed); initial is what the cell held before the edit.
  struct Case {
    const char* what;
    std::vector<uint8_t> before;
    int cell;
    uint8_t value, initial;
    int typed;
    std::vector<uint8_t> after;
  } cases[] = {
      {"a number standing elsewhere leaves that cell", {17, 5, E}, 3, 17, 0, 2, {E, 5, 17}},
      {"overwriting keeps the count", {17, 5, E}, 1, 30, 17, 2, {30, 5, E}},
      {"cleared without typing empties the cell", {17, 5, E}, 2, 0, 5, 0, {17, E, E}},
      {"typed 0 is the number 0", {17, 5, E}, 3, 0, 0, 1, {17, 5, 0}},
      {"left untouched, an empty cell stays empty", {17, 5, E}, 3, 0, 0, 0, {17, 5, E}},
      {"left untouched, a 0 stays 0", {0, 5, E}, 1, 0, 0, 0, {0, 5, E}},
  };
  for (const auto& c : cases) {
    NumberGrid grid = GridOf(3, c.before);
    ApplyEditedValue(grid, c.cell, c.value, c.initial, c.typed);
    EXPECT_EQ(Cells(grid), c.after) << c.what;
  }
}

TEST(SortGrid, PowerCellsStayAndTheOthersArePackedInOrder) {
  // Cell 1 is the power cell and keeps its 7. 30, E, 2 and 15 become 2, 15, 30 with the empty cell
  // last.
  NumberGrid grid = GridOf(5, {7, 30, E, 2, 15}, 1);
  SortGrid(grid);
  EXPECT_EQ(Cells(grid), (std::vector<uint8_t>{7, 2, 15, 30, E}));

  NumberGrid plain = GridOf(4, {E, 9, 4, E});
  SortGrid(plain);
  EXPECT_EQ(Cells(plain), (std::vector<uint8_t>{4, 9, E, E}));
}

TEST(ClearGrid, EmptiesEveryCell) {
  NumberGrid grid = GridOf(3, {1, 2, 3});
  ClearGrid(grid);
  EXPECT_EQ(Cells(grid), (std::vector<uint8_t>{E, E, E}));
  EXPECT_EQ(grid.copy.number_count(), 0);
}

TEST(SequentialFill, RunsOnFromTheCellBeforeTheCursor) {
  NumberGrid empty = GridOf(6, {});
  // The arguments are grid, cursor cell, highest pool number and lowest number. The result counts
  // the cells left unfilled, here 0.
  EXPECT_EQ(SequentialFill(empty, 1, 49, 1), 0);
  EXPECT_EQ(Cells(empty), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(empty.copy.number_count(), 6);

  NumberGrid started = GridOf(6, {10, 20});
  // The cursor is on cell 3, so the run goes on from cell 2's 20: 21 to 24.
  SequentialFill(started, 3, 49, 1);
  EXPECT_EQ(Cells(started), (std::vector<uint8_t>{10, 20, 21, 22, 23, 24}));

  // The numbers of the cells it overwrites are not taken again, and it wraps to 1.
  NumberGrid wrapping = GridOf(4, {48, 49, 1, 3});
  // From 49 the run wraps to 1, which is on the grid, so cell 3 gets 2. Then 3 is on the grid, so
  // cell 4 gets 4.
  SequentialFill(wrapping, 3, 49, 1);
  EXPECT_EQ(Cells(wrapping), (std::vector<uint8_t>{48, 49, 2, 4}));
}

TEST(Fills, CellsThatNoFreeNumberIsLeftForStayAsTheyWere) {
  // Six cells, a pool of six: from cell 4 only 4 and 6 are free, so the last cell stays empty.
  NumberGrid grid = GridOf(6, {1, 2, 3, 5, E, E});
  // The result 1 is the one cell left empty.
  EXPECT_EQ(SequentialFill(grid, 4, 6, 1), 1);
  EXPECT_EQ(Cells(grid), (std::vector<uint8_t>{1, 2, 3, 4, 6, E}));

  // A full grid whose numbers are the whole pool: nothing is free, nothing is lost.
  NumberGrid full = GridOf(3, {1, 2, 3});
  // All three cells are counted as unfilled, yet each keeps its number.
  EXPECT_EQ(SequentialFill(full, 1, 3, 1), 3);
  EXPECT_EQ(Cells(full), (std::vector<uint8_t>{1, 2, 3}));

  NumberGrid random = GridOf(5, {1, E, 3, E, E});
  // The pool is 1 to 4 and holds only 2 and 4 free, for three empty cells. One cell stays empty,
  // hence 1.
  EXPECT_EQ(RandomFill(random, 1, 4, 1), 1);
  const std::vector<uint8_t> cells = Cells(random);
  EXPECT_EQ(std::set<uint8_t>(cells.begin(), cells.end()), (std::set<uint8_t>{1, 2, 3, 4, E}));
}

TEST(Fills, AHundredCellsFromZeroToNinetyNineTakeEveryNumberOnce) {
  // A fixed seed makes the draws repeatable; ResetClock afterwards keeps it from reaching other
  // tests.
  platform::SetFixedRandomSeed(5);
  std::vector<uint8_t> all(100);
  for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<uint8_t>(i);
  NumberGrid random = GridOf(100, {});
  // Lowest 0 and highest 99 make exactly 100 numbers, one for each cell.
  EXPECT_EQ(RandomFill(random, 1, 99, 0), 0);
  std::vector<uint8_t> cells = Cells(random);
  std::sort(cells.begin(), cells.end());
  EXPECT_EQ(cells, all);
  platform::ResetClock();

  // In sequence: 1 to 99, then 0.
  NumberGrid in_sequence = GridOf(100, {});
  EXPECT_EQ(SequentialFill(in_sequence, 1, 99, 0), 0);
  EXPECT_EQ(Cell(in_sequence, 1), 1);
  EXPECT_EQ(Cell(in_sequence, 99), 99);
  // The run reaches 99 in cell 99, then wraps to the lowest number, 0.
  EXPECT_EQ(Cell(in_sequence, 100), 0);
}

TEST(RandomFill, FillsOnlyEmptyCellsWithNumbersNotOnTheGrid) {
  platform::SetFixedRandomSeed(7);
  for (int round = 0; round < 200; ++round) {
    // From cell 5 the pool is 1 to 12 without the 4 and 8 already placed, which leaves ten free
    // numbers for the five empty cells. The 15, 16 and 23 lie outside the pool, so they are left
    // out of the range check.
    NumberGrid grid = GridOf(10, {4, 8, 15, 16, E, 23, E, E, E, E});
    RandomFill(grid, 5, 12, 1);
    const std::vector<uint8_t> cells = Cells(grid);
    EXPECT_EQ(cells[5], 23);
    const std::set<uint8_t> distinct(cells.begin(), cells.end());
    ASSERT_EQ(distinct.size(), 10u) << "round " << round;
    for (uint8_t number : cells) {
      if (number != 23 && number != 15 && number != 16) {
        EXPECT_GE(number, 1);
        EXPECT_LE(number, 12);
      }
    }
  }
  platform::ResetClock();
}

TEST(RandomFill, FromZeroTheRangeStartsAtZeroAndCellsBeforeTheCursorStayEmpty) {
  platform::SetFixedRandomSeed(3);
  NumberGrid grid = GridOf(5, {});
  // Cursor 2 with a pool of 0 to 4: cells 2 to 5 get four different numbers from those five, and
  // cell 1 is left empty.
  RandomFill(grid, 2, 4, 0);
  const std::vector<uint8_t> cells = Cells(grid);
  EXPECT_EQ(cells[0], E);
  EXPECT_EQ(std::set<uint8_t>(cells.begin() + 1, cells.end()).size(), 4u);
  for (size_t i = 1; i < cells.size(); ++i) EXPECT_LE(cells[i], 4);
  platform::ResetClock();
}

}  // namespace
}  // namespace play
