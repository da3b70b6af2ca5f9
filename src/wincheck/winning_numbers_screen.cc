/*
 * Runs the winning-number entry: an Entry holds a drawn row of up to 22 numbers and a bonus row of
 * up to 4, filled by LoadRows from the given drawing. Each pass of the loop edits the slot under
 * the current row's cursor, then acts on the key that ended that field. Only a kept entry is
 * written back by StoreRows, so Esc leaves the drawing and shape as they were.
 */
#include "wincheck/winning_numbers_screen.h"

#include <algorithm>
#include <string>
#include <vector>

#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace wincheck {

namespace {

constexpr int16_t kEntryHelp = 400;
constexpr int kMaxDrawn = 22;
constexpr int kMaxBonus = 4;
constexpr int kFewestDrawnToLeave = 4;
constexpr int kLabelColumn = 2;
constexpr int kFirstSlotColumn = 14;
constexpr int kSlotWidth = 3;
constexpr int kDrawnRow = 4;
constexpr int kBonusRow = 6;
constexpr int kNumberSlots = static_cast<int>(kDrawingBytes - kFirstNumberSlot);

// Numbers are packed from slot 1 with no gaps, and the cursor never goes past count + 1 because
// MoveOn stops at an empty slot, so an empty cursor slot is always the one right after the last
// number.
struct NumberRow {
  std::vector<uint8_t> numbers;  // the row's count is their number
  int most = 0;
  int cursor = 1;  // slot index, from 1
  int screen_row = 0;

  int count() const { return static_cast<int>(numbers.size()); }
};

struct Entry {
  NumberRow drawn{.numbers = {}, .most = kMaxDrawn, .cursor = 1, .screen_row = kDrawnRow};
  NumberRow bonus{.numbers = {}, .most = kMaxBonus, .cursor = 1, .screen_row = kBonusRow};
  bool in_bonus = false;

  NumberRow& Row() { return in_bonus ? bonus : drawn; }
};

// Slot i's place in the window. The window has room for 20 slots on a line; the drawn row's
// last two go on the line below it, which the bonus row leaves free.
int SlotsPerLine() { return (ui::CurrentWindow().Width() - kFirstSlotColumn + 1) / kSlotWidth; }
// With 20 slots a line, slot 21 of the drawn row lands at column 14 + 3 × 0 = 14 on row 4 + 1 = 5.
int SlotColumn(int slot) { return kFirstSlotColumn + kSlotWidth * ((slot - 1) % SlotsPerLine()); }
int SlotRow(const NumberRow& row, int slot) { return row.screen_row + (slot - 1) / SlotsPerLine(); }

std::string SlotText(const NumberRow& row, int slot) {
  return slot <= row.count() ? text::TwoDigits(row.numbers[static_cast<size_t>(slot - 1)]) + " "
                             : "   ";
}

void ShowSlot(const NumberRow& row, int slot) {
  ui::PutText(SlotColumn(slot), SlotRow(row, slot), SlotText(row, slot), ui::TextAttr());
}

void ShowRow(const NumberRow& row) {
  for (int slot = 1; slot <= row.most; ++slot) ShowSlot(row, slot);
}

// Edits the slot under the row's cursor and applies what the field gave back.
void EditSlot(NumberRow& row) {
  const int slot = row.cursor;
  // Not held means this is the empty slot after the last number, and the field starts from 0.
  const bool held = slot <= row.count();
  const uint8_t before = held ? row.numbers[static_cast<size_t>(slot - 1)] : 0;
  uint8_t value = before;
  ui::GotoXY(SlotColumn(slot), SlotRow(row, slot));
  ui::EditByte(value, 0, 99);

  bool holds = held;
  // Any typed digit keeps the slot filled, so a typed 0 is stored; with nothing typed, a value
  // turned to 0 means the field was cleared.
  if (ui::TypedCount() > 0) {
    holds = true;
  } else if (value != before && value == 0) {
    holds = false;  // the field was cleared
  }
  if (held && !holds) {
    // Erasing shifts every later number one slot left, so the whole row is redrawn.
    row.numbers.erase(row.numbers.begin() + (slot - 1));
    ShowRow(row);
    return;
  }
  if (holds) {
    if (held) {
      row.numbers[static_cast<size_t>(slot - 1)] = value;
    } else {
      row.numbers.push_back(value);  // the slot after the last: the count becomes the cursor
    }
  }
  ShowSlot(row, slot);
}

void ClearRows(Entry& e) {
  e.drawn.numbers.clear();
  e.bonus.numbers.clear();
  e.drawn.cursor = 1;
  e.bonus.cursor = 1;
  e.in_bonus = false;
  ShowRow(e.drawn);
  ShowRow(e.bonus);
}

// Enter, Space, Right or Down: the next slot, or on to the next row. True when the entry ends.
bool MoveOn(Entry& e) {
  NumberRow& row = e.Row();
  // Only a slot that holds a number can be passed, and never the row's last slot; otherwise the
  // entry moves on to the next row.
  if (row.cursor <= row.count() && row.cursor < row.most) {
    ++row.cursor;
    return false;
  }
  if (e.in_bonus) return true;
  if (e.drawn.count() >= kFewestDrawnToLeave) {
    e.in_bonus = true;
  } else {
    ui::Beep();
  }
  return false;
}

void LoadRows(Entry& e, int pick_size, const DrawingBytes& drawing, const DrawingShape& shape) {
  // Slots before max(D, pick size) go to the drawn row and the rest to the bonus row, up to the
  // first empty slot; D = 6, B = 2 with pick size 6 puts slots 1–6 in the drawn row and 7–8 in the
  // bonus row.
  const int drawn = std::max(shape.drawn_count, pick_size);
  for (int slot = 0; slot < kNumberSlots; ++slot) {
    const uint8_t number = drawing[kFirstNumberSlot + static_cast<size_t>(slot)];
    if (number == kEmptySlot) break;
    NumberRow& row = slot < drawn ? e.drawn : e.bonus;
    if (row.count() < row.most) row.numbers.push_back(number);
  }
}

void StoreRows(const Entry& e, DrawingBytes& drawing, DrawingShape& shape) {
  // Date and extra byte become 0. Bonus numbers stop at the 25th byte, so 20 drawn and 4 bonus
  // numbers store only 2 bonus numbers and a bonus count of 2.
  std::fill(drawing.begin(), drawing.begin() + kFirstNumberSlot, 0);
  std::fill(drawing.begin() + kFirstNumberSlot, drawing.end(), kEmptySlot);
  size_t at = kFirstNumberSlot;
  for (uint8_t number : e.drawn.numbers) drawing[at++] = number;
  shape.drawn_count = e.drawn.count();
  shape.bonus_count = 0;
  for (uint8_t number : e.bonus.numbers) {
    if (at >= drawing.size()) break;
    drawing[at++] = number;
    ++shape.bonus_count;
  }
}

}  // namespace

