/*
 * Writes characters and attributes straight into the platform screen buffer without moving the
 * cursor. Every run goes through ForRun, which maps 1-based window-relative coordinates to screen
 * cells. ForRun clips against a rectangle: the current window for the plain functions, the whole
 * screen for the Abs ones, or a one-column-wider rectangle for dividers. DrawFrame shrinks the
 * current window to the frame's inside. DrawDivider and DrawShadow, called afterwards, work
 * outward from that inside to the frame.
 */
#include "ui/drawing.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/console_screen.h"
#include "ui/console_writer.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

namespace {
// Top-left, top, top-right, left side, right side, bottom-left, bottom, bottom-right.
constexpr std::array<std::array<uint8_t, 8>, 2> kFrameChars = {{
    {0xDA, 0xC4, 0xBF, 0xB3, 0xB3, 0xC0, 0xC4, 0xD9},
    {0xC9, 0xCD, 0xBB, 0xBA, 0xBA, 0xC8, 0xCD, 0xBC},
}};

// Left junction, line, right junction.
constexpr std::array<std::array<uint8_t, 3>, 4> kDividerChars = {{
    {0xC3, 0xC4, 0xB4},
    {0xC6, 0xCD, 0xB5},
    {0xC7, 0xC4, 0xB6},
    {0xCC, 0xCD, 0xB9},
}};

constexpr WindowRect kWholeScreen{1, 1, platform::kScreenColumns, platform::kScreenRows};

// Calls put(cell) for each cell of a run of `count` cells from (x, y) of `clip`; the run
// starts only when its first cell lies inside and is cut at the right edge.
template <typename Put>
void ForRun(const WindowRect& clip, int x, int y, int count, Put put) {
  // Zero or negative counts write nothing, which covers frames narrower than three columns.
  if (count <= 0) return;
  int column = clip.left + x - 1;
  int row = clip.top + y - 1;
  // A start cell outside the clip writes nothing, even if later cells would fall inside.
  if (column < clip.left || column > clip.right || row < clip.top || row > clip.bottom) return;
  // With a clip of columns 10..20, x 8 and count 5: column 17, last min(21, 20) = 20, so four
  // cells are written.
  int last = std::min(column + count - 1, clip.right);
  // The screen buffer is 0-based, hence the row - 1 and column - 1.
  for (int i = 0; column + i <= last; ++i) put(i, platform::Screen().at(row - 1, column + i - 1));
}

void Fill(const WindowRect& clip, int x, int y, int count, uint8_t ch, uint8_t attr) {
  ForRun(clip, x, y, count, [&](int, platform::Cell& cell) { cell = {ch, attr}; });
}

void Text(const WindowRect& clip, int x, int y, std::string_view text, uint8_t attr) {
  ForRun(clip, x, y, static_cast<int>(text.size()), [&](int i, platform::Cell& cell) {
    cell = {static_cast<uint8_t>(text[i]), attr};
  });
}

// For example, width 40 and length 10 give column 16.
int CentredColumn(int width, int length) { return (width + 3 - length) / 2; }
}  // namespace

void FillCells(int x, int y, int count, uint8_t ch, uint8_t attr) {
  Fill(CurrentWindow(), x, y, count, ch, attr);
}

void PaintCells(int x, int y, int count, uint8_t attr) {
  ForRun(CurrentWindow(), x, y, count, [&](int, platform::Cell& cell) { cell.attr = attr; });
}

void PutText(int x, int y, std::string_view text, uint8_t attr) {
  Text(CurrentWindow(), x, y, text, attr);
}

void FillCellsAbs(int x, int y, int count, uint8_t ch, uint8_t attr) {
  Fill(kWholeScreen, x, y, count, ch, attr);
}

void PutTextAbs(int x, int y, std::string_view text, uint8_t attr) {
  Text(kWholeScreen, x, y, text, attr);
}

