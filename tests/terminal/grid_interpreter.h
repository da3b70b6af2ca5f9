// A small terminal for tests: replays the renderer's bytes into a grid of characters and pens
// (80x25 unless told otherwise). It understands only what the renderer may send and throws on
// anything else, and on any relative cursor move or character written while the cursor
// position is undefined (after a write into the last column of the frame, where terminals
// differ).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace terminal_test {

// Holds the SGR codes themselves rather than decoded colours: fg and bg start at 39 and 49, the
// codes for the default colours, and the flags are the attributes that Sgr can switch on or off.
// Defaulted equality lets tests compare a cell's pen with an expected one.
struct GridPen {
  int fg = 39;
  int bg = 49;
  bool bold = false;
  bool faint = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const GridPen&) const = default;
};

struct GridCell {
  std::string glyph = " ";  // the character as sent: one UTF-8 sequence or one ASCII byte
  GridPen pen;
};

// The cursor starts with no known position (known_ is false). The first thing replayed must
// therefore be an absolute move (CSI H) before any character, CR, LF, BS or relative move. The
// grid, pen and cursor carry over from one Replay call to the next.
class GridInterpreter {
 public:
  // A terminal of `rows` x `columns` on which the frame's first column is `frame_col`.
  explicit GridInterpreter(int rows = platform::kScreenRows, int columns = platform::kScreenColumns,
                           int frame_col = 0)
      : rows_(rows),
        columns_(columns),
        frame_col_(frame_col),
        cells_(static_cast<size_t>(rows * columns)) {}

