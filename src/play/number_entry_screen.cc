/*
 * Runs the screen where the player types the numbers of the current wheel into a grid of cells.
 * EnterNumbers unpacks the wheel when needed, counts how often each position occurs in its games,
 * lays out and draws the grid, and loads the cells from the current wheel record. It then
 * repeatedly redraws the numbers, edits the cursor's cell with a number field and acts on the key
 * that ended the field. When all cells are filled, Finish copies the grid into the win-check
 * record and the call returns true; Esc returns false. For wheels that offer statistics, a
 * combination table is allocated and F2 or F3 opens the pairs or triads list between edits.
 */
#include "play/number_entry_screen.h"

#include <algorithm>
#include <memory>
#include <new>
#include <string>

#include "platform/clock.h"
#include "play/combination_list_screen.h"
#include "play/combination_table.h"
#include "play/number_grid.h"
#include "play/play_state.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/win_check_file.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelBuffer;

namespace play {

namespace {

constexpr int kMessageRow = 20;
constexpr int16_t kEntryHelp = 300;
// The entered count ends at column 46: two digits start at 45 and three digits at 44.
constexpr int kCountColumn = 45;
constexpr uint8_t kLargestNumber = 99;

// Where the grid stands: C cells to a grid row, R grid rows of L screen lines each.
struct GridLayout {
  int columns = 15;
  int rows = 0;
  int lines = 3;
  int top = 3;  // screen rows of the window around the grid
  int bottom = 0;

  // Each cell is 5 columns wide and `lines` screen lines high. With 15 columns, cell 16 starts a
  // new grid row at x 2 and y 3 + lines.
  int CellX(int cell) const { return 2 + 5 * ((cell - 1) % columns); }
  int CellY(int cell) const { return 3 + lines * ((cell - 1) / columns); }
};

// With a table and fewer than 61 numbers, 12 columns end the last cell at column 61, left of the
// list window at 64.
GridLayout LayOut(int numbers_used, bool with_table) {
  GridLayout layout;
  if (with_table && numbers_used < 61) layout.columns = 12;
  layout.rows = (numbers_used + layout.columns - 1) / layout.columns;
  // A grid of up to 6 rows has room for a third line per cell, which holds the position's
  // frequency. For example, 49 numbers on 15 columns give 4 rows of 3 lines, top 4 and bottom
  // 4*3+6+1 = 19. A 100-number wheel gives 7 rows of 2 lines, top 3 and bottom 20.
  layout.lines = layout.rows <= 6 ? 3 : 2;
  const bool short_grid = layout.rows < 6;
  layout.top = short_grid ? 4 : 3;
  layout.bottom = layout.rows * layout.lines + 6 + (short_grid ? 1 : 0);
  return layout;
}

struct NumberEntry {
  NumberGrid grid;
  GridLayout layout;
  int pick_size = 0;
  // The 1-based cell being edited.
  int cursor = 1;
  bool statistics_offered = false;
  // Null when the wheel offers no statistics or the table could not be allocated.
  std::unique_ptr<CombinationTable> table;
  // Set by F2 or F3 and consumed by the main loop, which shows the list before the next edit.
  CombinationMode list_requested = kNothingBuilt;
  bool finished = false;
  bool left = false;

  int N() const { return grid.numbers_used; }
};

void DrawGrid(const NumberEntry& e, const PositionFrequency& frequency) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const int n = e.N();
  ui::SetWindow(1, e.layout.top, 80, e.layout.bottom);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  ui::DrawFrame(ui::kDoubleFrame, box);
  ui::DrawDivider(2, ui::kSingleInDouble, box);
  ui::PutText(2, 1, tickets::GuaranteeTitle(), box);
  ui::WriteCentred(2, " Enter Your Best " + std::to_string(n) + " Numbers ");
  // A cell's label line carries "*" for power positions, the number line in highlight colour under
  // it, and, with 3 lines, the frequency count below that.
  if (e.grid.power_numbers > 0) ui::PutText(4, 2, " * Power Numbers ", box);
  for (int i = 1; i <= n; ++i) {
    const int x = e.layout.CellX(i);
    const int y = e.layout.CellY(i);
    ui::PutText(x, y,
                text::RightAligned(PositionLabel(i), 3) + (i <= e.grid.power_numbers ? "*" : " "),
                box);
    if (e.layout.lines == 3) {
      std::string count =
          text::FormatNumber(frequency.counts[static_cast<size_t>(i)], 4 | text::kNoThousands);
      // The "x" suffix is added only while every count fits in three digits.
      if (frequency.largest < 1000) count += "x";
      ui::PutText(x - 1, y + 2, count, box);
      ui::FillCells(x, y + 1, 5, ' ', highlight);
    }
  }
  // The blank gap in the caption is where DrawNumbers writes the entered count.
  std::string caption = "\xB5 Numbers Entered:     of ";
  caption += text::FormatNumber(n, 2 | text::kNoThousands) + " \xC6";
  ui::WriteCentredAbs(e.layout.bottom, caption, box);
}

void DrawNumbers(const NumberEntry& e) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  for (int i = 1; i <= e.N(); ++i) {
    const uint8_t number = Cell(e.grid, i);
    // The number line is written as five cells, a blank, two digits and two blanks, so an empty
    // cell shows only blanks.
    const std::string digits = number == kEmptyCell ? "  " : text::TwoDigits(number);
    ui::PutText(e.layout.CellX(i), e.layout.CellY(i) + 1, " " + digits + "  ", highlight);
  }
  // Two digits at the count's place; all 100 of a 100-number wheel take one column more.
  const int entered = EnteredCount(e.grid);
  const std::string count =
      entered < 100 ? text::TwoDigits(static_cast<uint8_t>(entered)) : std::to_string(entered);
  ui::PutTextAbs(kCountColumn + 2 - static_cast<int>(count.size()), e.layout.bottom, count,
                 ui::Colour(ui::kBoxColour));
}

