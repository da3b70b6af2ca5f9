// Tickets from games and numbers: each ticket ascending, the tickets in ascending order, and
// their text.
#include "tickets/tickets.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tickets {
namespace {

// A number list (count byte, then the numbers by position) of `numbers`.
std::vector<uint8_t> NumberList(const std::vector<uint8_t>& numbers) {
  std::vector<uint8_t> list(101, 255);
  list[0] = static_cast<uint8_t>(numbers.size());
  std::copy(numbers.begin(), numbers.end(), list.begin() + 1);
  return list;
}

std::vector<std::string> Texts(const std::vector<uint8_t>& games, int k,
                               const std::vector<uint8_t>& numbers) {
  std::vector<uint8_t> tickets(games.size());
  ExpandGames(games, k, NumberList(numbers), tickets);
  std::vector<std::string> texts;
  for (size_t t = 0; t < tickets.size(); t += static_cast<size_t>(k)) {
    texts.push_back(TicketText(std::span<const uint8_t>(&tickets[t], static_cast<size_t>(k))));
  }
  return texts;
}

TEST(ExpandTickets, NumbersReplacePositionsAndTheTicketsAreSorted) {
  const std::vector<uint8_t> games = {1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9, 4, 5, 6, 8, 9, 10};
  EXPECT_EQ(Texts(games, 6, {5, 12, 19, 23, 31, 40, 41, 44, 47, 49}),
            (std::vector<std::string>{"05-12-19-23-31-40 (130)", "05-12-19-41-44-47 (168)",
                                      "23-31-40-44-47-49 (234)"}));
  // Numbers out of order on the positions (40 on position 1, 5 on position 2): each ticket is
  // ascending all the same.
  EXPECT_EQ(Texts(games, 6, {40, 5, 12, 19, 23, 31, 41, 44, 47, 49}),
            (std::vector<std::string>{"05-12-19-23-31-40 (130)", "05-12-40-41-44-47 (189)",
                                      "19-23-31-44-47-49 (213)"}));
}

TEST(ExpandTickets, APowerNumberTakesItsPlaceAmongTheOthers) {
  // Pick 4 with one power number: position 1 in every game.
  const std::vector<uint8_t> games = {1, 2, 3, 4, 1, 3, 4, 5};
  EXPECT_EQ(Texts(games, 4, {30, 10, 40, 20, 50}),
            (std::vector<std::string>{"10-20-30-40 (100)", "20-30-40-50 (140)"}));
}

TEST(ExpandTickets, EveryTicketAscendingAndTheirOrderByAllBytes) {
  // Games whose first numbers tie: the later bytes order them.
  const std::vector<uint8_t> games = {1, 3, 1, 2, 2, 3};
  std::vector<uint8_t> tickets(games.size());
  ExpandGames(games, 2, NumberList({7, 9, 8}), tickets);
  EXPECT_EQ(tickets, (std::vector<uint8_t>{7, 8, 7, 9, 8, 9}));
}

}  // namespace
}  // namespace tickets
