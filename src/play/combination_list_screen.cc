/*
 * Shows the pairs or triads list in a framed column at the right of the entry screen. The table's
 * `mode` records which kind the entries hold, so a list is counted again only when it differs from
 * the kind asked for. ShowCombinationList saves the screen state and, when the list would cover
 * the grid, opens a window over the covered area. It then loops: it draws the frame, builds the
 * list if needed, and draws rows and reads list keys until F2 or F3 asks for the other kind, or
 * Enter or Esc leaves.
 */
#include "play/combination_list_screen.h"

#include <algorithm>
#include <string>

#include "platform/console_screen.h"
#include "play/number_grid.h"
#include "text/text_format.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace play {

namespace {

// The list window spans columns 64-80 from row 6; its bottom row is the list height plus 8.
constexpr int kLeft = 64;
constexpr int kTop = 6;
constexpr int kRight = 80;
constexpr int kShortestList = 12;
// Beyond this many numbers the list covers the grid, so what it covers is saved.
constexpr int kMostNumbersBesideTheGrid = 54;
constexpr int16_t kListHelp = 301;
// The progress shows on screen once per this many games; the counters are written every game.
constexpr int kGamesPerProgressShow = 64;

const char* KindWord(CombinationMode mode) { return mode == kPairs ? "PAIRS" : "TRIADS"; }

// The window is cleared only when it covers the grid or is about to be rebuilt. Otherwise only the
// title line is blanked and written again, and the rows are left for DrawRows.
void DrawListWindow(const CombinationTable& table, CombinationMode mode, int height, bool clear) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetWindow(kLeft, kTop, kRight, height + 8);
  ui::DrawFrame(ui::kDoubleFrame, box);
  ui::SetTextAttr(box);
  if (clear || table.mode != mode) ui::ClearWindow();
  ui::FillCells(1, 1, ui::CurrentWindow().Width(), ' ', box);
  ui::WriteCentred(1, KindWord(mode));
}

// Writes the progress in the window while the list is counted and leaves the window empty except
// for its title.
void Build(CombinationTable& table, CombinationMode mode, const WheelGames& wheel) {
  ui::WriteCentred(5, "Building");
  ui::WriteCentred(6, "List");
  const std::string kind = KindWord(mode);
  BuildCombinationList(table, mode, wheel, [&](int game) {
    ui::WriteCentred(5, text::FormatNumber(game, 5 | text::kNoThousands) + " Combs ");
    ui::WriteCentred(6, text::FormatNumber(table.count, 6 | text::kNoThousands) + " " + kind);
    // Progress text is written into the screen every game, but the screen is shown only every 64th
    // game, which keeps a long build from being slowed by output.
    if (game % kGamesPerProgressShow == 0) platform::ShowScreen();
  });
  if (table.not_counted > 0) {
    // Rows 9-15 of a list that high; a shorter list (13 rows) has the warning moved up so that
    // its last line stays inside the window.
    const int up = std::max(0, 15 - ui::CurrentWindow().Height());
    ui::WriteCentred(9 - up, "WARNING!!!");
    ui::WriteCentred(10 - up, "Too Many");
    ui::WriteCentred(11 - up, "Combinations:");
    ui::WriteCentred(12 - up, text::FormatNumber(table.not_counted, 0) + " triads");
    ui::WriteCentred(13 - up, "Not Counted.");
    ui::WriteCentred(15 - up, "Press a key.");
    ui::GetKey();
  }
  ui::ClearWindow();
  ui::WriteCentred(1, KindWord(mode));
}

// A row reads as a 4-wide frequency followed by each position label right-aligned in 3 columns.
// That is two labels for pairs and three for triads, so 13 characters for a triad.
std::string RowText(const CombinationTable& table, int index, int numbers_used) {
  const CombinationEntry entry = EntryAt(table, index, numbers_used);
  std::string text = text::FormatNumber(entry.frequency, 4 | text::kNoThousands);
  const int shown = table.mode == kTriads ? 3 : 2;
  for (int i = 0; i < shown; ++i) text += text::RightAligned(PositionLabel(entry.positions[i]), 3);
  return text;
}

void DrawRows(const CombinationTable& table, int height, int numbers_used) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  const int width = ui::CurrentWindow().Width();
  for (int r = 1; r <= height; ++r) {
    ui::FillCells(1, r + 1, width, ' ', box);
    const int index = table.list_top + r;
    if (index <= table.count) ui::PutText(1, r + 1, RowText(table, index, numbers_used), box);
  }
  // `list_cursor` is a row of the window, not an entry index. An empty list gets no highlight.
  if (table.count > 0) {
    ui::PaintCells(1, table.list_cursor + 1, width, ui::Colour(ui::kHighlightColour));
  }
}

}  // namespace

void ShowCombinationList(CombinationTable& table, CombinationMode mode, const WheelGames& wheel,
                         const ui::WindowRect& entry_window) {
  // The list is at least 12 rows long and otherwise three rows shorter than the entry window.
  const int height = std::max(entry_window.Height() - 3, kShortestList);
  const bool covers_grid = wheel.numbers_used > kMostNumbersBesideTheGrid;
  const ui::ScreenState entry_state = ui::SaveScreenState();
  if (covers_grid) ui::OpenWindow(kLeft, kTop, kRight, height + 8);

  while (true) {
    DrawListWindow(table, mode, height, covers_grid);
    if (table.mode != mode) Build(table, mode, wheel);
    int top = table.list_top;
    // An empty list allows cursor 0; otherwise the cursor is kept within rows 1 to the list
    // height.
    int cursor = std::clamp<int>(table.list_cursor, table.count > 0 ? 1 : 0, height);
    bool rebuild = false;
    while (!rebuild) {
      // Stored before each draw because DrawRows reads the scroll position and cursor from the
      // table.
      table.list_top = static_cast<int16_t>(top);
      table.list_cursor = static_cast<int16_t>(cursor);
      DrawRows(table, height, wheel.numbers_used);
      const uint8_t key = ui::ListKey(top, cursor, height, table.count);
      if (key == ui::kEnterKey || key == ui::kEscKey || ui::EscPressed()) {
        table.list_top = static_cast<int16_t>(top);
        table.list_cursor = static_cast<int16_t>(cursor);
        // The highlighted row goes back to box colour, so a list left on screen shows no cursor.
        ui::PaintCells(1, cursor + 1, ui::CurrentWindow().Width(), ui::Colour(ui::kBoxColour));
        if (covers_grid) ui::CloseWindow();
        ui::RestoreScreenState(entry_state);
        return;
      }
      if (key == ui::kF1) {
        ui::ShowHelp(kListHelp);
      } else if (key == ui::kF2 || key == ui::kF3) {
        const CombinationMode chosen = key == ui::kF2 ? kPairs : kTriads;
        // Asking for the kind already shown does nothing. Otherwise the outer loop sees table.mode
        // differ from `mode`, then clears the window and builds the other kind.
        if (chosen != table.mode) {
          mode = chosen;
          rebuild = true;
        }
      }
    }
  }
}

}  // namespace play