void SetEntryStatusLine(bool statistics_offered) {
  std::string legend = "F1-Help  F4-Clear  F5-Sort  F6-Fill";
  // Inserted after "F1-Help", which is 7 characters long.
  if (statistics_offered) legend.insert(7, "  F2-Pairs  F3-Triads");
  ui::SetStatusLine(legend, 1);
  ui::SetStatusLine("F10-Done", 60);
}

// Edits the cursor's cell with the number field and applies what it gave back.
void EditCursorCell(NumberEntry& e) {
  // The field covers the two digits of the cell's number line.
  ui::GotoXY(e.layout.CellX(e.cursor) + 1, e.layout.CellY(e.cursor) + 1);
  ui::SetTextAttr(ui::Colour(ui::kBoxColour));
  const uint8_t old = Cell(e.grid, e.cursor);
  // An empty cell is edited as 0. ApplyEditedValue gets the value, the starting value and how many
  // characters were typed.
  const uint8_t initial = old == kEmptyCell ? 0 : old;
  uint8_t value = initial;
  ui::EditByte(value, 0, kLargestNumber);
  ApplyEditedValue(e.grid, e.cursor, value, initial, ui::TypedCount());
}

void Fill(NumberEntry& e) {
  const int choice = ui::PickMenu(0, 0, 1, "Fill Options", "1. Random Fill|2. Sequential Fill");
  // Choice 0 means no fill was picked.
  if (choice == 0) return;
  if (PoolSize() == 0) SetPoolSize(AskPoolSize(DefaultPoolSize(e.pick_size, e.N()), e.N()));
  // The pool is at least the wheel's number count and at most 99, and a smaller stored pool size
  // is raised to it. For example, 40 numbers with a stored pool of 30 make the pool 40. A wheel of
  // 100 numbers gets a pool of 99, so needs_zero holds.
  const int pool = std::min(std::max<int>(PoolSize(), e.N()), int{kLargestNumber});
  if (PoolSize() < pool) SetPoolSize(static_cast<uint8_t>(pool));
  // A wheel of 100 numbers holds every number there is: its fills take 0 as well.
  const bool needs_zero = e.N() > pool;
  int unfilled = 0;
  if (choice == 1) {
    platform::SeedRandomFromClock();
    unfilled = RandomFill(e.grid, e.cursor, pool, GameNumbersFromZero() || needs_zero ? 0 : 1);
  } else {
    unfilled = SequentialFill(e.grid, e.cursor, pool, needs_zero ? 0 : 1);
  }
  // A beep tells that some cells could not be filled; the cursor then moves to the last cell.
  if (unfilled > 0) ui::Beep();
  e.cursor = e.N();
}

void Finish(NumberEntry& e) {
  e.grid.copy.set_number_count(e.N());
  wincheck::CurrentWheelRecord() = e.grid.copy;
  e.finished = true;
}

void MoveCursor(NumberEntry& e, uint8_t key) {
  const int n = e.N();
  const int c = e.layout.columns;
  int& cursor = e.cursor;
  switch (key) {
    case ui::kRightKey:
    case ' ':  // a blank typed in the field's last place
      if (cursor < n) ++cursor;
      break;
    case ui::kLeftKey:
    case ui::kShiftTab:
      if (cursor > 1) --cursor;
      break;
    case ui::kDownKey:
      if (cursor + c <= n) {
        cursor += c;
      } else if (cursor < n) {
        ++cursor;
      }
      break;
    case ui::kUpKey:
      if (cursor > c) {
        cursor -= c;
      } else if (cursor > 1) {
        --cursor;
      }
      break;
    case ui::kPgUpKey:
      cursor = 1;
      break;
    case ui::kPgDnKey:
      cursor = n;
      break;
    case ui::kCtrlLeft:
      // At the start of a grid row, Ctrl-Left goes to the start of the row above; elsewhere it
      // goes to the start of its own row. With 15 columns, cell 20 goes to 16 and cell 16 goes to
      // 1.
      if (cursor % c == 1 || c == 1) {
        if (cursor > c) cursor -= c;
      } else {
        cursor -= (cursor - 1) % c;
      }
      break;
    case ui::kCtrlRight:
      // At the end of a grid row, Ctrl-Right goes to the end of the next row; elsewhere it goes to
      // the end of its own row, never past the last cell. With 15 columns, cells 20 and 15 both go
      // to 30.
      if (cursor % c == 0) {
        cursor = std::min(cursor + c, n);
      } else {
        cursor = std::min(cursor + (c - cursor % c), n);
      }
      break;
    default:
      break;
  }
}

