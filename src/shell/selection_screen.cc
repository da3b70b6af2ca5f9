/*
 * Runs the wheel selection screen as one loop over a single `Selection` that holds what to show
 * and what is already drawn. Each pass follows the switch to a newly selected library, applies a
 * pending mode change, and rebuilds the table or list when a flag or the group has changed. It
 * then redraws the page, or only moves the bar, selects the wheel under the bar, and hands one key
 * to `HandleKey`. `HandleKey` only sets flags and fields, which the next pass acts on. On leaving,
 * outside the preset mode, the mode and pick size are stored in the configuration.
 */
#include "shell/selection_screen.h"

#include <algorithm>
#include <string>

#include "play/wheel_screen.h"
#include "shell/configuration.h"
#include "shell/external_programs.h"
#include "shell/library_reopen.h"
#include "shell/list_page.h"
#include "shell/selection_dialogs.h"
#include "shell/selection_texts.h"
#include "shell/startup.h"
#include "shell/title_screen.h"
#include "shell/wheel_list.h"
#include "tickets/guarantee_info.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "wincheck/prize_table_screen.h"
#include "wincheck/saved_wheels_screen.h"

using wheellib::BuildGroupMatrix;
using wheellib::GroupMatrix;
using wheellib::Library;
using wheellib::LibraryIndex;
using wheellib::PickStatistics;
using wheellib::SelectWheel;
using wheellib::WheelGroup;
using wheellib::WheelId;

namespace shell {

namespace {

constexpr int kHelpBase = 225;
constexpr int kMessageRow = 20;
constexpr int kTitleRow = 4;
constexpr int kRangeRow = 23;
constexpr int kHintRow = 24;
// Overwrites the title and range texts on the frame's top and bottom lines when the frame is kept.
constexpr uint8_t kDoubleLine = 0xCD;

// `kNone` makes the next `DrawFrame` clear the screen and draw the frame anew.
enum class Layout { kNone, kTable, kList };

// The whole state of the screen; it lives for one call of `SelectionScreen`.
struct Selection {
  int mode = kTableMode;
  // The pick size times 16 plus the group's low part, which is read as its power numbers; for
  // example, pick 6 with 1 power number gives 97, so 97 / 16 = 6 and 97 % 16 = 1.
  int group_key = 0;
  // 1-based index into the library's groups; outside 1..group_count, `GroupOf` gives null.
  int group_number = 0;
  // Range bounds used only by the modes by numbers and by games.
  int low = 0;
  int high = 0;
  // Above 1 only for a table, where it equals the group's win type count.
  int columns = 1;
  ListPage page;
  // 0 when the bar is on no wheel, which disables Enter and F9.
  WheelId current = 0;
  // Compared each pass with `Libraries().selected` to notice F7's choice.
  int library_shown = 0;
  bool leave = false;

  // What the next pass has to do again.
  bool mode_change = true;
  bool rebuild = true;
  // Starting at -1 forces a rebuild on the first pass.
  int built_key = -1;
  int built_group = -1;

  // What is on screen.
  Layout layout = Layout::kNone;
  ui::WindowRect page_window;
  int page_height = 0;
  // The list's wheel count, or the count of numbers-used rows in a table.
  int rows = 0;
  int first_numbers = 0;  // of the table's first row
  int column_width = 0;
  // The x of the first column: 1 in a list, 5 in a table after its 4-wide numbers column.
  int column_offset = 1;
  // -1 forces `DrawPage` on the next pass.
  int drawn_top = -1;
  ListPage drawn_bar;

