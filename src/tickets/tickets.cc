/*
 * Turns a wheel's games, which hold positions, into tickets by looking each position up in the
 * player's number list. Each ticket is insertion-sorted as it is built, and the finished tickets
 * are then sorted as whole records. ExpandTickets reads the current wheel's games from the wheel
 * buffer, and TicketText formats one ticket for display.
 */
#include "tickets/tickets.h"

#include <algorithm>
#include <stdexcept>

#include "text/text_format.h"
#include "ui/record_sort.h"
#include "wheellib/library.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::WheelBuffer;

namespace tickets {

namespace {
// 255 sorts after any real number, so the empty places of a ticket come last.
constexpr uint8_t kEmptyNumber = 255;
}  // namespace

void ExpandGames(std::span<const uint8_t> games, int pick_size, std::span<const uint8_t> numbers,
                 std::span<uint8_t> tickets) {
  // A pick size below 1 would divide by zero below. Each ticket takes as many bytes as its game.
  if (pick_size < 1 || tickets.size() < games.size()) {
    throw std::invalid_argument("ExpandGames: no room for the tickets");
  }
  const size_t k = static_cast<size_t>(pick_size);
  // Bytes past a whole number of games are left out, so 20 bytes with k 6 give 3 tickets.
  const size_t count = games.size() / k;
  for (size_t t = 0; t < count; ++t) {
    const uint8_t* game = &games[t * k];
    uint8_t* ticket = &tickets[t * k];
    // Each number goes into the converted front of the ticket so that it stays ascending; an
    // equal number already there stays after it.
    for (size_t j = 0; j < k; ++j) {
      const uint8_t position = game[j];
      const uint8_t number =
          position >= 1 && position < numbers.size() ? numbers[position] : kEmptyNumber;
      size_t at = j;
      while (at > 0 && ticket[at - 1] >= number) {
        ticket[at] = ticket[at - 1];
        --at;
      }
      ticket[at] = number;
    }
  }
  // Sorts the finished tickets as records of pick_size bytes each, giving the ascending ticket
  // order that every screen relies on.
  ui::SortRecords(tickets, static_cast<int>(count), pick_size, 0, static_cast<uint16_t>(pick_size));
}

void ExpandTickets(std::span<uint8_t> tickets, std::span<const uint8_t> numbers) {
  const CurrentWheel& wheel = Library().current;
  // The byte count is cut to the buffer's size, so games the buffer does not hold are never read.
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size);
  ExpandGames(WheelBuffer().first(std::min(size, WheelBuffer().size())), wheel.pick_size, numbers,
              tickets);
}

std::string TicketText(std::span<const uint8_t> ticket) {
  int sum = 0;
  // Numbers 5, 12, 19, 23, 31 and 40 sum to 130.
  for (uint8_t number : ticket) sum += number;
  return text::FormatNumberList(ticket) + "(" + text::FormatNumber(sum, 3 | text::kNoThousands) +
         ")";
}

}  // namespace tickets
