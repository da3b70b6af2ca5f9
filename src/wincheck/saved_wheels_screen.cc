/*
 * Runs the saved wheels screen, a scrolling list of the win check table's records with one
 * highlighted bar. ShowSavedWheels draws the frame once, then loops: it draws the list and passes
 * each key from ListKey to ActOnKey, which views, deletes, marks, edits, prints or checks records.
 * Viewing, printing and checking go through the seam of function pointers set by
 * SetSavedWheelsSeam, and a missing one beeps. On leaving, the table is saved and the current
 * wheel record is put back.
 */
#include "wincheck/saved_wheels_screen.h"

#include <string>

#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/saved_wheel_line.h"
#include "wincheck/saved_wheel_tickets.h"
#include "wincheck/win_check_file.h"

namespace wincheck {

namespace {

constexpr int kMessageRow = 20;
constexpr int kTitleRow = 4;
constexpr int kCountRow = 23;
constexpr int kReferenceColumn = 41;
constexpr int16_t kScreenHelp = 420;
constexpr int16_t kReferenceHelp = 310;
constexpr const char* kStatusText = "F1-Help  F2-Print  F3-Edit F4-View  F5-Mark  F6-Del  F7-Check";
// The field length is one more than the longest reference, combined with the capitalising flag.
constexpr uint16_t kReferenceField =
    static_cast<uint16_t>((tickets::kMaxReferenceLength + 1) | ui::kCapitaliseField);

SavedWheelsSeam& Seam() {
  // Every pointer stays null until SetSavedWheelsSeam is called, so those keys beep until then.
  static SavedWheelsSeam seam;
  return seam;
}

// top is the number of records scrolled above the list and bar the 1-based row of the highlight,
// so their sum is the highlighted record's number; page is the number of rows.
struct SavedWheelsList {
  ui::WindowRect lines;  // the list's lines, below the column heading
  int page = 0;
  int top = 0;
  int bar = 1;
  int count_shown = -1;  // the count the screen went to the end for
  bool leave = false;

  int Highlighted() const { return top + bar; }
};

void DrawScreen(SavedWheelsList& list) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::OpenWindow(1, 3, 80, 25);
  ui::SetTextAttr(ui::Colour(ui::kScreenColour));
  ui::ClearWindow();
  ui::SetWindow(2, 4, 79, 23);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::DrawFrame(ui::kDoubleFrame, highlight);
  ui::WriteCentredAbs(kTitleRow, " WHEELS SAVED FOR WIN CHECK ", highlight);
  ui::PutText(1, 1, kSavedWheelsHeading, highlight);
  const ui::WindowRect inside = ui::CurrentWindow();
  // The list's window is the frame's inside without its first row, which holds the column heading.
  list.lines = {inside.left, inside.top + 1, inside.right, inside.bottom};
  list.page = list.lines.Height();
  ui::SetStatusLine(kStatusText, 1);
}

// On entry, and after the table grew, the last record is highlighted at the foot of the list.
void MoveToEnd(SavedWheelsList& list) {
  const int count = SavedWheelCount();
  if (count > list.page) {
    // With 30 records and a page of 18 rows, top is 12 and bar 18, so record 30 is highlighted.
    list.top = count - list.page;
    list.bar = list.page;
  } else {
    list.top = 0;
    list.bar = count;
  }
  list.count_shown = count;
}

void DrawList(const SavedWheelsList& list) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const int count = SavedWheelCount();
  ui::WriteCentredAbs(kCountRow,
                      " SAVED WHEELS: " + text::FormatNumber(count, 4 | text::kNoThousands) + " ",
                      highlight);
  ui::SetWindow(list.lines);
  ui::SetTextAttr(highlight);
  const int width = list.lines.Width();
  for (int i = 1; i <= list.page; ++i) {
    // Every row is cleared, so the rows below the last record stay empty.
    ui::FillCells(1, i, width, ' ', highlight);
    const int number = list.top + i;
    if (number <= count) ui::PutText(1, i, FormatSavedWheelLine(number), highlight);
  }
  ui::PaintCells(1, list.bar, width, ui::Colour(ui::kBoxColour));
}

void View(SavedWheelsList& list) {
  if (Seam().show_wheel == nullptr) {
    ui::Beep();
    return;
  }
  const tickets::WheelRecord record = SavedWheel(list.Highlighted());
  if (!SelectSavedWheel(record)) return;
  // The wheel screen is shown for the saved record; ShowSavedWheels restores the record it kept
  // when it leaves.
  CurrentWheelRecord() = record;
  ui::OpenWindow(1, 3, 80, 25);
  Seam().show_wheel();
  ui::CloseWindow();
  // If the wheel screen added records, the list jumps to the new last one.
  if (SavedWheelCount() > list.count_shown) MoveToEnd(list);
}