  WheelList list;
  GroupMatrix matrix;
};

// `Rebuild` sets `columns` to 1 for every list, so this also tells which layout is shown.
bool IsTable(const Selection& s) { return s.columns > 1; }

// Maps the 1-based number to the array, e.g. group 3 is `groups[2]`.
const WheelGroup* GroupOf(const Selection& s) {
  const LibraryIndex& index = Library().index;
  if (s.group_number < 1 || s.group_number > index.group_count) return nullptr;
  return &index.groups[s.group_number - 1];
}

// A damaged VARNW.DEF may hold any byte; mode 3 belongs to a preset play only.
int StartMode() {
  if (StartUpState().preset_loaded) return kPresetMode;
  const int stored = ConfigValue(Config(), ConfigByte::LastListMode);
  return stored <= kByGamesMode ? stored : kTableMode;
}

// A wheel chosen while the preset is loaded, played at once with the preset's numbers; its
// history file becomes the one of its pick size.
void PlayPreset() {
  const PresetRecord& preset = StartUpState().preset;
  SetHistoryFileName(Config(), preset.pick_size(), preset.history_file_name());
  const play::PresetNumbers numbers{preset.number_count(), preset.numbers()};
  play::StartPlay(&numbers);
}

// `OpenSelectedLibrary` may put `selected` back to the library in use on failure, so
// `library_shown` is read after it. The key restarts at the new pick size with a low part of 0.
// `kNone` forces a full frame because `ScreenHeader` clears the screen.
void ChangeLibrary(Selection& s) {
  OpenSelectedLibrary();
  s.library_shown = Libraries().selected;
  s.group_key = Library().pick_size * 16;
  s.mode_change = true;
  s.layout = Layout::kNone;
  ScreenHeader();
}

// Table mode keeps `low` and `high` unchanged; both range modes reset them to the whole range of
// the pick size.
void ApplyModeChange(Selection& s) {
  s.mode_change = false;
  s.rebuild = true;
  s.group_number = FirstGroupFrom(s.group_key);
  // The group shown names the power numbers and pick size in the title and the range.
  if (s.mode != kPresetMode && GroupOf(s) != nullptr) s.group_key = GroupOf(s)->key;
  // The pick size from the key, e.g. 97 / 16 = 6.
  const PickStatistics stats = StatisticsOfPick(s.group_key / 16);
  if (s.mode == kByNumbersMode) {
    s.low = stats.fewest_numbers;
    s.high = stats.most_numbers;
  } else if (s.mode == kByGamesMode) {
    s.low = stats.fewest_games;
    s.high = stats.most_games;
  }
}

// When the layout changes, rows 3 to 25 are cleared and the frame is drawn again. Otherwise, only
// the inside becomes the window and the frame's text lines are wiped.
void DrawFrame(Selection& s) {
  const Layout wanted = IsTable(s) ? Layout::kTable : Layout::kList;
  const ui::WindowRect frame =
      wanted == Layout::kTable ? ui::WindowRect{1, 4, 80, 23} : ui::WindowRect{19, 4, 61, 23};
  const uint8_t screen = ui::Colour(ui::kScreenColour);
  if (s.layout != wanted) {
    for (int row = 3; row <= 25; ++row) ui::FillCellsAbs(1, row, 80, ' ', screen);
    ui::SetWindow(frame);
    ui::DrawFrame(ui::kDoubleFrame, screen);
    s.layout = wanted;
  } else {
    // The frame stays; its top and bottom lines lose the texts of the last list.
    ui::SetWindow(frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1);
    // 40 cells from column 20 cover the centred title and range texts.
    ui::FillCellsAbs(20, kTitleRow, 40, kDoubleLine, screen);
    ui::FillCellsAbs(20, kRangeRow, 40, kDoubleLine, screen);
  }
}

void DrawTexts(const Selection& s, const std::string& title) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::WriteCentredAbs(kTitleRow, title, highlight);
  if (s.mode == kByNumbersMode || s.mode == kByGamesMode) {
    ui::WriteCentredAbs(kRangeRow, RangeText(s.mode, s.low, s.high, s.list.count), highlight);
  }
  // The keys +, * and - change something only in a table or when the library has several pick
  // sizes.
  const bool name_group_keys =
      s.mode != kPresetMode && (IsTable(s) || Library().index.pick_sizes_present > 1);
  // The hint row is blanked first, since the new hint may be shorter than the last.
  ui::FillCellsAbs(1, kHintRow, 80, ' ', ui::Colour(ui::kScreenColour));
  ui::WriteCentredAbs(kHintRow, HintText(name_group_keys), ui::Colour(ui::kBoxColour));
}

// Column headings go on the inside window's first row, so the page starts one row lower and is one
// column as wide as the window.
void SetUpList(Selection& s) {
  const ui::WindowRect inside = ui::CurrentWindow();
  ui::PutText(3, 1, "ID NRS PWR  GAMES   WIN GUARANTEE", ui::Colour(ui::kScreenColour));
  s.page_window = {inside.left, inside.top + 1, inside.right, inside.bottom};
  s.page_height = s.page_window.Height();
  s.rows = s.list.count;
  s.column_width = inside.Width();
  s.column_offset = 1;
}

void SetUpTable(Selection& s, const WheelGroup& group) {
  const ui::WindowRect inside = ui::CurrentWindow();
  const uint8_t screen = ui::Colour(ui::kScreenColour);
  // 74 / columns, capped at 7: 5 win types give 7, and 12 give 6.
  s.column_width = std::min(74 / s.columns, 7);
  s.column_offset = 5;
  const std::string headings[] = {TypeNumberHeading(group, s.group_key / 16, s.column_width),
                                  WinTypeHeading(group, s.column_width)};
  for (int row = 1; row <= 2; ++row) {
    ui::FillCells(1, row, inside.Width(), ' ', screen);
    ui::PutText(1, row, headings[row - 1], screen);
  }
  // Two heading rows sit above the page.
  s.page_window = {inside.left, inside.top + 2, inside.right, inside.bottom};
  s.page_height = s.page_window.Height() - 1;  // the last row is the information line
  s.first_numbers = group.min_numbers;
  // For example, 8 to 20 numbers used give 13 rows, and row 1 shows 8.
  s.rows = group.max_numbers - group.min_numbers + 1;
}

// Marks the current key and group as built, so the loop's comparison stops rebuilding.
void Rebuild(Selection& s) {
  s.rebuild = false;
  s.built_key = s.group_key;
  s.built_group = s.group_number;
  const WheelGroup* group = GroupOf(s);
  // Table mode falls back to a list when the group is missing or has at most 2 win types.
  const bool table = s.mode == kTableMode && group != nullptr && group->win_type_count > 2;
  s.columns = table ? group->win_type_count : 1;

  const PresetRecord& preset = StartUpState().preset;
  const std::string title =
      SelectionTitle(s.mode, s.group_key, preset.number_count(), Library().index.group_count > 1);
  if (table) {
    BuildGroupMatrix(s.group_number, s.matrix);
  } else {
    BuildWheelList(s.list, s.mode, s.group_number, s.low, s.high,
                   {preset.pick_size(), preset.number_count()});
  }

  // Both cases return before anything is drawn.
  if (s.mode == kPresetMode && StartUpState().preset_loaded) {
    if (s.list.count == 0) {
      ui::MessageBox(kMessageRow, "Sorry... No" + title + "Are Available");
      s.leave = true;
      return;
    }
    // A single fitting wheel is played at once, without the screen.
    if (s.list.count == 1) {
      SelectWheel(s.list.ids[0]);
      PlayPreset();
      s.leave = true;
      return;
    }
  }

  DrawFrame(s);
  DrawTexts(s, title);
  if (table) {
    SetUpTable(s, *group);
  } else {
    SetUpList(s);
  }
  // Keeps top and bar inside the new row and column counts.
  ClampPage(s.page, s.rows, s.page_height, s.columns);
  SelectionStatusLine(s.mode);
  // Forces the new page to be drawn.
  s.drawn_top = -1;
}

// False for an empty list or a bar below the last row of a short page.
bool BarOnARow(const Selection& s) {
  return s.page.bar_row >= 1 && s.page.top + s.page.bar_row <= s.rows;
}

void PaintBar(const Selection& s) {
  if (!BarOnARow(s)) return;
  // For example, column 3 with width 7 and offset 5 starts at x 19.
  ui::PaintCells(s.column_offset + (s.page.bar_column - 1) * s.column_width, s.page.bar_row,
                 s.column_width, ui::Colour(ui::kHighlightColour));
}

void DrawPage(Selection& s) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  const int corner = IsTable(s) ? 80 : 61;
  // A scroll mark between brackets at the frame's top right corner.
  const std::string mark = {'[', static_cast<char>(ScrollMark(s.page.top, s.page_height, s.rows)),
                            ']'};
  ui::PutTextAbs(corner - 3, kTitleRow, mark, box);
  for (int i = 1; i <= s.page_height; ++i) {
    // Every row is blanked, so rows past the last entry stay empty.
    ui::FillCells(1, i, s.page_window.Width(), ' ', box);
    const int entry = s.page.top + i;
    if (entry > s.rows) continue;
    const std::string text =
        IsTable(s) ? TableRowText(s.matrix, s.first_numbers + entry - 1, s.columns, s.column_width)
                   : tickets::FormatWheelSummary(s.list.ids[entry - 1]);
    ui::PutText(1, i, text, box);
  }
  PaintBar(s);
  s.drawn_top = s.page.top;
  s.drawn_bar = s.page;
}

