/*
 * Turns the counts from CountTicketHits into one display line per ticket, picks winners by total
 * hits, and lays winner lines out in columns on printed pages.
 */
#include "wincheck/winning_tickets.h"

#include <algorithm>

#include "text/text_format.h"

namespace wincheck {

namespace {
constexpr size_t kWinningTicketsLength = 15;  // "WINNING TICKETS"
}  // namespace

std::string FormatTicketHits(std::span<const uint8_t> ticket, const DrawingBytes& drawing,
                             DrawingShape shape) {
  const TicketHits hits = CountTicketHits(ticket, drawing, shape);
  std::string line = text::FormatNumber(hits.main, 2 | text::kNoThousands);
  if (hits.bonus == 0) {
    // Each marker takes three characters (for fewer than 10 bonus numbers), so the ticket lists
    // line up.
    line += "#  ";
  } else if (hits.bonus == 1) {
    line += "+B ";
  } else {
    line += '+';
    line += std::to_string(hits.bonus);
    line += 'B';
  }
  line += "  ";
  line += text::FormatNumberList(ticket);
  return line;
}

std::vector<int> FindWinningTickets(std::span<const uint8_t> tickets, int pick_size,
                                    const DrawingBytes& drawing, DrawingShape shape,
                                    int minimum_prize) {
  std::vector<int> winners;
  if (pick_size < 1) return winners;
  const size_t k = static_cast<size_t>(pick_size);
  // Steps one whole ticket at a time; a trailing part shorter than pick_size is never checked.
  for (size_t start = 0, index = 0; start + k <= tickets.size(); start += k, ++index) {
    if (CountTicketHits(tickets.subspan(start, k), drawing, shape).total() >= minimum_prize) {
      winners.push_back(static_cast<int>(index));
    }
  }
  return winners;
}

std::string WinningTicketsHeading(int width) {
  // Right-aligning to (width + 15) / 2 centres the heading: a width of 80 gives 47, so the 15
  // letters fill columns 33 to 47.
  return text::RightAligned("WINNING TICKETS",
                            (width + static_cast<int>(kWinningTicketsLength)) / 2);
}

WinnerPage LayOutWinnerPage(std::span<const std::string> lines, int columns, int rows) {
  WinnerPage page;
  const int remaining = static_cast<int>(lines.size());
  columns = std::max(1, columns);
  rows = std::max(1, rows);
  // With 7 lines, 3 columns and room for 10 rows, rows becomes (7 + 2) / 3 = 3, and at = row +
  // column × rows gives the rows 0-3-6, 1-4 and 2-5.
  if (remaining < columns * rows) rows = (remaining + columns - 1) / columns;
  page.taken = std::min(remaining, columns * rows);
  for (int row = 0; row < rows; ++row) {
    std::string text;
    for (int column = 0; column < columns; ++column) {
      const int at = row + column * rows;
      if (at >= page.taken) break;
      if (column > 0) text += "  ";
      text += lines[static_cast<size_t>(at)];
    }
    page.rows.push_back(text);
  }
  return page;
}

}  // namespace wincheck
