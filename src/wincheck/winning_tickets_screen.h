// The " WINNING TICKETS " window of a checked wheel and its printout.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "wincheck/win_check_results.h"

namespace wincheck {

// The tickets that won and the result lines they go with.
struct WinnersToShow {
  std::span<const uint8_t> tickets;  // every ticket of the wheel, k numbers each
  int pick_size = 0;
  const DrawingToCheck* drawing = nullptr;
  std::span<const int> winners;  // from FindWinningTickets
  std::span<const std::string> result_lines;
};

// A list of the winners, one FormatTicketHits line each; F2 prints them.
void ShowWinningTickets(const WinnersToShow& winners);

// Prints each result line after the left margin and counts it; false once the player stopped
// the printing.
bool PrintResultLines(std::span<const std::string> lines);

// The printout: the result lines, then the winners in as many columns as fit across the page,
// page after page.
void PrintWinningTickets(const WinnersToShow& winners);

}  // namespace wincheck
