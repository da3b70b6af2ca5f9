// The logic of the numbers entry: position labels and frequencies, and the working copy of
// the current wheel record on which the player types, clears, sorts and fills numbers.
// Cell p (1..N) holds a number 0..99 or kEmptyCell; cells N+1..100 stay empty.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "tickets/wheel_record.h"

namespace play {

constexpr uint8_t kEmptyCell = 255;

// Positions are shown by letters: A..Z, aa..zz, AA..ZZ, then aA..zZ (up to 104).
std::string PositionLabel(int position);

// For each position 1..100 the games that contain it, and the largest of these counts.
struct PositionFrequency {
  std::array<uint16_t, tickets::kMaxNumberCount + 1> counts{};  // indexed by position; [0] unused
  int largest = 0;
};
PositionFrequency CountPositionFrequency(std::span<const uint8_t> games);

struct NumberGrid {
  tickets::WheelRecord copy;  // the whole record; its number count is set only now and then
  int numbers_used = 0;       // N
  int power_numbers = 0;      // P: cells 1..P hold the power numbers
};

// The working copy of `record`: its numbers packed from cell 1 with empty markers and repeated
// numbers dropped; the copy's number count is the count of cells so filled.
NumberGrid LoadNumberGrid(const tickets::WheelRecord& record, int numbers_used, int power_numbers);

uint8_t Cell(const NumberGrid& grid, int cell);
int EnteredCount(const NumberGrid& grid);

// What the number field gave back for `cell`: the value, the value it started with, and how
// many characters were typed into it. A field cleared without typing empties the cell; a
// number that stands in another cell leaves that cell.
void ApplyEditedValue(NumberGrid& grid, int cell, uint8_t value, uint8_t initial, int typed);

void ClearGrid(NumberGrid& grid);
// The ordinary cells (after the power cells) packed to the front and sorted ascending; the
// power cells keep their numbers.
void SortGrid(NumberGrid& grid);

// The fills draw from lowest..pool_size. Each returns the count of cells it could not fill
// because no number of the pool was free; those cells are left as they were.
//
// Fills the empty cells from `cursor` to N with numbers drawn at random, none of them already
// on the grid.
int RandomFill(NumberGrid& grid, int cursor, int pool_size, int lowest);
// Overwrites the cells from `cursor` to N with the next numbers of the pool that are not on the
// grid (counting what the cells held), starting after the number in the cell before the
// cursor and wrapping from pool_size to `lowest`.
int SequentialFill(NumberGrid& grid, int cursor, int pool_size, int lowest);

}  // namespace play
