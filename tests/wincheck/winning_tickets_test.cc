// The winning tickets: the line of one ticket with its hits, which tickets win, and how a
// printed page puts them in columns.
#include "wincheck/winning_tickets.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace wincheck {
namespace {

// Drawn 1..6, bonus 7 and 8.
DrawingBytes SixAndTwo() {
  DrawingBytes drawing{};
  std::fill(drawing.begin() + kFirstNumberSlot, drawing.end(), kEmptySlot);
  for (uint8_t n = 1; n <= 8; ++n) drawing[kFirstNumberSlot + n - 1] = n;
  return drawing;
}
constexpr DrawingShape kSixAndTwo{6, 2};

TEST(TicketHitsLine, TellsDrawnAndBonusHitsInFiveColumns) {
  struct Case {
    std::vector<uint8_t> ticket;
    std::string line;
  } cases[] = {
      {{10, 20, 30, 40, 45, 49}, " 0#    10-20-30-40-45-49 "},
      {{1, 2, 3, 4, 20, 30}, " 4#    01-02-03-04-20-30 "},
      {{1, 2, 3, 4, 7, 30}, " 4+B   01-02-03-04-07-30 "},
      {{1, 2, 3, 4, 7, 8}, " 4+2B  01-02-03-04-07-08 "},
      {{1, 2, 3, 4, 5, 6}, " 6#    01-02-03-04-05-06 "},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatTicketHits(c.ticket, SixAndTwo(), kSixAndTwo), c.line);
}

TEST(WinningTickets, TotalHitsReachTheMinimumPrize) {
  const std::vector<uint8_t> tickets = {
      1,  2,  20, 30, 40, 45,  // 2 drawn
      1,  2,  7,  30, 40, 45,  // 2 drawn + 1 bonus: 3
      1,  2,  3,  30, 40, 45,  // 3 drawn
      20, 21, 22, 23, 7,  8,   // 2 bonus numbers only: 2
  };
  EXPECT_EQ(FindWinningTickets(tickets, 6, SixAndTwo(), kSixAndTwo, 3), (std::vector<int>{1, 2}));
  EXPECT_EQ(FindWinningTickets(tickets, 6, SixAndTwo(), kSixAndTwo, 2),
            (std::vector<int>{0, 1, 2, 3}));
  // Without the bonus numbers, the second ticket holds only 2.
  EXPECT_EQ(FindWinningTickets(tickets, 6, SixAndTwo(), {6, 0}, 3), (std::vector<int>{2}));
}

TEST(WinningTickets, AllWinnersAreKeptBeyondFifteenHundred) {
  std::vector<uint8_t> tickets;
  for (int t = 0; t < 2000; ++t) tickets.insert(tickets.end(), {1, 2, 3, 40, 41, 42});
  EXPECT_EQ(FindWinningTickets(tickets, 6, SixAndTwo(), kSixAndTwo, 3).size(), 2000u);
}

TEST(WinnerPages, RunDownTheColumnsAndTakeFewerRowsForTheLast) {
  const std::vector<std::string> lines = {"a", "b", "c", "d", "e", "f", "g"};
  struct Case {
    size_t first;
    int columns, rows;
    std::vector<std::string> page;
    int taken;
  } cases[] = {
      {0, 3, 2, {"a  c  e", "b  d  f"}, 6},
      {6, 3, 2, {"g"}, 1},
      {0, 3, 5, {"a  d  g", "b  e", "c  f"}, 7},  // room for 15: three rows do
      {0, 1, 0, {"a"}, 1},                        // no room left still takes a row
  };
  for (const Case& c : cases) {
    const WinnerPage page =
        LayOutWinnerPage(std::span<const std::string>(lines).subspan(c.first), c.columns, c.rows);
    EXPECT_EQ(page.rows, c.page);
    EXPECT_EQ(page.taken, c.taken);
  }
  EXPECT_EQ(WinningTicketsHeading(80), std::string(32, ' ') + "WINNING TICKETS");
}

}  // namespace
}  // namespace wincheck
