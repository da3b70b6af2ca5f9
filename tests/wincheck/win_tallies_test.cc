#include "wincheck/win_tallies.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <random>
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
      {{10, 11, 12, 13, 14, 15}, 0, 0}, {{1, 2, 3, 4, 5, 6}, 6, 0},
      {{1, 2, 7, 20, 30, 40}, 2, 1},    {{4, 5, 6, 7, 8, 9}, 3, 2},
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
      1,  2,  7,  20, 30, 40,  // 2 drawn + bonus: 3 with bonus
      1,  2,  3,  20, 30, 40,  // 3 without bonus
      1,  2,  3,  4,  5,  6,   // 6
      1,  2,  3,  4,  5,  7,   // 5 + bonus: 6 with bonus
      10, 11, 12, 13, 14, 15,  // no hit: not counted
      1,  2,  3,  31, 32, 33,  // 3 without bonus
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

// The bit-set tally against the number-by-number count: random tickets and drawings, with
// and without repeated numbers, numbers above 127 and empty slots (255), and awkward shapes.
TEST(WinTallies, BitSetsTallyAsTheCountDoes) {
  std::mt19937 random(612);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  // Mostly numbers of a game; now and then one above 127, or an empty slot.
  const auto number = [&](int highest) -> uint8_t {
    const int roll = below(40);
    if (roll == 0) return kEmptySlot;
    if (roll == 1) return static_cast<uint8_t>(128 + below(100));
    return static_cast<uint8_t>(below(highest + 1));
  };
  int drawings_with_repeats = 0;
  int tickets_with_repeats = 0;
  for (int round = 0; round < 300; ++round) {
    const int pick = 1 + below(10);
    const int highest = 5 + below(95);  // small games make repeats common
    const int games = below(60);
    std::vector<uint8_t> tickets;
    for (int g = 0; g < games; ++g) {
      std::vector<uint8_t> ticket;
      for (int i = 0; i < pick; ++i) ticket.push_back(number(highest));
      std::sort(ticket.begin(), ticket.end());
      tickets_with_repeats += std::adjacent_find(ticket.begin(), ticket.end()) != ticket.end();
      tickets.insert(tickets.end(), ticket.begin(), ticket.end());
    }
    const TicketSets sets = MakeTicketSets(tickets, pick);
    for (int d = 0; d < 20; ++d) {
      const DrawingShape shape{below(23), below(4)};  // D + B may pass the 22 slots
      DrawingBytes drawing{};
      for (size_t slot = kFirstNumberSlot; slot < kDrawingBytes; ++slot)
        drawing[slot] = number(highest);
      std::vector<uint8_t> used(drawing.begin() + kFirstNumberSlot, drawing.end());
      used.resize(static_cast<size_t>(std::min(shape.drawn_count + shape.bonus_count, 22)));
      std::sort(used.begin(), used.end());
      drawings_with_repeats += std::adjacent_find(used.begin(), used.end()) != used.end();

      const WinTallies expected = ComputeWinTalliesByCounting(tickets, pick, drawing, shape);
      ASSERT_EQ(ComputeWinTallies(sets, drawing, shape), expected)
          << "round " << round << ", drawing " << d;
      ASSERT_EQ(ComputeWinTallies(tickets, pick, drawing, shape), expected);
    }
  }
  // Both kinds of repeats were met often enough to matter.
  EXPECT_GT(drawings_with_repeats, 1000);
  EXPECT_GT(300 * 20 - drawings_with_repeats, 1000);
  EXPECT_GT(tickets_with_repeats, 500);
}

// One number both drawn and bonus counts once as each, by either way of counting.
TEST(WinTallies, NumberDrawnAlsoAsBonusCountsTwice) {
  const DrawingBytes drawing = Drawing({1, 2, 3, 4, 5, 6, 6});
  const std::vector<uint8_t> tickets = {6, 10, 11, 12, 13, 14};
  const TicketSets sets = MakeTicketSets(tickets, 6);
  EXPECT_EQ(ComputeWinTallies(sets, drawing, {6, 1}).bonus_wins[2], 1);
  EXPECT_EQ(ComputeWinTalliesByCounting(tickets, 6, drawing, {6, 1}).bonus_wins[2], 1);
}

TEST(HitCounts, SplitPowerPositionsAndBonusNumbers) {
  tickets::WheelRecord record;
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