void ActOnKey(NumberEntry& e) {
  // Esc is checked before the key, so it leaves whatever key is recorded.
  if (ui::EscPressed()) {
    e.left = true;
    return;
  }
  const uint8_t key = ui::LastKey();
  switch (key) {
    case ui::kEnterKey:
      // Enter moves to the next cell and only on the last cell finishes, which it does only when
      // every cell is filled.
      if (e.cursor < e.N()) {
        ++e.cursor;
      } else if (EnteredCount(e.grid) == e.N()) {
        Finish(e);
      }
      break;
    case ui::kF1:
      ui::ShowHelp(kEntryHelp);
      break;
    case ui::kF2:
      if (e.table) e.list_requested = kPairs;
      break;
    case ui::kF3:
      if (e.table) e.list_requested = kTriads;
      break;
    case ui::kF4:
      ClearGrid(e.grid);
      break;
    case ui::kF5:
      if (EnteredCount(e.grid) > 0) SortGrid(e.grid);
      break;
    case ui::kF6:
      Fill(e);
      break;
    case ui::kF10:
      if (EnteredCount(e.grid) < e.N()) {
        ui::MessageBox(kMessageRow, "You have not entered enough numbers.");
      } else {
        Finish(e);
      }
      break;
    default:
      MoveCursor(e, key);
      break;
  }
}

std::unique_ptr<CombinationTable> ObtainCombinationTable() {
  // Allocation failure gives null instead of throwing, and the screen then runs without the lists.
  return std::unique_ptr<CombinationTable>(new (std::nothrow) CombinationTable());
}

}  // namespace

bool EnterNumbers() {
  ui::AddFieldTerminator(ui::kShiftTab);
  if (!Library().current.unpacked) {
    // The wheel buffer is zeroed before unpacking; if the wheel still is not unpacked, the screen
    // is not shown.
    std::fill(WheelBuffer().begin(), WheelBuffer().end(), 0);
    UnpackCurrentWheel();
    if (!Library().current.unpacked) return false;
  }
  const CurrentWheel& wheel = Library().current;
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size);
  const std::span<const uint8_t> games = WheelBuffer().first(size);

  NumberEntry e;
  e.pick_size = wheel.pick_size;
  const PositionFrequency frequency = CountPositionFrequency(games);
  for (int row = 3; row <= 25; ++row) {
    ui::FillCellsAbs(1, row, 80, ' ', ui::Colour(ui::kScreenColour));
  }
  // Statistics are not offered when both the win size and the right size equal the pick size.
  e.statistics_offered =
      !(wheel.win_size == wheel.pick_size && wheel.right_size == wheel.pick_size);
  if (e.statistics_offered) e.table = ObtainCombinationTable();
  // The layout depends on whether a table was obtained, so it is chosen only after allocation.
  e.layout = LayOut(wheel.numbers_used, e.table != nullptr);
  e.grid = LoadNumberGrid(wincheck::CurrentWheelRecord(), wheel.numbers_used, wheel.power_numbers);
  DrawGrid(e, frequency);
  SetEntryStatusLine(e.statistics_offered);

  const WheelGames wheel_games{games, wheel.pick_size, wheel.power_numbers, wheel.numbers_used};
  // Taken after DrawGrid set the grid's window. It sizes the list, and it is set again after the
  // list because the list changes the window.
  const ui::WindowRect grid_window = ui::CurrentWindow();
  const ui::TypingEndsTheField typing;
  while (!e.finished && !e.left) {
    if (e.list_requested != kNothingBuilt) {
      ShowCombinationList(*e.table, e.list_requested, wheel_games, grid_window);
      e.list_requested = kNothingBuilt;
      ui::SetWindow(grid_window);
    }
    DrawNumbers(e);
    EditCursorCell(e);
    ActOnKey(e);
  }
  return e.finished;
}

uint8_t AskPoolSize(int offered, int numbers_used) {
  // The lowest pool offered is the wheel's number count, capped at 99, so 100 numbers give the
  // range 99 to 99.
  const uint8_t low = static_cast<uint8_t>(std::clamp(numbers_used, 0, 99));
  const uint8_t initial = static_cast<uint8_t>(std::clamp(offered, static_cast<int>(low), 99));
  ui::OpenWindow(15, 15, 65, 22);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::DrawFrame(ui::kSingleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::PutText(2, 2, "Enter the size of the number pool to be used", highlight);
  ui::PutText(2, 3, "to generate the fill numbers you requested.", highlight);
  ui::PutText(9, 5, "Pool Size (" + std::to_string(low) + " to 99): ", highlight);
  ui::GotoXY(31, 5);
  uint8_t value = initial;
  ui::EditByte(value, low, 99);
  ui::CloseWindow();
  // Esc keeps the offered size, already clamped into the range.
  return ui::EscPressed() ? initial : value;
}

}  // namespace play
