// The winning numbers the player typed: one drawing of 25 bytes (date, extra byte, then 22
// number slots) that lives for the whole run. Start-up clears it; the entry screen starts from
// what it holds, so the numbers typed last are offered again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace wincheck {

constexpr size_t kDrawingBytes = 25;
constexpr size_t kFirstNumberSlot = 3;
constexpr uint8_t kEmptySlot = 255;

using DrawingBytes = std::array<uint8_t, kDrawingBytes>;

// How the numbers of a drawing split into drawn and bonus numbers (D + B ≤ 22).
struct DrawingShape {
  int drawn_count = 0;  // D
  int bonus_count = 0;  // B
};

DrawingBytes& WinningNumbers();
// How many of the typed numbers were drawn and how many bonus numbers follow them.
DrawingShape& WinningNumbersShape();
// No date, extra byte 0, every slot empty, no drawn or bonus numbers.
void ClearWinningNumbers();

}  // namespace wincheck