// Only colours change: the old bar's whole row takes the box colour back, then the new bar is
// painted.
void MoveBar(Selection& s) {
  ui::PaintCells(1, s.drawn_bar.bar_row, s.page_window.Width(), ui::Colour(ui::kBoxColour));
  PaintBar(s);
  s.drawn_bar = s.page;
}

// In a table, an empty cell gives 0, so nothing is selected.
void SelectCurrent(Selection& s) {
  s.current = 0;
  if (!BarOnARow(s)) return;
  const int entry = s.page.top + s.page.bar_row;
  s.current = IsTable(s) ? MatrixCell(s.matrix, s.first_numbers + entry - 1, s.page.bar_column)
                         : s.list.ids[entry - 1];
  if (s.current != 0) SelectWheel(s.current);
}

void DrawInformationLine(const Selection& s) {
  const WheelGroup* group = GroupOf(s);
  // The row below the page, which `SetUpTable` kept out of `page_height`.
  const int row = s.page_height + 1;
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  std::string text;
  if (s.current != 0) {
    text = "  " + tickets::GuaranteeTitle();
  } else if (group != nullptr) {
    text = NoWheelText(s.first_numbers + s.page.top + s.page.bar_row - 1,
                       group->win_types[s.page.bar_column - 1], group->key % 16);
  }
  ui::FillCells(1, row, s.page_window.Width(), ' ', highlight);
  ui::PutText(1, row, text, highlight);
}

