// The console: the 80x25 cell screen in our own memory, and the backend that shows it and
// delivers keys.
//
// ui/ writes cells into the screen (one code-page-437 byte and one attribute byte per cell,
// exactly as video memory holds them) and asks the console to show it; the backend decides how.
// Two backends exist: the terminal backend for real use and the script backend for tests.
#pragma once

#include <array>
#include <cstdint>

namespace platform {

constexpr int kScreenColumns = 80;
constexpr int kScreenRows = 25;

// Cursor shape as the PC sets it: start line in the high byte, end line in the low byte;
// bit 13 (0x2000) switches the cursor off.
constexpr uint16_t kHiddenCursor = 0x2000;
constexpr uint16_t kLineCursor = 0x0607;

struct Cell {
  uint8_t ch = ' ';
  uint8_t attr = 0x07;  // low nibble foreground, high nibble background, bit 7 blink
  bool operator==(const Cell&) const = default;
};

struct Frame {
  std::array<Cell, kScreenColumns * kScreenRows> cells{};
  int cursor_row = 0;  // 0-based screen row
  int cursor_col = 0;  // 0-based screen column
  uint16_t cursor_shape = kLineCursor;
  int mode = 3;  // text mode: 2 (BW80), 3 (CO80) or 7 (monochrome)

  Cell& at(int row, int col) { return cells[row * kScreenColumns + col]; }
  const Cell& at(int row, int col) const { return cells[row * kScreenColumns + col]; }
  bool operator==(const Frame&) const = default;
};

// Key codes as the rest of the program sees them: characters as their code (Enter 13, Esc 27,
// Backspace 8, Tab 9), extended keys as 128 + PC scan code (F1 187, Up 200, Alt-X 173, ...).
using KeyCode = int;
constexpr KeyCode kAltXKeyCode = 128 + 0x2D;  // Alt-X, which ends the program in order
// Not a key: what a backend's ReadKey returns when the program was asked to end from outside
// (end_request.h).
constexpr KeyCode kEndRequestKeyCode = -1;

// What shows the screen and delivers keys. The one interface with two implementations.
class ConsoleBackend {
 public:
  virtual ~ConsoleBackend() = default;
  // Shows `frame`. Called before every key wait and wherever output must appear at once.
  virtual void Show(const Frame& frame) = 0;
  // Waits for the next key, or returns kEndRequestKeyCode once an end is requested.
  virtual KeyCode ReadKey() = 0;
  // True when a key is waiting or an end is requested; does not take it.
  virtual bool KeyWaiting() = 0;
  // A tone of `hertz` for `milliseconds` (a terminal can only ring its bell).
  virtual void Tone(int hertz, int milliseconds) = 0;
  // Hands the terminal to another program (Suspend) and takes it back (Resume), redrawing the
  // whole screen.
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
};

}  // namespace platform