  // Each handler returns the index just past what it consumed. Any byte that is not ESC, CR, LF or
  // BS is treated as the start of a printable character.
  void Replay(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
      const char c = bytes[i];
      if (c == '\x1b') {
        i = Escape(bytes, i);
      } else if (c == '\r') {
        RequireKnownRow();
        col_ = 0;
        ++i;
      } else if (c == '\n') {
        RequireKnown();
        Move(row_ + 1, col_);
        ++i;
      } else if (c == '\b') {
        RequireKnown();
        Move(row_, col_ - 1);
        ++i;
      } else {
        i = Character(bytes, i);
      }
    }
  }

  // Cells are stored row-major with no bounds check. For example, on an 80-column grid (1, 2) is
  // index 82.
  const GridCell& at(int row, int col) const { return cells_[row * columns_ + col]; }
  int row() const { return row_; }
  int col() const { return col_; }
  bool cursor_visible() const { return cursor_visible_; }
  int cursor_style() const { return cursor_style_; }  // DECSCUSR number, 0 when never set
  // Only ASCII characters were sent.
  bool ascii_only() const { return ascii_only_; }

 private:
  static void Fail(const std::string& what) { throw std::runtime_error(what); }
  void RequireKnown() const {
    if (!known_) Fail("relative move from an undefined cursor position");
  }
  void RequireKnownRow() const {
    if (!known_) Fail("carriage return from an undefined cursor position");
  }
  // Bounds are checked against the whole grid, not the frame. Move is the only place that sets
  // known_ back to true.
  void Move(int row, int col) {
    if (row < 0 || row >= rows_ || col < 0 || col >= columns_) Fail("cursor moved off the screen");
    row_ = row;
    col_ = col;
    known_ = true;
  }

  // The lead byte gives the length: 0xF0 and up means 4, 0xE0 means 3, 0xC0 means 2. Control
  // bytes, DEL and stray continuation bytes 0x80–0xBF fail. For example, C3 A9 has length 2 and
  // passes because A9 & 0xC0 is 0x80.
  size_t Character(std::string_view bytes, size_t i) {
    size_t length = 1;
    const auto lead = static_cast<uint8_t>(bytes[i]);
    if (lead >= 0xF0) {
      length = 4;
    } else if (lead >= 0xE0) {
      length = 3;
    } else if (lead >= 0xC0) {
      length = 2;
    } else if (lead < 0x20 || lead >= 0x7F) {
      Fail("unexpected byte " + std::to_string(lead));
    }
    if (i + length > bytes.size()) Fail("cut UTF-8 sequence");
    for (size_t k = 1; k < length; ++k) {
      if ((static_cast<uint8_t>(bytes[i + k]) & 0xC0) != 0x80) Fail("bad UTF-8 sequence");
    }
    if (length > 1) ascii_only_ = false;
    RequireKnown();
    cells_[row_ * columns_ + col_] = GridCell{std::string(bytes.substr(i, length)), pen_};
    // Where the cursor goes after the frame's last column is not relied on.
    if (col_ + 1 < platform::kScreenColumns + frame_col_ && col_ + 1 < columns_) {
      ++col_;
    } else {
      known_ = false;
    }
    return i + length;
  }

  // Parameter bytes 0x30–0x3F and the space are gathered, and the first other byte is taken as the
  // final. For example, in ESC [ 5 ; 1 0 H the params are "5;10" and the final is 'H'.
  size_t Escape(std::string_view bytes, size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') Fail("escape that is not CSI");
    size_t end = i + 2;
    while (end < bytes.size() && ((bytes[end] >= 0x30 && bytes[end] <= 0x3F) || bytes[end] == ' '))
      ++end;
    if (end >= bytes.size()) Fail("unfinished CSI");
    const std::string params(bytes.substr(i + 2, end - i - 2));
    Csi(params, bytes[end]);
    return end + 1;
  }

  // Empty fields read as 0. For example, "" gives {0} and "5;;3" gives {5, 0, 3}. A '?' fails
  // here, so the only private sequences accepted are the ones Csi matches first.
  static std::vector<int> Numbers(const std::string& params) {
    std::vector<int> numbers{0};
    for (char c : params) {
      if (c == ';') {
        numbers.push_back(0);
      } else if (c >= '0' && c <= '9') {
        numbers.back() = numbers.back() * 10 + (c - '0');
      } else {
        Fail("unexpected CSI parameter");
      }
    }
    return numbers;
  }

  // Cursor visibility and DECSCUSR are matched before Numbers, because their '?' and space would
  // fail there. For example, "2 q" sets style 2.
  void Csi(const std::string& params, char final) {
    if (params == "?25" && (final == 'h' || final == 'l')) {
      cursor_visible_ = final == 'h';
      return;
    }
    if (final == 'q') {
      if (params.size() != 2 || params[1] != ' ') Fail("bad DECSCUSR");
      cursor_style_ = params[0] - '0';
      return;
    }
    const std::vector<int> n = Numbers(params);
    // A missing or zero count means 1, so CSI A moves up one row and CSI 3 A moves up three.
    const int count = n[0] == 0 ? 1 : n[0];
    switch (final) {
      case 'H':
        // Converts 1-based to 0-based. For example, CSI 5;10 H goes to (4, 9), and a bare CSI H
        // goes to (0, 0). Being absolute, it needs no known position.
        Move((n[0] == 0 ? 1 : n[0]) - 1, (n.size() < 2 || n[1] == 0 ? 1 : n[1]) - 1);
        break;
      case 'A':
        RequireKnown();
        Move(row_ - count, col_);
        break;
      case 'B':
        RequireKnown();
        Move(row_ + count, col_);
        break;
      case 'C':
        RequireKnown();
        Move(row_, col_ + count);
        break;
      case 'D':
        RequireKnown();
        Move(row_, col_ - count);
        break;
      case 'J':
        if (n[0] != 2) Fail("only whole-screen clear expected");
        // Cleared cells take the current pen, so a background set before the clear fills the
        // screen. The cursor is left unchanged.
        for (auto& cell : cells_) cell = GridCell{" ", pen_};
        break;
      case 'm':
        // Codes apply left to right. For example, "0;1;31" resets, then sets bold, then sets the
        // foreground to 31, and an empty "m" resets.
        for (int code : n) Sgr(code);
        break;
      default:
        Fail(std::string("unexpected CSI final ") + final);
    }
  }

  void Sgr(int code) {
    switch (code) {
      case 0:
        pen_ = GridPen{};
        break;
      case 1:
        pen_.bold = true;
        break;
      case 2:
        pen_.faint = true;
        break;
      case 4:
        pen_.underline = true;
        break;
      case 5:
        pen_.blink = true;
        break;
      case 7:
        pen_.reverse = true;
        break;
      case 22:
        // Code 22 ends both bold and faint.
        pen_.bold = pen_.faint = false;
        break;
      case 24:
        pen_.underline = false;
        break;
      case 25:
        pen_.blink = false;
        break;
      case 27:
        pen_.reverse = false;
        break;
      default:
        // Only the basic and bright foreground codes are accepted, and they are stored as sent.
        if ((code >= 30 && code <= 39) || (code >= 90 && code <= 97)) {
          pen_.fg = code;
        } else if (code >= 40 && code <= 49) {
          pen_.bg = code;
        } else {
          Fail("unexpected SGR " + std::to_string(code));
        }
    }
  }

  int rows_;
  int columns_;
  int frame_col_;
  std::vector<GridCell> cells_;
  GridPen pen_;
  int row_ = 0;
  int col_ = 0;
  bool known_ = false;
  bool cursor_visible_ = true;
  int cursor_style_ = 0;
  bool ascii_only_ = true;
};

}  // namespace terminal_test
