/*
 * Edits a NumberGrid, a full copy of the wheel record whose cells 1..N the player fills.
 * LoadNumberGrid blanks all 100 cells and packs the record's distinct numbers from cell 1, and the
 * edits then change that copy in place. Each edit keeps a number in at most one of cells 1..N, and
 * the fills check this with a 256-bit set of the numbers already placed. Only the load, the clear
 * and the fills write the stored number count.
 */
#include "play/number_grid.h"

#include <algorithm>
#include <bitset>
#include <vector>

#include "platform/clock.h"

namespace play {

namespace {

using NumberSet = std::bitset<256>;

// Bit v is set when some cell 1..N holds v; 256 bits cover any byte value, so no test can go out
// of range.
NumberSet NumbersOnGrid(const NumberGrid& grid) {
  NumberSet set;
  for (int p = 1; p <= grid.numbers_used; ++p) {
    if (Cell(grid, p) != kEmptyCell) set.set(Cell(grid, p));
  }
  return set;
}

void SetCell(NumberGrid& grid, int cell, uint8_t number) { grid.copy.set_number(cell, number); }

}  // namespace

std::string PositionLabel(int position) {
  // Position 28 gives group 2 and letter 1, so "bb"; position 0, or 105 and above, falls to "?".
  const int group = (position + 25) / 26;
  const char letter = static_cast<char>(position - 26 * (group - 1) - 1);
  switch (group) {
    case 1:
      return {static_cast<char>('A' + letter)};
    case 2:
      return {static_cast<char>('a' + letter), static_cast<char>('a' + letter)};
    case 3:
      return {static_cast<char>('A' + letter), static_cast<char>('A' + letter)};
    case 4:
      return {static_cast<char>('a' + letter), static_cast<char>('A' + letter)};
    default:
      return "?";
  }
}

PositionFrequency CountPositionFrequency(std::span<const uint8_t> games) {
  PositionFrequency frequency;
  for (uint8_t position : games) {
    // Position 0 and bytes above 100 are not counted.
    if (position != 0 && position < frequency.counts.size()) ++frequency.counts[position];
  }
  for (size_t p = 1; p < frequency.counts.size(); ++p) {
    frequency.largest = std::max<int>(frequency.largest, frequency.counts[p]);
  }
  return frequency;
}

NumberGrid LoadNumberGrid(const tickets::WheelRecord& record, int numbers_used, int power_numbers) {
  NumberGrid grid;
  grid.copy = record;
  grid.numbers_used = std::clamp(numbers_used, 0, tickets::kMaxNumberCount);
  grid.power_numbers = std::clamp(power_numbers, 0, grid.numbers_used);
  // The copy is blanked before the loop, so the loop reads its numbers from `record` and not from
  // the copy.
  for (int p = 1; p <= tickets::kMaxNumberCount; ++p) SetCell(grid, p, kEmptyCell);
  NumberSet taken;
  int filled = 0;
  const int count = std::min(record.number_count(), tickets::kMaxNumberCount);
  // With N = 3, the numbers 7, empty, 7, 12, 30 give cells 7, 12, 30 and a count of 3.
  for (int i = 1; i <= count && filled < grid.numbers_used; ++i) {
    const uint8_t number = record.number(i);
    if (number == kEmptyCell || taken.test(number)) continue;
    taken.set(number);
    SetCell(grid, ++filled, number);
  }
  grid.copy.set_number_count(filled);
  return grid;
}

uint8_t Cell(const NumberGrid& grid, int cell) { return grid.copy.number(cell); }

int EnteredCount(const NumberGrid& grid) {
  int count = 0;
  for (int p = 1; p <= grid.numbers_used; ++p) count += Cell(grid, p) != kEmptyCell;
  return count;
}

void ApplyEditedValue(NumberGrid& grid, int cell, uint8_t value, uint8_t initial, int typed) {
  // With nothing typed, an unchanged field keeps the cell as it is and a 0 means the field was
  // cleared; a typed 0 is kept as the number 0.
  if (typed == 0) {
    if (value == initial) {
      value = Cell(grid, cell);
    } else if (value == 0) {
      value = kEmptyCell;  // the field was cleared
    }
  }
  if (value == Cell(grid, cell)) return;
  // With 12 in cell 5, entering 12 in cell 3 empties cell 5 before cell 3 takes it.
  if (value != kEmptyCell) {
    for (int p = 1; p <= grid.numbers_used; ++p) {
      if (Cell(grid, p) == value) SetCell(grid, p, kEmptyCell);
    }
  }
  SetCell(grid, cell, value);
}

void ClearGrid(NumberGrid& grid) {
  for (int p = 1; p <= grid.numbers_used; ++p) SetCell(grid, p, kEmptyCell);
  grid.copy.set_number_count(0);
}

void SortGrid(NumberGrid& grid) {
  std::vector<uint8_t> numbers;
  // With P = 1, cells 9, empty, 4, 2 become 9, 2, 4, empty; the stored number count is not
  // changed.
  for (int p = grid.power_numbers + 1; p <= grid.numbers_used; ++p) {
    if (Cell(grid, p) != kEmptyCell) numbers.push_back(Cell(grid, p));
    SetCell(grid, p, kEmptyCell);
  }
  std::sort(numbers.begin(), numbers.end());
  int p = grid.power_numbers;
  for (uint8_t number : numbers) SetCell(grid, ++p, number);
}

int RandomFill(NumberGrid& grid, int cursor, int pool_size, int lowest) {
  NumberSet on_grid = NumbersOnGrid(grid);
  const int range = pool_size - lowest + 1;
  int unfilled = 0;
  for (int p = std::max(cursor, 1); p <= grid.numbers_used; ++p) {
    if (Cell(grid, p) != kEmptyCell) continue;
    int r = platform::RandomBelow(pool_size) + lowest;
    // At most one round through the pool.
    for (int tries = 1; on_grid.test(static_cast<size_t>(r)) && tries < range; ++tries) {
      if (++r > pool_size) r = lowest;
    }
    // Still taken after a full round: in a pool 1..5 with 1..5 all placed, the cell stays empty
    // and is counted.
    if (on_grid.test(static_cast<size_t>(r))) {
      ++unfilled;
      continue;
    }
    on_grid.set(static_cast<size_t>(r));
    SetCell(grid, p, static_cast<uint8_t>(r));
  }
  // The count becomes N even when some cells were left empty.
  grid.copy.set_number_count(grid.numbers_used);
  return unfilled;
}

int SequentialFill(NumberGrid& grid, int cursor, int pool_size, int lowest) {
  cursor = std::max(cursor, 1);
  // The cells about to be overwritten still count as used, so none of them gets back a number it
  // held.
  NumberSet used = NumbersOnGrid(grid);
  const int range = pool_size - lowest + 1;
  int r = 0;
  // When the cell before is empty, or the cursor is at cell 1, the walk starts from 0.
  if (cursor > 1 && Cell(grid, cursor - 1) != kEmptyCell) r = Cell(grid, cursor - 1);
  int unfilled = 0;
  for (int p = cursor; p <= grid.numbers_used; ++p) {
    bool found = false;
    // Pool 1..10, 4 before the cursor and 5, 7 on the grid: the cells get 6, 8, 9, 10, then the
    // walk wraps to 1.
    for (int step = 0; step < range && !found; ++step) {
      if (++r > pool_size) r = lowest;
      found = !used.test(static_cast<size_t>(r));
    }
    if (!found) {
      ++unfilled;
      continue;
    }
    used.set(static_cast<size_t>(r));
    SetCell(grid, p, static_cast<uint8_t>(r));
  }
  grid.copy.set_number_count(grid.numbers_used);
  return unfilled;
}

}  // namespace play
