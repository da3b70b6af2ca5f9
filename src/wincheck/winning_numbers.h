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

DrawingBytes& WinningNumbers();
// No date, extra byte 0, every slot empty.
void ClearWinningNumbers();

}  // namespace wincheck
