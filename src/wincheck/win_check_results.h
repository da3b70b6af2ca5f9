// The text of a win check result: one saved wheel against one drawing, with its hits, the
// winning tickets counted by hits down to the minimum prize, and the totals. The results
// screen shows these lines and the printouts print them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wincheck/win_tallies.h"
#include "wincheck/winning_numbers.h"

namespace wincheck {

// The drawing a check runs against: the last drawing of a history file (it has a date) or the
// typed winning numbers (date 0).
struct DrawingToCheck {
  DrawingBytes bytes{};
  DrawingShape shape;
  std::string game_name;    // the history file's name and
  std::string description;  // description, shown with a dated drawing
};

struct WinCheckFacts {
  std::string guarantee_title;  // of the saved wheel
  std::vector<uint8_t> played;  // the numbers at positions 1..N
  uint16_t saved_date = 0;
  std::string reference;
  int pick_size = 0;      // k
  int power_numbers = 0;  // P
  int minimum_prize = 0;  // q, 1..k
  HitCounts hits;
  WinTallies tallies;
};

struct WinCheckText {
  std::vector<std::string> lines;  // each at most 80 characters
  int no_bonus_total = 0;
  int bonus_total = 0;
  int total_prizes() const { return no_bonus_total + bonus_total; }
};

// The result lines: the wheel, the drawing, the hits, the prize table from k hits down to q
// (with a with-bonus column when a bonus number is among the played numbers) and the totals.
// The text ends with an empty line. No line is dropped, however many there are.
WinCheckText BuildResultLines(const WinCheckFacts& facts, const DrawingToCheck& drawing);

// The minimum prize in force for pick size k: `stored` when it is 1..k, else k - 3 (at least 1).
int MinimumPrizeInForce(int pick_size, int stored);

}  // namespace wincheck
