#include "platform/terminal_renderer.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "platform/cp437.h"

namespace platform {

namespace {

// What SGR sets for a cell. Colours are SGR numbers (30-37, 90-97, 40-47; 39 and 49 are the
// terminal's own colours).
struct Pen {
  int fg = 39;
  int bg = 49;
  bool bold = false;
  bool faint = false;
  bool underline = false;
  bool blink = false;
  bool reverse = false;
  bool operator==(const Pen&) const = default;
};

bool IsMonochrome(int mode) { return mode == 2 || mode == 7; }

// The PC numbers colours blue 1, green 2, red 4; ANSI numbers them red 1, green 2, blue 4.
int AnsiColour(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

// Grey level (0-255) of a PC colour as a grey-scale monitor shows it.
int Luma(int colour) {
  const int bright = (colour & 8) ? 0x55 : 0;
  const int red = ((colour & 4) ? 0xAA : 0) + bright;
  const int green = (colour == 6    ? 0x55
                     : (colour & 2) ? 0xAA
                                    : 0) +
                    bright;  // brown, not dark yellow
  const int blue = ((colour & 1) ? 0xAA : 0) + bright;
  return (299 * red + 587 * green + 114 * blue) / 1000;
}

// Monochrome: light text on dark is plain, dark text on light is reverse, the brightest text
// (yellow, white) is bold and the darkest faint; blue on black is the monochrome adapter's
// underline. The built-in schemes keep their roles apart: Screen 07h/1Bh plain, Box 0Fh/1Eh
// bold, Highlight 78h/70h reverse.
Pen MonochromePen(int fg, int bg) {
  Pen pen;
  if ((fg & 7) == 1 && bg == 0) {
    pen.underline = true;
    pen.bold = (fg & 8) != 0;
  } else if (Luma(bg) > Luma(fg)) {
    pen.reverse = true;
  } else {
    pen.bold = Luma(fg) >= 220;
    pen.faint = Luma(fg) < 100;
  }
  return pen;
}

Pen PenFor(uint8_t attr, bool monochrome) {
  const int fg = attr & 0x0F;
  const int bg = (attr >> 4) & 0x07;
  Pen pen;
  if (monochrome) {
    pen = MonochromePen(fg, bg);
  } else {
    pen.fg = ((fg & 8) ? 90 : 30) + AnsiColour(fg & 7);
    pen.bg = 40 + AnsiColour(bg);
  }
  pen.blink = (attr & 0x80) != 0;
  return pen;
}

void AppendCode(std::string& codes, int code) {
  if (!codes.empty()) codes += ';';
  codes += std::to_string(code);
}

std::string Sgr(const std::string& codes) { return codes.empty() ? "" : "\x1b[" + codes + "m"; }

// Every code of `to`, after a reset.
std::string FullSgr(const Pen& to) {
  std::string codes = "0";
  if (to.bold) AppendCode(codes, 1);
  if (to.faint) AppendCode(codes, 2);
  if (to.underline) AppendCode(codes, 4);
  if (to.blink) AppendCode(codes, 5);
  if (to.reverse) AppendCode(codes, 7);
  if (to.fg != 39) AppendCode(codes, to.fg);
  if (to.bg != 49) AppendCode(codes, to.bg);
  return Sgr(codes);
}

// Only the codes that differ between `from` and `to`, or a reset and all of `to` when shorter.
std::string SgrChange(const std::optional<Pen>& from, const Pen& to) {
  if (!from) return FullSgr(to);
  if (*from == to) return "";
  std::string codes;
  const bool intensity_changed = from->bold != to.bold || from->faint != to.faint;
  // SGR 22 ends both bold and faint, so whatever stays on is set again after it.
  const bool intensity_off = (from->bold && !to.bold) || (from->faint && !to.faint);
  if (intensity_changed) {
    if (intensity_off) AppendCode(codes, 22);
    if (to.bold && (intensity_off || !from->bold)) AppendCode(codes, 1);
    if (to.faint && (intensity_off || !from->faint)) AppendCode(codes, 2);
  }
  if (from->underline != to.underline) AppendCode(codes, to.underline ? 4 : 24);
  if (from->blink != to.blink) AppendCode(codes, to.blink ? 5 : 25);
  if (from->reverse != to.reverse) AppendCode(codes, to.reverse ? 7 : 27);
  if (from->fg != to.fg) AppendCode(codes, to.fg);
  if (from->bg != to.bg) AppendCode(codes, to.bg);
  std::string change = Sgr(codes);
  std::string full = FullSgr(to);
  return full.size() < change.size() ? full : change;
}

std::string Csi(int count, char final) {
  return count == 1 ? std::string("\x1b[") + final : "\x1b[" + std::to_string(count) + final;
}

std::string Repeat(std::string_view text, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += text;
  return out;
}

// Builds the bytes for one frame, keeping track of where the terminal's cursor is and which
// pen it writes with.
class FrameWriter {
 public:
  FrameWriter(const Frame& next, const RenderOptions& options)
      : next_(next),
        options_(options),
        monochrome_(options.monochrome || IsMonochrome(next.mode)) {}

  // Starts from a terminal showing another frame with its cursor at (row, col).
  void StartAt(int row, int col) {
    row_ = row;
    col_ = col;
    position_known_ = true;
  }

  // Starts from a blank screen: the whole terminal cleared, the cursor at its top-left (the
  // frame's only when the frame is not centred).
  void StartBlank() {
    out_ += "\x1b[0m\x1b[H\x1b[2J";
    pen_ = Pen{};
    if (options_.origin_row == 0 && options_.origin_col == 0) StartAt(0, 0);
  }

  void WriteCell(int row, int col) {
    MoveTo(row, col);
    const Cell& cell = next_.at(row, col);
    const Pen pen = PenFor(cell.attr, monochrome_);
    out_ += SgrChange(pen_, pen);
    pen_ = pen;
    out_ += Glyph(cell.ch);
    // After the last column the cursor stays put or waits to wrap, depending on the terminal.
    if (col + 1 < kScreenColumns) {
      col_ = col + 1;
    } else {
      position_known_ = false;
    }
  }

  void MoveTo(int row, int col) {
    if (position_known_ && row == row_ && col == col_) return;
    std::string best = Absolute(row, col);
    if (position_known_) {
      const std::string vertical = Vertical(row - row_);
      const auto consider = [&](const std::string& horizontal) {
        if (vertical.size() + horizontal.size() < best.size()) best = vertical + horizontal;
      };
      consider(Horizontal(row, col_, col));
      // A carriage return goes to the terminal's first column, which is the frame's only when
      // the frame is not centred.
      if (options_.origin_col == 0) consider("\r" + Horizontal(row, 0, col));
    }
    out_ += best;
    row_ = row;
    col_ = col;
    position_known_ = true;
  }

  std::string& out() { return out_; }

 private:
  std::string Absolute(int row, int col) const {
    row += options_.origin_row;
    col += options_.origin_col;
    if (col == 0) return row == 0 ? "\x1b[H" : "\x1b[" + std::to_string(row + 1) + "H";
    return "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(col + 1) + "H";
  }

  std::string_view Glyph(uint8_t ch) const {
    return options_.ascii ? Cp437ToAscii(ch) : Cp437ToUtf8(ch);
  }

  static std::string Vertical(int rows) {
    if (rows == 0) return "";
    if (rows < 0) return Csi(-rows, 'A');
    const std::string down = Csi(rows, 'B');
    return rows < static_cast<int>(down.size()) ? Repeat("\n", rows) : down;
  }

  // From column `from` to `to` on `row`. Going right, writing the cells in between again is
  // shortest when they are few and share the current pen; every cell already shows the new
  // frame's content there (it is unchanged or has been written).
  std::string Horizontal(int row, int from, int to) const {
    if (to == from) return "";
    if (to < from) {
      const std::string back = Csi(from - to, 'D');
      return from - to < static_cast<int>(back.size()) ? Repeat("\b", from - to) : back;
    }
    const std::string forward = Csi(to - from, 'C');
    if (!pen_ || to - from >= static_cast<int>(forward.size())) return forward;
    std::string text;
    for (int col = from; col < to; ++col) {
      const Cell& cell = next_.at(row, col);
      if (PenFor(cell.attr, monochrome_) != *pen_) return forward;
      text += Glyph(cell.ch);
    }
    return text.size() < forward.size() ? text : forward;
  }

  const Frame& next_;
  const RenderOptions& options_;
  const bool monochrome_;
  std::string out_;
  std::optional<Pen> pen_;
  int row_ = 0;
  int col_ = 0;
  bool position_known_ = false;
};

bool CursorVisible(uint16_t shape) { return (shape & kHiddenCursor) == 0; }

// A cursor that fills more than the lower half of the cell is a block, otherwise an underline.
bool BlockCursor(uint16_t shape) {
  const int start = (shape >> 8) & 0x1F;
  const int end = shape & 0x1F;
  return start * 2 <= end;
}

std::string CursorShape(const Frame* previous, const Frame& next, const RenderOptions& options) {
  const bool visible = CursorVisible(next.cursor_shape);
  const bool block = BlockCursor(next.cursor_shape);
  std::string out;
  if (!previous || CursorVisible(previous->cursor_shape) != visible)
    out += visible ? "\x1b[?25h" : "\x1b[?25l";
  if (visible && options.cursor_style &&
      (!previous || !CursorVisible(previous->cursor_shape) ||
       BlockCursor(previous->cursor_shape) != block)) {
    out += block ? "\x1b[1 q" : "\x1b[3 q";  // blinking, as the PC cursor blinks
  }
  return out;
}

int ClampRow(int row) { return std::clamp(row, 0, kScreenRows - 1); }
int ClampCol(int col) { return std::clamp(col, 0, kScreenColumns - 1); }

}  // namespace

std::string RenderFrame(const Frame* previous, const Frame& next, const RenderOptions& options) {
  if (previous && IsMonochrome(previous->mode) != IsMonochrome(next.mode)) previous = nullptr;
  FrameWriter writer(next, options);
  if (previous) {
    writer.StartAt(ClampRow(previous->cursor_row), ClampCol(previous->cursor_col));
  } else {
    writer.StartBlank();
  }
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenColumns; ++col) {
      if (!previous || previous->at(row, col) != next.at(row, col)) writer.WriteCell(row, col);
    }
  }
  writer.MoveTo(ClampRow(next.cursor_row), ClampCol(next.cursor_col));
  writer.out() += CursorShape(previous, next, options);
  return std::move(writer.out());
}

}  // namespace platform