// +, * and -: the next or previous group in the table, the next or previous pick size in the
// lists by numbers used and by games.
void StepGroup(Selection& s, int step) {
  if (s.mode == kTableMode) {
    const int next = s.group_number + step;
    // Steps past either end are ignored.
    if (next >= 1 && next <= Library().index.group_count) {
      s.group_number = next;
      s.group_key = Library().index.groups[next - 1].key;
    }
  } else if (s.mode == kByNumbersMode || s.mode == kByGamesMode) {
    const int pick = s.group_key / 16 + step;
    if (HasGroupOfPick(pick)) {
      // Low part 0; `ApplyModeChange` then finds the first group of that pick size.
      s.group_key = pick * 16;
      s.mode_change = true;
    }
  }
}

// F8: the generator may add wheels to the open library. When it did, the library is opened
// again and the list built anew on the same group; a table keeps its bar on the same numbers
// used and win type, a list on the same row, and a list that showed the whole range shows the
// whole new range, so that the new wheel is in it.
void RunGenerator(Selection& s) {
  const PickStatistics stats = StatisticsOfPick(s.group_key / 16);
  // Taken before the generator runs, since the reopened library may widen the range.
  const bool whole_range =
      (s.mode == kByNumbersMode && s.low == stats.fewest_numbers && s.high == stats.most_numbers) ||
      (s.mode == kByGamesMode && s.low == stats.fewest_games && s.high == stats.most_games);
  const WheelGroup* group = GroupOf(s);
  // Also taken before, because the rebuild can move the page.
  const int numbers = s.first_numbers + s.page.top + s.page.bar_row - 1;
  const uint8_t win_type = IsTable(s) && group ? group->win_types[s.page.bar_column - 1] : 0;
  RunProgram(kGeneratorDisplayName, kGeneratorProgramFile, {kGeneratorArguments});
  if (!ReopenLibraryIfChanged()) return;
  // In a list not showing the whole range, `low` and `high` stay as they were.
  s.mode_change = s.mode == kTableMode || whole_range;
  s.group_number = FirstGroupFrom(s.group_key);
  s.rebuild = true;
  s.layout = Layout::kNone;
  // Only a table has a nonzero win type, so only a table's bar is put back on its cell.
  if (win_type != 0 && GroupOf(s) != nullptr) {
    PutBarOnCell(s.page, s.page_height, *GroupOf(s), numbers, win_type);
  }
}

