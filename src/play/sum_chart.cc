#include "play/sum_chart.h"

#include <algorithm>

#include "text/text_format.h"

namespace play {

namespace {

constexpr int kLargestByte = 255;

std::string Number(int value, int width) {
  return text::FormatNumber(value, static_cast<uint16_t>(width | text::kNoThousands));
}

// total / games with one decimal, rounded half up; "0.0" without games.
std::string Average(int64_t total, int games) {
  if (games <= 0) return "0.0";
  const int64_t tenths = (total * 20 + games) / (2 * static_cast<int64_t>(games));
  return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

}  // namespace

SumChart ComputeSumChart(std::span<const uint8_t> tickets, int pick_size) {
  SumChart chart;
  chart.heights.assign(1, 0);
  if (pick_size < 1) return chart;
  const size_t k = static_cast<size_t>(pick_size);
  chart.games = static_cast<int>(tickets.size() / k);
  if (chart.games == 0) return chart;

  // A ticket of empty slots (255) must not reach past the counts.
  std::vector<int> counts(static_cast<size_t>(pick_size * kLargestByte + 1), 0);
  for (size_t at = 0; at + k <= tickets.size(); at += k) {
    int sum = 0;
    for (size_t j = 0; j < k; ++j) sum += tickets[at + j];
    ++counts[static_cast<size_t>(sum)];
    chart.total += sum;
  }
  const auto count = [&counts](int sum) { return counts[static_cast<size_t>(sum)]; };
  while (count(chart.lowest) == 0) ++chart.lowest;
  chart.highest = static_cast<int>(counts.size()) - 1;
  while (count(chart.highest) == 0) --chart.highest;

  chart.most = count(chart.lowest);
  chart.fewest = chart.most;
  for (int sum = chart.lowest; sum <= chart.highest; ++sum) {
    chart.most = std::max(chart.most, count(sum));
    chart.fewest = std::min(chart.fewest, count(sum));
  }

  // The first sum that half of the tickets (G div 2, and at least the one ticket of a
  // one-game wheel) reach.
  const int half = std::max(chart.games / 2, 1);
  int reached = 0;
  chart.median = chart.lowest - 1;
  while (reached < half) reached += count(++chart.median);

  const int sums = chart.highest - chart.lowest + 1;
  for (chart.sums_per_column = 1;; ++chart.sums_per_column) {
    chart.columns = sums / chart.sums_per_column + 1;
    if (chart.columns <= kMostChartColumns) break;
  }
  const int counts_range = chart.most - chart.fewest + 1;
  for (chart.counts_per_row = 1;; ++chart.counts_per_row) {
    chart.rows = counts_range / chart.counts_per_row + 1;
    if (chart.rows <= kMostChartRows) break;
  }

  // A column of count c stands c div (v × b) + 1 rows high: sums that occur equally often
  // give bars of equal height, whatever the smallest count.
  const int b = chart.sums_per_column;
  const int per_row = chart.counts_per_row * b;
  chart.heights.assign(static_cast<size_t>(chart.columns), 0);
  for (int c = 1; c <= chart.columns; ++c) {
    const int first = ColumnSum(chart, c);
    int column_count = 0;
    for (int sum = first; sum < first + b && sum <= chart.highest; ++sum) {
      column_count += count(sum);
    }
    chart.heights[static_cast<size_t>(c - 1)] = column_count > 0 ? column_count / per_row + 1 : 0;
  }
  return chart;
}

int RowLabel(const SumChart& chart, int row) {
  return (chart.rows - row + 1) * chart.counts_per_row * chart.sums_per_column;
}

bool BarReaches(const SumChart& chart, int column, int row) {
  if (column < 1 || column > static_cast<int>(chart.heights.size())) return false;
  // With one count per row the bottom row stands for a count of 1, not for up to 1.
  const int exact = chart.counts_per_row * chart.sums_per_column == 1 ? 1 : 0;
  return chart.rows - row + exact < chart.heights[static_cast<size_t>(column - 1)];
}

int ColumnSum(const SumChart& chart, int column) {
  return chart.lowest + (column - 1) * chart.sums_per_column;
}

int SumCentre(int pick_size, int game_size) { return (pick_size * (game_size + 1)) / 2; }

std::array<std::string, 6> SumStatisticsLines(const SumChart& chart, int centre) {
  const int below = chart.lowest - centre;
  const int above = chart.highest - centre;
  return {" Lowest:" + Number(chart.lowest, 4) + " (" + std::to_string(below) + ")",
          " CENTER:" + Number(centre, 4),
          "Average:" + text::RightAligned(Average(chart.total, chart.games), 6),
          " Median:" + Number(chart.median, 4),
          "Highest:" + Number(chart.highest, 4) + " (" + (above >= 0 ? "+" : "") +
              std::to_string(above) + ")",
          " Spread:" + Number(chart.highest - chart.lowest + 1, 4)};
}

}  // namespace play
