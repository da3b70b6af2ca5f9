// The winning tickets of a checked wheel: the line that shows one ticket with its hits, which
// tickets won, and how the printout puts them in columns on a page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wincheck/win_tallies.h"
#include "wincheck/winning_numbers.h"

namespace wincheck {

// The drawn numbers held, right-aligned in 2, then "#  " (no bonus number), "+B " (one) or
// "+nB" (n of them), two blanks and the ticket's numbers: " 4+B  03-11-17-22-29-34 ".
std::string FormatTicketHits(std::span<const uint8_t> ticket, const DrawingBytes& drawing,
                             DrawingShape shape);

// The tickets (numbered from 0, in ticket order) whose total hits reach `minimum_prize`. Every
// winner is kept, however many there are.
std::vector<int> FindWinningTickets(std::span<const uint8_t> tickets, int pick_size,
                                    const DrawingBytes& drawing, DrawingShape shape,
                                    int minimum_prize);

// "WINNING TICKETS" centred over a print width of `width`.
std::string WinningTicketsHeading(int width);

// One printed page of winner lines: the lines run down the first column, then down the next.
// A page has room for `columns` × `rows`; when fewer lines remain, it takes them all in as few
// rows as the columns allow. Columns are separated by two blanks.
struct WinnerPage {
  std::vector<std::string> rows;
  int taken = 0;  // lines of `lines` put on the page
};
WinnerPage LayOutWinnerPage(std::span<const std::string> lines, int columns, int rows);

}  // namespace wincheck
