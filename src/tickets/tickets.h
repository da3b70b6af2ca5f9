// Tickets: the player's numbers put in place of the positions of a wheel's games.
//
// A ticket buffer holds G tickets of k bytes one after another (G x k bytes, as the wheel
// buffer holds the games). Each ticket is in ascending order and the tickets are sorted
// ascending, comparing all k bytes, so this order is the one every screen, report and check
// uses, not the order of the games in the library.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tickets {

using TicketBuffer = std::vector<uint8_t>;

// `numbers` is a number list: the count byte, then the number at position p in byte p
// (a position beyond the list counts as empty, 255). `tickets` takes games.size() bytes.
void ExpandGames(std::span<const uint8_t> games, int pick_size, std::span<const uint8_t> numbers,
                 std::span<uint8_t> tickets);
// The same for the current wheel, whose games lie in the wheel buffer.
void ExpandTickets(std::span<uint8_t> tickets, std::span<const uint8_t> numbers);

// "05-12-19-23-31-40 (130)": the numbers in two digits and the sum right-aligned in 3.
std::string TicketText(std::span<const uint8_t> ticket);

}  // namespace tickets
