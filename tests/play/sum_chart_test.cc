// The sum chart: its scale, the median, the bars against the row labels, and the statistics
// box.
#include "play/sum_chart.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Pick-3 tickets with these sums (any sum up to 297).
Bytes TicketsWithSums(const std::vector<int>& sums) {
  Bytes tickets;
  for (int sum : sums) {
    const int third = sum / 3;
    tickets.insert(tickets.end(), {static_cast<uint8_t>(third), static_cast<uint8_t>(third),
                                   static_cast<uint8_t>(sum - 2 * third)});
  }
  return tickets;
}

std::vector<int> Repeated(int sum, int times) {
  return std::vector<int>(static_cast<size_t>(times), sum);
}

std::vector<int> Joined(std::vector<std::vector<int>> parts) {
  std::vector<int> all;
  for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

TEST(SumChart, ScaleFitsTheScreen) {
  const struct {
    std::vector<int> sums;
    int b, w, v, r;
  } cases[] = {
      // Sums 21 to 279: 259 sums in 65 columns of 4.
      {{21, 100, 279}, 4, 65, 1, 3},
      // Counts from 0 (sum 31 missing) to 40: 14 rows of 3.
      {Joined({Repeated(30, 40), {32}}), 1, 4, 3, 14},
      // 72 sums take 73 columns of one sum; 18 counts 19 rows of one.
      {Joined({{10}, Repeated(81, 17)}), 1, 73, 1, 19},
      {{10, 82}, 2, 37, 1, 3},
  };
  for (const auto& c : cases) {
    const play::SumChart chart = play::ComputeSumChart(TicketsWithSums(c.sums), 3);
    EXPECT_EQ(chart.sums_per_column, c.b) << c.sums.size();
    EXPECT_EQ(chart.columns, c.w) << c.sums.size();
    EXPECT_EQ(chart.counts_per_row, c.v) << c.sums.size();
    EXPECT_EQ(chart.rows, c.r) << c.sums.size();
  }
}

TEST(SumChart, MedianIsTheFirstSumHalfTheTicketsReach) {
  const struct {
    std::vector<int> sums;
    int median;
  } cases[] = {
      {{10, 20, 30}, 10},
      {{30, 10, 20, 40}, 20},
      {{10, 10, 10, 50}, 10},
      {{77}, 77},  // one game: its own sum
  };
  for (const auto& c : cases) {
    EXPECT_EQ(play::ComputeSumChart(TicketsWithSums(c.sums), 3).median, c.median) << c.sums.size();
  }
}

TEST(SumChart, BarsReachTheRowsTheirLabelsName) {
  // With one count per row a bar reaches a row exactly when its sum occurs at least as often
  // as the row's label says, whether every sum in the range occurs or not (bars taller than
  // the chart reach every row).
  std::mt19937 random(12);
  for (int round = 0; round < 40; ++round) {
    std::vector<int> counts(5 + random() % 10);
    const int floor = round % 2 == 0 ? 0 : 1 + static_cast<int>(random() % 4);
    for (int& count : counts) count = floor + static_cast<int>(random() % 12);
    counts.front() = std::max(counts.front(), 1);
    counts.back() = std::max(counts.back(), 1);
    std::vector<int> sums;
    for (size_t i = 0; i < counts.size(); ++i) {
      const auto more = Repeated(60 + static_cast<int>(i), counts[i]);
      sums.insert(sums.end(), more.begin(), more.end());
    }
    const play::SumChart chart = play::ComputeSumChart(TicketsWithSums(sums), 3);
    ASSERT_EQ(chart.sums_per_column * chart.counts_per_row, 1);
    for (int c = 1; c <= static_cast<int>(counts.size()); ++c) {
      for (int p = 1; p <= chart.rows; ++p) {
        EXPECT_EQ(play::BarReaches(chart, c, p),
                  counts[static_cast<size_t>(c - 1)] >= play::RowLabel(chart, p))
            << "round " << round << " column " << c << " row " << p;
      }
    }
    // When some sum in the range does not occur, the tallest bar fits under the top row.
    if (chart.fewest == 0) {
      EXPECT_GE(play::RowLabel(chart, 1), chart.most) << round;
    }
  }
}

TEST(SumChart, EqualCountsGiveEqualVisibleBars) {
  // One game: its sum once, one bar one row high in a chart of two rows labelled 2 and 1.
  const play::SumChart one = play::ComputeSumChart(TicketsWithSums({77}), 3);
  ASSERT_EQ(one.rows, 2);
  EXPECT_EQ(one.heights, (std::vector<int>{2, 0}));
  EXPECT_EQ(play::RowLabel(one, 1), 2);
  EXPECT_EQ(play::RowLabel(one, 2), 1);
  EXPECT_TRUE(play::BarReaches(one, 1, 2));
  EXPECT_FALSE(play::BarReaches(one, 1, 1));

  // Sums 10 to 12 twice each: three bars as high as the chart.
  const play::SumChart twice = play::ComputeSumChart(
      TicketsWithSums(Joined({Repeated(10, 2), Repeated(11, 2), Repeated(12, 2)})), 3);
  ASSERT_EQ(twice.fewest, 2);
  ASSERT_EQ(twice.rows, 2);
  for (int c = 1; c <= 3; ++c) {
    EXPECT_TRUE(play::BarReaches(twice, c, 1)) << c;
    EXPECT_TRUE(play::BarReaches(twice, c, 2)) << c;
  }
  EXPECT_FALSE(play::BarReaches(twice, 4, 2));

  // Sums 10 to 14 occurring 3, 4, 5, 4 and 3 times: four rows labelled 4 down to 1, which the
  // bars of counts 3 to 5 fill up to their height and beyond (cut at the top row).
  const play::SumChart chart = play::ComputeSumChart(
      TicketsWithSums(Joined(
          {Repeated(10, 3), Repeated(11, 4), Repeated(12, 5), Repeated(13, 4), Repeated(14, 3)})),
      3);
  ASSERT_EQ(chart.rows, 4);
  EXPECT_EQ(play::RowLabel(chart, 1), 4);
  EXPECT_EQ(play::RowLabel(chart, 4), 1);
  EXPECT_EQ(chart.heights, (std::vector<int>{4, 5, 6, 5, 4, 0}));
  EXPECT_FALSE(play::BarReaches(chart, 1, 1));
  EXPECT_TRUE(play::BarReaches(chart, 1, 2));
  EXPECT_TRUE(play::BarReaches(chart, 2, 1));
}

TEST(SumChart, WideColumnsAddUpTheirSums) {
  // 200 sums from 50 in columns of 3: sums 50, 51 and 52 make the first column's 3 + 0 + 4.
  const play::SumChart chart = play::ComputeSumChart(
      TicketsWithSums(Joined({Repeated(50, 3), Repeated(52, 4), Repeated(100, 40), {249}})), 3);
  ASSERT_EQ(chart.sums_per_column, 3);
  ASSERT_EQ(chart.counts_per_row, 3);
  EXPECT_EQ(chart.heights[0], 7 / 9 + 1);
  EXPECT_EQ(chart.heights[16], 40 / 9 + 1);  // sums 98-100
  EXPECT_EQ(chart.heights[1], 0);
  EXPECT_EQ(play::ColumnSum(chart, 17), 98);
  EXPECT_EQ(play::RowLabel(chart, 1), chart.rows * 9);
}

TEST(SumChart, StatisticsBox) {
  EXPECT_EQ(play::SumCentre(6, 49), 150);
  EXPECT_EQ(play::SumCentre(5, 39), 100);
  const auto lines = play::SumStatisticsLines(
      play::ComputeSumChart(TicketsWithSums({90, 210, 151}), 3), play::SumCentre(6, 49));
  EXPECT_EQ(lines[0], " Lowest:  90 (-60)");
  EXPECT_EQ(lines[1], " CENTER: 150");
  EXPECT_EQ(lines[2], "Average: 150.3");
  EXPECT_EQ(lines[3], " Median:  90");
  EXPECT_EQ(lines[4], "Highest: 210 (+60)");
  EXPECT_EQ(lines[5], " Spread: 121");

  // Both ends above the centre; the average rounded half up.
  const auto above = play::SumStatisticsLines(
      play::ComputeSumChart(TicketsWithSums({160, 160, 160, 161}), 3), 150);
  EXPECT_EQ(above[0], " Lowest: 160 (10)");
  EXPECT_EQ(above[2], "Average: 160.3");
  const auto at =
      play::SumStatisticsLines(play::ComputeSumChart(TicketsWithSums({140, 150}), 3), 150);
  EXPECT_EQ(at[4], "Highest: 150 (+0)");
  EXPECT_EQ(at[2], "Average: 145.0");
}

}  // namespace
