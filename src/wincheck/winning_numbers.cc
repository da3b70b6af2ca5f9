/*
 * Keeps one drawing and its shape in function-local statics, built on first call and shared by
 * every caller; ClearWinningNumbers resets the shape to no numbers and the drawing to the cleared
 * state.
 */
#include "wincheck/winning_numbers.h"

#include <algorithm>

namespace wincheck {

namespace {
// No date, and every number slot empty.
DrawingBytes ClearedDrawing() {
  DrawingBytes cleared{};
  std::fill(cleared.begin() + kFirstNumberSlot, cleared.end(), kEmptySlot);
  return cleared;
}
}  // namespace

DrawingBytes& WinningNumbers() {
  static DrawingBytes numbers = ClearedDrawing();
  return numbers;
}

DrawingShape& WinningNumbersShape() {
  static DrawingShape shape;
  return shape;
}

void ClearWinningNumbers() {
  WinningNumbersShape() = DrawingShape{};
  WinningNumbers() = ClearedDrawing();
}

}  // namespace wincheck