bool EnterWinningNumbers(int pick_size, DrawingBytes& drawing, DrawingShape& shape) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const ui::TypingEndsTheField typing_ends_the_field;
  ui::OpenWindow(1, 3, 80, 25);
  ui::SetWindow(3, 12, 77, 20);
  ui::DrawFrame(ui::kSingleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::WriteCentred(2, "ENTER THE WINNING NUMBERS");
  ui::PutText(kLabelColumn, kDrawnRow, "Nrs Drawn:", highlight);
  ui::PutText(kLabelColumn, kBonusRow, "Bonus Nrs:", highlight);
  ui::SetStatusLine("F1-Help         F3-Clear     F10-Done", 1);
  ui::ShowEscLabel("Quit");

  Entry e;
  LoadRows(e, pick_size, drawing, shape);
  ShowRow(e.drawn);
  ShowRow(e.bonus);

  bool keep = false;
  while (true) {
    EditSlot(e.Row());
    const uint8_t key = ui::LastKey();
    if (ui::EscPressed()) break;
    if (key == ui::kF10) {
      keep = true;
      break;
    }
    if (key == ui::kEnterKey || key == ' ' || key == ui::kRightKey || key == ui::kDownKey) {
      if (MoveOn(e)) {
        keep = true;
        break;
      }
    } else if (key == ui::kLeftKey) {
      if (e.Row().cursor > 1) --e.Row().cursor;
    } else if (key == ui::kUpKey) {
      if (e.in_bonus) {
        e.in_bonus = false;
      } else if (e.drawn.cursor > 1) {
        --e.drawn.cursor;
      }
    } else if (key == ui::kF3) {
      ClearRows(e);
    } else if (key == ui::kF1) {
      ui::ShowHelp(kEntryHelp);
    }
  }
  if (keep) StoreRows(e, drawing, shape);
  ui::CloseWindow();
  // Every quit leaves Esc as the last key for the caller to read.
  if (!keep) ui::SetLastKey(ui::kEscKey);
  return keep;
}

}  // namespace wincheck
