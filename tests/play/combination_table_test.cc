// Pair and triad counting in the fixed work area: the order of the list, the power positions
// left out, and the table that runs full.
#include "play/combination_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/number_grid.h"

namespace play {
namespace {

// The list as its rows read: frequency, then the labels of the positions.
std::vector<std::string> Rows(const CombinationTable& table, int numbers_used) {
  std::vector<std::string> rows;
  for (int i = 1; i <= table.count; ++i) {
    const CombinationEntry entry = EntryAt(table, i, numbers_used);
    std::string row = std::to_string(entry.frequency);
    for (int position : entry.positions) {
      if (position != 0) row += " " + PositionLabel(position);
    }
    rows.push_back(row);
  }
  return rows;
}

TEST(CombinationList, PairsByFrequencyThenByPositions) {
  const std::vector<uint8_t> games = {1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9};
  CombinationTable table;
  BuildCombinationList(table, kPairs, {games, 6, 0, 9});
  const std::vector<std::string> rows = Rows(table, 9);
  ASSERT_EQ(rows.size(), 27u);  // 15 pairs per game, 3 shared
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + 6),
            (std::vector<std::string>{"2 A B", "2 A C", "2 B C", "1 A D", "1 A E", "1 A F"}));
  EXPECT_EQ(rows.back(), "1 H I");
  EXPECT_EQ(table.mode, kPairs);
  EXPECT_EQ(table.not_counted, 0);
}

TEST(CombinationList, PowerPositionsTakeNoPart) {
  // Pick 4 with one power number over 6 positions: only 2..6 can pair.
  const std::vector<uint8_t> games = {1, 2, 3, 4, 1, 2, 5, 6};
  CombinationTable table;
  BuildCombinationList(table, kTriads, {games, 4, 1, 6});
  EXPECT_EQ(Rows(table, 6), (std::vector<std::string>{"1 B C D", "1 B E F"}));
  BuildCombinationList(table, kPairs, {games, 4, 1, 6});
  EXPECT_EQ(Rows(table, 6),
            (std::vector<std::string>{"1 B C", "1 B D", "1 B E", "1 B F", "1 C D", "1 E F"}));
}

TEST(CombinationList, AFullTableTalliesNewTriadsAsNotCounted) {
  // Every triad of 36 positions once (7,140 games of pick 3).
  std::vector<uint8_t> games;
  for (int a = 1; a <= 36; ++a)
    for (int b = a + 1; b <= 36; ++b)
      for (int c = b + 1; c <= 36; ++c)
        games.insert(games.end(), {uint8_t(a), uint8_t(b), uint8_t(c)});
  // The first 50 triads once more, and the last one (which found the table full).
  const std::vector<uint8_t> first(games.begin(), games.begin() + 150);
  const std::vector<uint8_t> last(games.end() - 3, games.end());
  games.insert(games.end(), first.begin(), first.end());
  games.insert(games.end(), last.begin(), last.end());
  CombinationTable table;
  table.list_top = 40;
  BuildCombinationList(table, kTriads, {games, 3, 0, 36});
  EXPECT_EQ(table.count, kCombinationCapacity);
  EXPECT_EQ(table.not_counted, 7140 - kCombinationCapacity + 1);
  // What is in the table goes on being counted.
  const std::vector<std::string> rows = Rows(table, 36);
  EXPECT_EQ(rows[0], "2 A B C");
  EXPECT_EQ(rows[49].substr(0, 2), "2 ");
  EXPECT_EQ(rows[50].substr(0, 2), "1 ");
  EXPECT_EQ(table.list_top, 0);
  EXPECT_EQ(table.list_cursor, 1);
}

TEST(CountCombination, KeysAreComplementsAndStayInAscendingOrder) {
  EXPECT_EQ(MakeCombinationKey(10, 7, 2), (CombinationKey{0, 3, 8}));
  EXPECT_EQ(MakeCombinationKey(10, 9, 1, 4), (CombinationKey{1, 6, 9}));
  CombinationTable table;
  for (const CombinationKey& key : {CombinationKey{0, 5, 6}, CombinationKey{0, 1, 9},
                                    CombinationKey{0, 5, 6}, CombinationKey{0, 3, 3}}) {
    CountCombination(table, key);
  }
  ASSERT_EQ(table.count, 3);
  const std::vector<uint8_t> expected = {0, 1, 9, 1, 0, 0, 3, 3, 1, 0, 0, 5, 6, 2, 0};
  EXPECT_EQ(std::vector<uint8_t>(table.entries.begin(), table.entries.begin() + 15), expected);
}

}  // namespace
}  // namespace play
