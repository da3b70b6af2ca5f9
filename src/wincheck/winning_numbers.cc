#include "wincheck/winning_numbers.h"

#include <algorithm>

namespace wincheck {

DrawingBytes& WinningNumbers() {
  static DrawingBytes numbers = [] {
    DrawingBytes cleared{};
    std::fill(cleared.begin() + kFirstNumberSlot, cleared.end(), kEmptySlot);
    return cleared;
  }();
  return numbers;
}

DrawingShape& WinningNumbersShape() {
  static DrawingShape shape;
  return shape;
}

void ClearWinningNumbers() {
  WinningNumbersShape() = DrawingShape{};
  DrawingBytes& numbers = WinningNumbers();
  std::fill(numbers.begin(), numbers.begin() + kFirstNumberSlot, 0);
  std::fill(numbers.begin() + kFirstNumberSlot, numbers.end(), kEmptySlot);
}

}  // namespace wincheck