void DrawFrame(int style, uint8_t attr) {
  // Styles outside 1..2 are clamped to the nearest table row.
  const auto& c = kFrameChars[std::clamp(style, 1, 2) - 1];
  WindowRect w = CurrentWindow();
  int width = w.Width();
  int height = w.Height();
  FillCells(1, 1, 1, c[0], attr);
  FillCells(2, 1, width - 2, c[1], attr);
  FillCells(width, 1, 1, c[2], attr);
  for (int row = 2; row <= height - 1; ++row) {
    FillCells(1, row, 1, c[3], attr);
    FillCells(width, row, 1, c[4], attr);
  }
  FillCells(1, height, 1, c[5], attr);
  FillCells(2, height, width - 2, c[6], attr);
  FillCells(width, height, 1, c[7], attr);
  // Later drawing and a second frame happen inside this one.
  SetWindow(w.left + 1, w.top + 1, w.right - 1, w.bottom - 1);
}

void DrawDivider(int row, int style, uint8_t attr) {
  const auto& c = kDividerChars[std::clamp(style, 1, 4) - 1];
  WindowRect inside = CurrentWindow();
  // The extra column on each side puts the junction characters on the frame's side columns; `row`
  // still counts from the inside's top.
  WindowRect widened{inside.left - 1, inside.top, inside.right + 1, inside.bottom};
  int width = widened.Width();
  Fill(widened, 1, row, 1, c[0], attr);
  Fill(widened, 2, row, width - 2, c[1], attr);
  Fill(widened, width, row, 1, c[2], attr);
}

void DrawShadow() {
  WindowRect inside = CurrentWindow();
  int frame_left = inside.left - 1;
  int frame_right = inside.right + 1;
  int frame_top = inside.top - 1;
  int frame_bottom = inside.bottom + 1;
  // A shadow cell outside what the top window saved would stay behind when it closes.
  WindowRect saved = kWholeScreen;
  // `saved` starts as the whole screen and is handed to TopWindowRegion; shade skips every cell
  // outside what it then holds.
  TopWindowRegion(saved);
  auto shade = [&](int column, int row) {
    // The `>=` also leaves the bottom screen row unshaded.
    if (row >= platform::kScreenRows || column > platform::kScreenColumns || column < 1 ||
        row < 1) {
      return;
    }
    if (column < saved.left || column > saved.right || row < saved.top || row > saved.bottom) {
      return;
    }
    platform::Cell& cell = platform::Screen().at(row - 1, column - 1);
    // In colour, only the attribute darkens and the character stays; otherwise the cell becomes
    // the shade character.
    if (!ColourInUse()) cell.ch = kShadeChar;
    cell.attr = 0x07;
  };
  // Two columns right of the frame, from one row below its top to one row below its bottom; a
  // frame over columns 10..30 and rows 5..10 shades columns 31 and 32 on rows 6..11.
  for (int row = frame_top + 1; row <= frame_bottom + 1; ++row) {
    shade(frame_right + 1, row);
    shade(frame_right + 2, row);
  }
  // The row under the frame, offset two columns right; for the frame above, columns 12..32 on row
  // 11.
  for (int column = frame_left + 2; column <= frame_right + 2; ++column) {
    shade(column, frame_bottom + 1);
  }
}

void WriteCentred(int row, std::string_view text) {
  int column = CentredColumn(CurrentWindow().Width(), static_cast<int>(text.size()));
  // Text longer than the window would give a column below 1, so it starts at the first column
  // instead.
  GotoXY(std::max(column, 1), row);
  WriteText(text);
}

void WriteBanner(int row, std::string_view text, uint8_t attr) {
  const std::string chevrons_in(3, static_cast<char>(kRightChevron));
  const std::string chevrons_out(3, static_cast<char>(kLeftChevron));
  std::string banner = chevrons_in + " " + std::string(text) + " " + chevrons_out;
  uint8_t previous_attr = TextAttr();
  SetTextAttr(attr);
  WriteCentred(row, banner);
  // Recomputes the column WriteCentred used, so the blinking repaint lands exactly on the
  // chevrons.
  int column = std::max(CentredColumn(CurrentWindow().Width(), static_cast<int>(banner.size())), 1);
  uint8_t blinking = static_cast<uint8_t>(attr + 128);
  PutText(column, row, chevrons_in, blinking);
  PutText(column + static_cast<int>(banner.size()) - 3, row, chevrons_out, blinking);
  // The caller's text attribute is restored.
  SetTextAttr(previous_attr);
}

void WriteCentredAbs(int row, std::string_view text, uint8_t attr) {
  // A 7-character text starts at column 37.
  PutTextAbs((81 - static_cast<int>(text.size())) / 2, row, text, attr);
}

}  // namespace ui
