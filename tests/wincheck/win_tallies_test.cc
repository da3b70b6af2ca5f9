#include "wincheck/win_tallies.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace wincheck {
namespace {

DrawingBytes Drawing(std::initializer_list<uint8_t> numbers) {
  DrawingBytes drawing{};
  std::fill(drawing.begin() + kFirstNumberSlot, drawing.end(), kEmptySlot);
  size_t slot = kFirstNumberSlot;
  for (uint8_t n : numbers) drawing[slot++] = n;
  return drawing;
}

TEST(TicketHits, CountsDrawnAndBonusNumbersIncludingRepeats) {
  const DrawingBytes drawing = Drawing({1, 2, 3, 4, 5, 6, 7, 8});  // D = 6, B = 2
  const DrawingShape shape{6, 2};
  struct Case {
    std::vector<uint8_t> ticket;
    int main, bonus;
  } cases[] = {
      {{10, 11, 12, 13, 14, 15}, 0, 0},
      {{1, 2, 3, 4, 5, 6}, 6, 0},
      {{1, 2, 7, 20, 30, 40}, 2, 1},
      {{4, 5, 6, 7, 8, 9}, 3, 2},
      {{7, 7, 1, 20, 30, 40}, 1, 2},  // a repeated ticket number counts for each copy
  };
  for (const Case& c : cases) {
    const TicketHits hits = CountTicketHits(c.ticket, drawing, shape);
    EXPECT_EQ(hits.main, c.main);
    EXPECT_EQ(hits.bonus, c.bonus);
  }
  // A drawing that repeats a number (typed twice) counts it twice.
  const std::vector<uint8_t> ticket = {9, 20, 21, 22, 23, 24};
  EXPECT_EQ(CountTicketHits(ticket, Drawing({9, 9, 1, 2}), {4, 0}).main, 2);
}

TEST(WinTallies, SplitTicketsByTotalAndBonus) {
  const DrawingBytes drawing = Drawing({1, 2, 3, 4, 5, 6, 7});  // D = 6, B = 1
  const std::vector<uint8_t> tickets = {
      1, 2, 7, 20, 30, 40,   // 2 drawn + bonus: 3 with bonus
      1, 2, 3, 20, 30, 40,   // 3 without bonus
      1, 2, 3, 4, 5, 6,      // 6
      1, 2, 3, 4, 5, 7,      // 5 + bonus: 6 with bonus
      10, 11, 12, 13, 14, 15,  // no hit: not counted
      1, 2, 3, 31, 32, 33,   // 3 without bonus
  };
  const WinTallies tallies = ComputeWinTallies(tickets, 6, drawing, {6, 1});
  WinTallies expected;
  expected.bonus_wins[3] = 1;
  expected.no_bonus_wins[3] = 2;
  expected.no_bonus_wins[6] = 1;
  expected.bonus_wins[6] = 1;
  EXPECT_EQ(tallies, expected);
  // A trailing part of a ticket is ignored, never read past.
  const std::span<const uint8_t> cut(tickets.data(), 6 * 2 + 3);
  EXPECT_EQ(ComputeWinTallies(cut, 6, drawing, {6, 1}).no_bonus_wins[3], 1);
}

TEST(HitCounts, SplitPowerPositionsAndBonusNumbers) {
  WheelRecord record;
  record.set_number_count(8);
  const uint8_t played[] = {17, 3, 9, 21, 30, 33, 40, 44};  // position 1 is the power number
  for (int p = 1; p <= 8; ++p) record.set_number(p, played[p - 1]);

  HitCounts hits = ComputeHitCounts(record, 1, Drawing({17, 3, 9, 1, 2, 5, 40}), {6, 1});
  EXPECT_EQ(hits.power_hits, 1);
  EXPECT_EQ(hits.power_bonus_hits, 0);
  EXPECT_EQ(hits.other_hits, 3);
  EXPECT_EQ(hits.other_bonus_hits, 1);

  // The power number drawn as the bonus number counts as a power bonus hit.
  hits = ComputeHitCounts(record, 1, Drawing({1, 2, 5, 6, 7, 8, 17}), {6, 1});
  EXPECT_EQ(hits.power_hits, 1);
  EXPECT_EQ(hits.power_bonus_hits, 1);
  EXPECT_EQ(hits.other_hits, 0);
}

}  // namespace
}  // namespace wincheck
