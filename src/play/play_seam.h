// Where wheel play reaches what is built around it: the configuration the shell owns, and the
// keys of the wheel screen whose work other subsystems do (printing, optimising, the test
// drive). The program fills the seam at start-up; a key whose work is missing beeps, and a
// missing game size counts as none.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace play {

// The game of the draw history in use: its highest number and its pick size.
struct HistoryGame {
  int highest_number = 0;
  int pick_size = 0;
};

struct PlaySeam {
  // GameSize of the configuration for a pick size: the largest number of the player's game,
  // 0 when the configuration keeps none for it.
  int (*game_size)(int pick_size) = nullptr;
  // Sets it; a pick size the configuration keeps none for stores nothing.
  void (*set_game_size)(int pick_size, int largest_number) = nullptr;
  // The current game of the draw history program; nullopt while that program is not
  // installed or no game is current.
  std::optional<HistoryGame> (*history_game)() = nullptr;
  // F2, P: the printed wheel from the ticket buffer.
  void (*print_wheel_report)(std::span<const uint8_t> tickets) = nullptr;
  // F4, O: sum statistics and optimisation; true when the player's numbers were changed.
  bool (*optimise)(std::span<uint8_t> tickets) = nullptr;
  // F7, T: the test drive over a draw history, with the highest number played.
  void (*test_drive)(std::span<const uint8_t> tickets, int highest_number) = nullptr;
};

void SetPlaySeam(const PlaySeam& seam);
const PlaySeam& Seam();

}  // namespace play