void Leave(Selection& s) {
  // A confirmation is asked only when the title screen is shown.
  if (!StartUpState().show_title || ui::AskYesNo(kMessageRow, "Exit Program")) s.leave = true;
}

void HandleKey(Selection& s, uint8_t key) {
  // The preset mode allows no other lists, libraries or generator.
  const bool lists = s.mode != kPresetMode;
  switch (key) {
    case ui::kEnterKey:
      if (s.current == 0) {
        ui::Beep();
      } else if (StartUpState().preset_loaded) {
        PlayPreset();
      } else {
        play::StartPlay();
      }
      break;
    case ui::kEscKey:
      Leave(s);
      break;
    case ui::kF1:
      // One help topic per mode.
      ui::ShowHelp(static_cast<int16_t>(kHelpBase + s.mode));
      break;
    case ui::kF2:
      if ((s.mode == kByNumbersMode || s.mode == kByGamesMode) &&
          SetRangeDialog(s.low, s.high, s.mode, s.group_key)) {
        s.rebuild = true;
      }
      break;
    case ui::kF3:
      if (lists) {
        const int mode = ChooseWheelsMenu(s.mode);
        // Choosing the same mode changes nothing.
        s.mode_change = mode != s.mode;
        s.mode = mode;
      }
      break;
    case ui::kF7:
      // The next pass sees the differing selection and calls `ChangeLibrary`.
      if (lists && Libraries().entries.size() > 1) Libraries().selected = MoreWheels();
      break;
    case ui::kF8:
      if (lists && StartUpState().generator_installed) RunGenerator(s);
      break;
    case ui::kF9:
      if (s.current != 0) wincheck::ShowPrizeTable();
      break;
    case ui::kF10:
      wincheck::ShowSavedWheels();
      break;
    case ui::kLeftKey:
      // Wraps to the last column; lists ignore the key.
      if (IsTable(s)) s.page.bar_column = s.page.bar_column > 1 ? s.page.bar_column - 1 : s.columns;
      break;
    case ui::kRightKey:
      // In a list, `columns` is 1, so the bar stays in column 1.
      s.page.bar_column = s.page.bar_column < s.columns ? s.page.bar_column + 1 : 1;
      break;
    case '+':
    case '*':
      StepGroup(s, 1);
      break;
    case '-':
      StepGroup(s, -1);
      break;
    default:
      break;
  }
}

}  // namespace

void SelectionScreen() {
  Selection s;
  s.mode = StartMode();
  // The preset mode starts on the preset's pick size, the others on the library's.
  s.group_key =
      s.mode == kPresetMode ? StartUpState().preset.pick_size() * 16 : Library().pick_size * 16;
  s.library_shown = Libraries().selected;

  while (!s.leave) {
    if (Libraries().selected != s.library_shown) ChangeLibrary(s);
    if (s.mode_change) ApplyModeChange(s);
    if (s.rebuild || s.group_key != s.built_key || s.group_number != s.built_group) {
      Rebuild(s);
      // Leaving from `Rebuild` skips storing the mode and pick size.
      if (s.leave) return;
    }
    ui::SetWindow(s.page_window);
    // A changed top redraws the whole page; a moved bar alone only repaints two rows.
    if (s.page.top != s.drawn_top) {
      DrawPage(s);
    } else if (s.page.bar_row != s.drawn_bar.bar_row ||
               s.page.bar_column != s.drawn_bar.bar_column) {
      MoveBar(s);
    }
    SelectCurrent(s);
    if (IsTable(s)) DrawInformationLine(s);
    HandleKey(s, ui::ListKey(s.page.top, s.page.bar_row, s.page_height, s.rows));
  }

  // The preset mode is never stored, so `StartMode` never reads it back.
  if (s.mode != kPresetMode) {
    SetConfigValue(Config(), ConfigByte::LastListMode, static_cast<uint8_t>(s.mode));
    SetConfigValue(Config(), ConfigByte::LastPickSize, static_cast<uint8_t>(s.group_key / 16));
  }
}

}  // namespace shell
