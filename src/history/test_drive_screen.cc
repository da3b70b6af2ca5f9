/*
 * Runs the test drive screen. It finds and loads a history file, takes over the wheel screen's
 * ticket area, and computes all totals in one pass while showing progress. It then lets the player
 * browse the drawings with a highlighted bar. TestDriveScreen holds the scroll state, and Browse
 * repaints only what changed by comparing top, bar and the shown drawing with drawn_top,
 * painted_bar and detailed. Each visible drawing's results are recomputed from the tickets
 * whenever the list is drawn, while the totals and group counts come from that one pass.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "history/history_chooser.h"
#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history/test_drive.h"
#include "platform/console_screen.h"
#include "print/print_output.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/check_settings.h"
#include "wincheck/minimum_prize_screen.h"
#include "wincheck/win_check_file.h"

namespace history {

namespace {

constexpr int16_t kTestDriveHelp = 330;
constexpr int kMessageRow = 20;
// The ticket area of the wheel screen, which the test drive takes over: below the player's
// numbers, down to the last row inside the frame.
constexpr int kAreaLastRow = 22;
constexpr int kTotalsRow = 23;  // the frame's bottom line
constexpr int kSecondTotalsRow = 24;
constexpr int kProgressEvery = 64;  // drawings between two showings of the progress line
constexpr uint8_t kDoubleLine = 0xCD;
constexpr const char* kHeading = "DRAW#   DATE   RESULTS";
constexpr const char* kNeedsHistavo =
    "This feature requires the Histavo/Histavo Plus|to be installed on the same disk/directory.";

struct TestDriveScreen {
  wincheck::TicketSets tickets;
  int pick_size = 0;
  wincheck::DrawingShape shape;
  int count = 0;       // drawings
  int lines = 0;       // L: list lines
  int width = 0;       // of the area
  // top + bar is the number of the drawing under the bar, counted from 1.
  int top = 0;         // drawings above the list
  int bar = 1;         // list line of the bar, 1..L
  // -1 never equals a real top, so Browse redraws the list on its next pass.
  int drawn_top = -1;  // top when the list was drawn last
  int painted_bar = 0;
  int detailed = 0;  // the drawing on the detail line
  TestDriveTotals totals;
};

// File names are compared without regard to case.
bool SameName(std::string_view a, std::string_view b) {
  return text::UpperCase(a) == text::UpperCase(b);
}

// The remembered history file of the pick size when it reaches `highest`, else the first one
// that does.
std::string OfferedHistoryFile(int pick_size, int highest) {
  const std::string remembered = wincheck::HistoryFileName(pick_size);
  for (const HistoryListEntry& entry : HistoryFilesFrom(highest)) {
    // The name is returned as the list spells it, not as it was remembered.
    if (SameName(entry.name(), remembered)) return entry.name();
  }
  return FirstHistoryFile(highest);
}

// Finds, offers and loads the history file; false (after telling the player why, unless the
// player left the list with Esc) when there is none to test against.
bool LoadTestHistory(int pick_size, int highest) {
  if (!HistavoInstalled()) {
    ui::MessageBox(kMessageRow, kNeedsHistavo);
    return false;
  }
  const int available = CountHistoryFiles(highest);
  if (available == 0) {
    ui::MessageBox(kMessageRow, "Sorry. No Game Histories with at least " +
                                    std::to_string(highest) + " numbers are available.");
    return false;
  }
  std::string name = OfferedHistoryFile(pick_size, highest);
  // With a single file, the offered name is used without showing the chooser. Leaving the chooser
  // with any key but Enter ends the test drive.
  if (available > 1) {
    ChooseHistoryFile(highest, name);
    if (ui::LastKey() != ui::kEnterKey) return false;
  }
  // The name is remembered for the pick size before loading, so it stays remembered even when the
  // load fails.
  wincheck::SetHistoryFileName(pick_size, name);
  if (!LoadHistory(name, true)) {
    ui::MessageBox(kMessageRow, UnableToReadMessage(name));
    return false;
  }
  if (LoadedDrawingCount() == 0) {
    ui::MessageBox(kMessageRow, "No drawings are in History File - " + name);
    return false;
  }
  return true;
}

int MinimumSetting(const TestDriveScreen& s) { return wincheck::MinimumPrize(s.pick_size); }

void CalculateTotals(TestDriveScreen& s) {
  ui::SetTextAttr(ui::Colour(ui::kScreenColour));
  ui::WriteCentred(s.lines / 2 + 1, "*** Calculating Totals ***");
  const std::string of = " of " + std::to_string(s.count);
  s.totals = ComputeTestDriveTotals(s.tickets, wincheck::CurrentWheelRecord(), [&](int i) {
    ui::WriteCentred(s.lines / 2 + 3, "Drawing: " + text::RightAligned(std::to_string(i), 4) + of);
    // The progress text is written for every drawing, but the screen is shown only on the first
    // drawing, every 64th and the last.
    if (i == 1 || i % kProgressEvery == 0 || i == s.count) platform::ShowScreen();
  });
}

// The status line and the totals on the frame's bottom line (continued below it when they are
// wider than the frame).
void DrawHead(const TestDriveScreen& s) {
  const int setting = MinimumSetting(s);
  ui::SetStatusLine("F1-Help  F2-Print  F3-ChangeMinPrize(" +
                        std::to_string(MinimumPrizeShown(setting, s.pick_size)) + ")  F4-GroupTest",
                    1);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  // The frame's bottom line is redrawn and the row below it is blanked before the totals are
  // written, so a shorter total leaves no old text behind.
  ui::FillCellsAbs(2, kTotalsRow, 78, kDoubleLine, ui::Colour(ui::kBoxColour));
  ui::FillCellsAbs(1, kSecondTotalsRow, 80, ' ', ui::Colour(ui::kScreenColour));
  const std::string totals =
      FormatTotals(s.totals.hits, s.pick_size, MinimumPrizeInUse(setting, s.pick_size));
  // Wrapped at 78 columns with no indent. WrapEntries returns at least one line for this non-empty
  // text, and only the first two lines are shown, on the frame line and the row below it.
  const std::vector<std::string> lines = WrapEntries(totals, 78, 0);
  ui::WriteCentredAbs(kTotalsRow, lines[0], highlight);
  if (lines.size() > 1) ui::WriteCentredAbs(kSecondTotalsRow, lines[1], highlight);
}

void DrawList(TestDriveScreen& s) {
  const int minimum = MinimumPrizeInUse(MinimumSetting(s), s.pick_size);
  for (int line = 1; line <= s.lines; ++line) {
    const int d = s.top + line;
    const uint8_t attr = ui::Colour(line == s.bar ? ui::kHighlightColour : ui::kBoxColour);
    // List line n sits on window row n + 1, below the heading on row 1. Lines past the last
    // drawing are only blanked.
    ui::FillCells(1, line + 1, s.width, ' ', attr);
    if (d > s.count) continue;
    const DrawingArea drawing = GetDrawing(d);
    const wincheck::WinTallies tallies = wincheck::ComputeWinTallies(s.tickets, drawing, s.shape);
    ui::PutText(1, line + 1,
                DrawingLine(d, drawing, FormatDrawingResults(tallies, s.pick_size, minimum)), attr);
  }
  // Recording what was painted lets Browse skip the list next time and only move the bar.
  s.drawn_top = s.top;
  s.painted_bar = s.bar;
}

void MoveBar(TestDriveScreen& s) {
  // Only colours change here: the old bar row returns to the box colour and the new one is
  // highlighted, without rewriting any text.
  ui::PaintCells(1, s.painted_bar + 1, s.width, ui::Colour(ui::kBoxColour));
  ui::PaintCells(1, s.bar + 1, s.width, ui::Colour(ui::kHighlightColour));
  s.painted_bar = s.bar;
}

void DrawDetail(TestDriveScreen& s) {
  const int d = s.top + s.bar;
  const uint8_t attr = ui::Colour(ui::kScreenColour);
  // The detail line is the row just below the list: the heading plus L list rows puts it at row L
  // + 2.
  ui::FillCells(1, s.lines + 2, s.width, ' ', attr);
  ui::PutText(1, s.lines + 2, DrawingDetailLine(d, GetDrawing(d), s.shape), attr);
  s.detailed = d;
}

// The group test box, in a window of its own that the next key closes again.
void OpenGroupBox(const TestDriveScreen& s) {
  const GroupTestText text =
      GroupTestLines(s.totals.groups, s.shape.drawn_count, s.shape.bonus_count);
  const GroupBoxPlace place = PlaceGroupBox(static_cast<int>(text.rows.size()));
  const ui::WindowRect area = ui::CurrentWindow();
  // The window opened at the box's place is the one Browse closes after the next key.
  // SetWindow(area) makes the previous window current again before GroupTest draws in its own.
  ui::OpenWindow(place.left, place.top, place.right, place.bottom);
  ui::SetWindow(area);
  GroupTest(s.totals.groups, s.shape);
}

void Browse(TestDriveScreen& s) {
  bool head = true;
  bool box_open = false;
  while (true) {
    if (head) {
      DrawHead(s);
      s.drawn_top = -1;
      head = false;
    }
    if (s.top != s.drawn_top) {
      DrawList(s);
    } else if (s.bar != s.painted_bar) {
      MoveBar(s);
    }
    if (s.top + s.bar != s.detailed) DrawDetail(s);

    // Movement is left to ListKey; a key of 0 only loops back to repaint.
    const uint8_t key = ui::ListKey(s.top, s.bar, s.lines, s.count);
    // The group box stays up until the next key, whatever that key is, and it is closed before
    // that key is acted on.
    if (box_open) {
      ui::CloseWindow();
      box_open = false;
    }
    if (key == 0) continue;
    if (key == ui::kEscKey || ui::EscPressed()) return;
    switch (key) {
      case ui::kF1:
      case 'H':
        ui::ShowHelp(kTestDriveHelp);
        break;
      case ui::kF2:
      case 'P':
        PrintTestDrive(s.tickets);
        break;
      case ui::kF3:
      case 'C':
        // The heading and the list are redrawn only when EnterMinimumPrize returns true.
        head = wincheck::EnterMinimumPrize(s.pick_size, ui::Colour(ui::kHighlightColour));
        break;
      case ui::kF4:
      case 'G':
        OpenGroupBox(s);
        box_open = true;
        break;
      default:
        break;
    }
  }
}

}  // namespace

// Draws the group test into a framed window at PlaceGroupBox's place, then restores the screen
// state saved before.
void GroupTest(const GroupCounts& counts, wincheck::DrawingShape shape) {
  const GroupTestText text = GroupTestLines(counts, shape.drawn_count, shape.bonus_count);
  const GroupBoxPlace place = PlaceGroupBox(static_cast<int>(text.rows.size()));
  const ui::ScreenState before = ui::SaveScreenState();
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetWindow(place.left, place.top, place.right, place.bottom);
  ui::DrawFrame(ui::kSingleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  // In two-column mode each column gets half the window width, and the column heading repeats over
  // each column.
  const int column_step = ui::CurrentWindow().Width() / place.columns;
  ui::PutText(1, 1, text.heading[0], box);
  for (int column = 0; column < place.columns; ++column) {
    ui::PutText(1 + column * column_step, 2, text.heading[1], box);
  }
  for (size_t r = 0; r < text.rows.size(); ++r) {
    const int column = static_cast<int>(r) / place.rows_per_column;
    const int line = static_cast<int>(r) % place.rows_per_column;
    ui::PutText(1 + column * column_step, 3 + line, text.rows[r], box);
  }
  ui::RestoreScreenState(before);
}

void TestDrive(std::span<const uint8_t> tickets, int highest_number) {
  const wheellib::CurrentWheel& wheel = wheellib::Library().current;
  const int k = wheel.pick_size;
  // Nothing happens when the wheel has no pick size or no games, or when there are fewer ticket
  // bytes than games × k.
  if (k < 1 || wheel.games < 1 ||
      tickets.size() < static_cast<size_t>(wheel.games) * static_cast<size_t>(k)) {
    return;
  }
  if (!LoadTestHistory(k, highest_number)) return;

  TestDriveScreen s;
  s.pick_size = k;
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(k);
  // Only the first games × k bytes are used, split into tickets by the pick size.
  s.tickets = wincheck::MakeTicketSets(tickets.first(size), k);
  s.shape = LoadedShape();
  s.count = LoadedDrawingCount();

  ui::OpenWindow(1, 3, 80, 25);
  // The player's numbers take 25 per row, rounded up. For example, 49 numbers take 2 rows, so the
  // ticket area starts at row 8.
  const int number_rows = (wheel.numbers_used + 24) / 25;
  ui::SetWindow(2, number_rows + 6, 79, kAreaLastRow);
  ui::SetTextAttr(ui::Colour(ui::kScreenColour));
  ui::ClearWindow();
  s.width = ui::CurrentWindow().Width();
  // Two rows of the area are kept out of the list: the heading on row 1 and the detail line below
  // the list.
  s.lines = ui::CurrentWindow().Height() - 2;
  const std::string title = TestDriveTitle(CurrentGame().name);
  print::SetReportTitle(title);
  ui::WriteCentredAbs(3, (" " + title + " ").substr(0, 80), ui::Colour(ui::kHighlightColour));
  ui::PutText(1, 1, kHeading, ui::Colour(ui::kScreenColour));

  // The list starts scrolled to the end with the bar on the last drawing. With 300 drawings and 14
  // lines, top is 286 and bar is 14, so drawing 300 is highlighted.
  if (s.count > s.lines) {
    s.top = s.count - s.lines;
    s.bar = s.lines;
  } else {
    s.top = 0;
    s.bar = s.count;
  }
  // Totals are computed once here and are never recomputed while browsing.
  CalculateTotals(s);
  Browse(s);
  ui::CloseWindow();
}

}  // namespace history
