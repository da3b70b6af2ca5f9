// Playing a wheel: the start of play on the wheel chosen on the selection screen, and the
// wheel screen, which shows the player's numbers and every ticket and is where the player
// changes the numbers, prints, optimises, saves, looks at the guarantee and test-drives.
#pragma once

#include <cstdint>
#include <span>

namespace play {

// The numbers of a preset play: its number count and its numbers by position.
struct PresetNumbers {
  int count = 0;
  std::span<const uint8_t> numbers;
};

// Play on the current wheel: the current wheel record names it, unsaved, and keeps the
// numbers of the wheel played before (cut to the wheel's numbers). The numbers entry comes
// first, and the wheel screen when the player finishes it; a preset play puts the preset's
// numbers in the record and shows the wheel at once.
void StartPlay(const PresetNumbers* preset = nullptr);

// The wheel screen for the current wheel and the current wheel record, until Esc. The record
// may come back changed (numbers, saved date, reference, mark).
void ShowWheel();

// The ticket area's layout for a pick size: tickets side by side and the columns between
// their starts.
struct TicketColumns {
  int count = 1;
  int step = 0;
};
TicketColumns TicketColumnsFor(int pick_size);

}  // namespace play
