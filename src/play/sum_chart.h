// The sum frequency chart of a played wheel: how often each ticket sum occurs, its scale on an
// 80x25 screen, and the statistics beside it (lowest, centre, average, median, highest,
// spread).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace play {

// At most 73 columns of sums and 19 rows of counts fit beside the labels.
inline constexpr int kMostChartColumns = 73;
inline constexpr int kMostChartRows = 19;

struct SumChart {
  int games = 0;
  int64_t total = 0;  // of all ticket sums
  int lowest = 0;
  int highest = 0;
  int most = 0;    // the largest count of one sum from lowest to highest
  int fewest = 0;  // the smallest, 0 when a sum in between does not occur
  int median = 0;
  int sums_per_column = 1;  // b
  int columns = 1;          // w
  int counts_per_row = 1;   // v
  int rows = 1;             // r
  // The bar of each column (index c - 1), in rows: the count of its sums div (v × b), plus 1
  // when the count is not 0. A bar taller than the rows is cut at the top row.
  std::vector<int> heights;
};

// The chart of `tickets` (pick_size numbers each).
SumChart ComputeSumChart(std::span<const uint8_t> tickets, int pick_size);

// The count label of chart row 1..rows (1 at the top), on the bars' scale from 0: each row
// stands for the counts up to its label.
int RowLabel(const SumChart& chart, int row);
// Whether the bar of column 1..columns reaches chart row 1..rows.
bool BarReaches(const SumChart& chart, int column, int row);
// The first sum of column 1..columns.
int ColumnSum(const SumChart& chart, int column);

// Centre of the sums of random tickets of k numbers from a game of 1..game_size.
int SumCentre(int pick_size, int game_size);

// The six lines of the statistics box.
std::array<std::string, 6> SumStatisticsLines(const SumChart& chart, int centre);

}  // namespace play