void Delete(SavedWheelsList& list) {
  DeleteSavedWheel(list.Highlighted());
  const int count = SavedWheelCount();
  // Lowering count_shown here lets View still notice a record added after a deletion.
  list.count_shown = count;
  if (count == 0) {
    list.leave = true;
  } else if (list.Highlighted() > count) {
    if (list.bar > 1) {
      --list.bar;
    } else {
      --list.top;
    }
  }
}

// Any non-zero mark becomes 0, and 0 becomes 1.
void ToggleMark(tickets::WheelRecord& record) { record.set_mark(record.mark() == 0 ? 1 : 0); }

void MarkMenu(const SavedWheelsList& list) {
  const int choice = ui::PickMenu(
      0, 0, 1, "Mark for Win Check",
      "1. Mark/Unmark Highlighted System.|2. MARK all systems.|3. UNMARK all systems.");
  if (choice == 1) ToggleMark(SavedWheel(list.Highlighted()));
  if (choice == 2 || choice == 3) {
    for (int r = 1; r <= SavedWheelCount(); ++r) SavedWheel(r).set_mark(choice == 2 ? 1 : 0);
  }
}

void EditReference(const SavedWheelsList& list) {
  tickets::WheelRecord& record = SavedWheel(list.Highlighted());
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::SetStatusLine("F1-Help", 1);
  // While editing, the bar takes the normal colour so that the field stands out.
  ui::PaintCells(1, list.bar, list.lines.Width(), highlight);
  ui::SetTextAttr(highlight);
  std::string text = record.reference();
  while (true) {
    ui::GotoXY(kReferenceColumn, list.bar);
    ui::EditField(text, kReferenceField);
    // F1 shows help and reopens the field; any other key, or Esc, ends the edit.
    if (ui::LastKey() != ui::kF1 || ui::EscPressed()) break;
    ui::ShowHelp(kReferenceHelp);
  }
  // However the field was left, what it holds is the reference.
  record.set_reference(text);
  ui::SetStatusLine(kStatusText, 1);
}

void CallOrBeep(void (*work)()) {
  if (work == nullptr) {
    ui::Beep();
  } else {
    work();
  }
}

void ActOnKey(SavedWheelsList& list, uint8_t key) {
  switch (key) {
    case ui::kEnterKey:
    case 'V':
    case ui::kF4:
      View(list);
      break;
    case ui::kF6:
      if (ui::AskYesNo(kMessageRow, "Verify: Delete System")) Delete(list);
      break;
    case ui::kCtrlY:
      // Ctrl-Y deletes without the question that F6 asks.
      Delete(list);
      break;
    case ' ':
      ToggleMark(SavedWheel(list.Highlighted()));
      break;
    case ui::kF5:
      MarkMenu(list);
      break;
    case 'C':
    case ui::kF7:
      if (Seam().check_marked_wheels == nullptr) {
        ui::Beep();
      } else {
        // The check starts from the highlighted record.
        Seam().check_marked_wheels(list.Highlighted());
      }
      break;
    case 'E':
    case ui::kF3:
      EditReference(list);
      break;
    case 'P':
    case ui::kF2:
      CallOrBeep(Seam().print_saved_wheels);
      break;
    case ui::kF1:
      ui::ShowHelp(kScreenHelp);
      break;
    case ui::kEscKey:
      list.leave = true;
      break;
    default:
      break;
  }
}

}  // namespace

void SetSavedWheelsSeam(const SavedWheelsSeam& seam) { Seam() = seam; }

void ShowSavedWheels() {
  if (SavedWheelCount() == 0) {
    ui::MessageBox(kMessageRow, "No Wheels have been saved for Win Checking.");
    return;
  }
  // View overwrites the current wheel record, so it is kept here and put back on leaving.
  const tickets::WheelRecord kept = CurrentWheelRecord();
  SavedWheelsList list;
  DrawScreen(list);
  MoveToEnd(list);
  while (!list.leave && SavedWheelCount() > 0) {
    DrawList(list);
    const uint8_t key = ui::ListKey(list.top, list.bar, list.page, SavedWheelCount());
    // A key of 0 does nothing, and an Esc press is passed on as the Esc key whatever key code came
    // with it.
    if (key != 0) ActOnKey(list, ui::EscPressed() ? ui::kEscKey : key);
  }
  ui::CloseWindow();
  // The table is written to disk only now, after every change made on the screen.
  if (!SaveWinCheckFile()) {
    ui::MessageBox(kMessageRow,
                   SaveFailureMessage("| The Saved Wheels Will be Written Again on Exit."));
  }
  CurrentWheelRecord() = kept;
}

}  // namespace wincheck
