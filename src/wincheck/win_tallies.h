// Matching played numbers and tickets against one drawing: the hit counts of the played
// numbers, the hits of a ticket, and the win tallies by total hits that the results screen and
// the test drive show.
//
// A drawing is the 25-byte form: date, extra byte, then D drawn numbers followed by B bonus
// numbers in the number slots. A drawing number counts once for every equal number in the
// ticket (or among the played numbers), so that repeated numbers are counted, not dropped.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "tickets/wheel_record.h"
#include "wincheck/winning_numbers.h"

namespace wincheck {

// The played numbers against a drawing: hits on the power positions 1..P and on the others,
// and of each how many were bonus numbers.
struct HitCounts {
  int power_hits = 0;
  int power_bonus_hits = 0;
  int other_hits = 0;
  int other_bonus_hits = 0;
};
HitCounts ComputeHitCounts(const tickets::WheelRecord& record, int power_numbers,
                           const DrawingBytes& drawing, DrawingShape shape);

struct TicketHits {
  int main = 0;   // drawn numbers in the ticket
  int bonus = 0;  // bonus numbers in the ticket
  int total() const { return main + bonus; }
};
TicketHits CountTicketHits(std::span<const uint8_t> ticket, const DrawingBytes& drawing,
                           DrawingShape shape);

// Tickets by total hits t = 1..22: NoBonusWins[t] with no bonus hit, BonusWins[t] with at least
// one. Totals above 22 (possible only when numbers repeat) have no row and are not counted.
constexpr int kMaxHits = 22;
struct WinTallies {
  std::array<uint16_t, kMaxHits + 1> no_bonus_wins{};
  std::array<uint16_t, kMaxHits + 1> bonus_wins{};
  bool operator==(const WinTallies&) const = default;
};
// `tickets` holds whole tickets of `pick_size` numbers (a trailing part of one is ignored).
WinTallies ComputeWinTallies(std::span<const uint8_t> tickets, int pick_size,
                             const DrawingBytes& drawing, DrawingShape shape);

// The tickets made ready for tallying many drawings: each ticket's numbers as a 128-bit set,
// so that its hits are the popcount of the set against the drawing's drawn and bonus sets. A
// set cannot count a number twice or hold one above 127, so the tickets that repeat a number
// or hold such a number are counted number by number instead, as are the drawings that
// repeat one; the tallies are always those of ComputeWinTalliesByCounting.
struct NumberSet {
  uint64_t low = 0;   // numbers 0..63
  uint64_t high = 0;  // numbers 64..127
};
struct TicketSets {
  int pick_size = 0;
  std::vector<uint8_t> tickets;  // the whole tickets, as given
  std::vector<NumberSet> sets;   // one per ticket; empty for the tickets counted one by one
  std::vector<uint32_t> counted_one_by_one;  // their indices
};
TicketSets MakeTicketSets(std::span<const uint8_t> tickets, int pick_size);
WinTallies ComputeWinTallies(const TicketSets& tickets, const DrawingBytes& drawing,
                             DrawingShape shape);

// The straightforward tally: every ticket's hits counted number by number (CountTicketHits).
WinTallies ComputeWinTalliesByCounting(std::span<const uint8_t> tickets, int pick_size,
                                       const DrawingBytes& drawing, DrawingShape shape);

}  // namespace wincheck
