/*
 * Draws the printer settings window from a table of items and a layout that picks which items
 * appear and on which rows; the full layout uses all ten items, the short one the last five.
 * PrinterSettingsScreen first replaces a zero page length, and in the full layout a zero column
 * spacing, with defaults. It then shows labels and values and loops on keys; F3 or M enters
 * ModifySettings, which walks the items and edits each through ChangeItem. ChangeItem stores into
 * the settings at once. Enter, F2 or P opens the printer, and Esc leaves without printing.
 */
#include "print/printer_settings_screen.h"

#include <span>
#include <string>

#include "print/print_output.h"
#include "print/printer_settings.h"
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

namespace print {

namespace {

enum class ItemKind { kToggle, kFormFeed, kNumber, kDestination };

// field points at the PrinterSettings member the item reads and edits, so one switch on kind
// serves every toggle and number. With first_box_when_zero set, as for page_headings_off, a 0
// marks the first (On) box. For bet_numbers_on, where it is clear, a 0 marks the second (Off) box.
struct SettingItem {
  ItemKind kind;
  uint8_t PrinterSettings::*field;  // none for the destination
  bool first_box_when_zero;         // toggles: which box a 0 marks
  int label_column;
  const char* label;
  int help_topic;
};

// The boxes and fields sit at fixed columns inside the labels' blank runs, whatever each label's
// own column.
constexpr int kToggleColumns[] = {26, 42, 57};
constexpr int kNumberColumn = 24;
constexpr int kFieldColumn = 25;
constexpr int kHelpTopic = 120;
constexpr uint8_t kDefaultSpacing = 2;
constexpr uint8_t kDefaultLinesPerPage = 60;

constexpr SettingItem kItems[] = {
    {ItemKind::kToggle, &PrinterSettings::page_headings_off, true, 9,
     "Page Headings:  ( ) On          ( ) Off", 121},
    {ItemKind::kToggle, &PrinterSettings::bet_numbers_on, false, 11,
     "Bet Numbers:  ( ) On          ( ) Off", 122},
    {ItemKind::kToggle, &PrinterSettings::sums_off, true, 8,
     "Sum of Numbers:  ( ) On          ( ) Off", 123},
    {ItemKind::kNumber, &PrinterSettings::column_spacing, false, 3,
     "Spaces Between Cols:      Spaces", 124},
    {ItemKind::kToggle, &PrinterSettings::single_column, true, 6,
     "Columns to Print:  ( ) Best Fit    ( ) Single Column", 125},
    {ItemKind::kNumber, &PrinterSettings::left_margin, false, 11, "Left Margin:      Spaces", 126},
    {ItemKind::kFormFeed, &PrinterSettings::form_feed_mode, false, 3,
     "Use Form Feed Codes:  ( ) After Each  ( ) Not After  ( ) Never", 127},
    {ItemKind::kNumber, &PrinterSettings::top_margin, false, 4, "Top Margin (lines):", 128},
    {ItemKind::kNumber, &PrinterSettings::lines_per_page, false, 8, "Lines per page:", 129},
    {ItemKind::kDestination, nullptr, false, 14, "Print to:", 130},
};
constexpr const char* kFormFeedSecondLine = "Page            Last Page";
constexpr int kFormFeedSecondColumn = 29;

struct ScreenLayout {
  std::span<const SettingItem> items;
  const int* rows;  // window row of each item
  int top;          // screen row of the frame's top border
  int message_row;  // window row of the prompt line
  bool full;
};

// Window rows per item. The full layout skips row 8 because the form feed item at row 7 takes a
// second line. The short layout begins at the left margin item and leaves row 4 free for the same
// reason.
constexpr int kFullRows[] = {1, 2, 3, 4, 5, 6, 7, 9, 10, 11};
constexpr int kShortRows[] = {2, 3, 5, 6, 7};
const ScreenLayout kFullScreen{std::span(kItems), kFullRows, 9, 13, true};
const ScreenLayout kShortScreen{std::span(kItems).subspan(5), kShortRows, 13, 9, false};

uint8_t Highlight() { return ui::Colour(ui::kHighlightColour); }

void ShowMessage(const ScreenLayout& layout, std::string_view text) {
  ui::FillCells(1, layout.message_row, ui::CurrentWindow().Width(), ' ', Highlight());
  ui::WriteCentred(layout.message_row, text);
}

// The box a toggle or form feed value marks, 0-based; -1 marks none.
int MarkedBox(const SettingItem& item, uint8_t value) {
  // Form feed modes 0, 1 and 2 mark boxes 0, 1 and 2. Any other value marks none, so all three
  // boxes show blank.
  if (item.kind == ItemKind::kFormFeed) return value <= 2 ? value : -1;
  // For bet_numbers_on, 1 gives false == false, box 0 (On); 0 gives true == false, box 1 (Off).
  return (value == 0) == item.first_box_when_zero ? 0 : 1;
}

void ShowValue(const ScreenLayout& layout, size_t index) {
  const SettingItem& item = layout.items[index];
  const int row = layout.rows[index];
  const PrinterSettings settings = Settings();
  switch (item.kind) {
    case ItemKind::kToggle:
    case ItemKind::kFormFeed: {
      const int boxes = item.kind == ItemKind::kFormFeed ? 3 : 2;
      const int marked = MarkedBox(item, settings.*item.field);
      for (int box = 0; box < boxes; ++box) {
        ui::PutText(kToggleColumns[box], row, box == marked ? "x" : " ", Highlight());
      }
      break;
    }
    case ItemKind::kNumber:
      ui::PutText(kNumberColumn, row, text::RightAligned(std::to_string(settings.*item.field), 3),
                  Highlight());
      break;
    case ItemKind::kDestination: {
      const int width = ui::CurrentWindow().Width();
      // The field is blanked to the window's right edge first, so a shorter destination leaves
      // nothing of a longer one on screen.
      ui::FillCells(kFieldColumn, row, width - kFieldColumn + 1, ' ', Highlight());
      ui::PutText(kFieldColumn, row, PrintDestination(), Highlight());
      break;
    }
  }
}

void ShowValues(const ScreenLayout& layout) {
  for (size_t i = 0; i < layout.items.size(); ++i) ShowValue(layout, i);
}

void ShowLabels(const ScreenLayout& layout) {
  for (size_t i = 0; i < layout.items.size(); ++i) {
    const SettingItem& item = layout.items[i];
    ui::PutText(item.label_column, layout.rows[i], item.label, Highlight());
    if (item.kind == ItemKind::kFormFeed) {
      ui::PutText(kFormFeedSecondColumn, layout.rows[i] + 1, kFormFeedSecondLine, Highlight());
    }
  }
}

// Changes the item from the keyboard; the key that ended the change is in LastKey.
void ChangeItem(const SettingItem& item, int row) {
  PrinterSettings settings = Settings();
  switch (item.kind) {
    case ItemKind::kToggle:
    case ItemKind::kFormFeed: {
      ui::GetKey();
      // Only a space changes a toggle. Any other key ends the item unchanged and stays in LastKey
      // for ModifySettings to act on.
      if (ui::LastKey() != ' ') return;
      uint8_t& value = settings.*item.field;
      if (item.kind == ItemKind::kFormFeed) {
        // Form feed cycles 0 to 1 to 2 and back to 0, and any other value goes to 0. A toggle
        // turns 0 into 1 and any other value into 0.
        value = value == 0 ? 1 : value == 1 ? 2 : 0;
      } else {
        value = value == 0 ? 1 : 0;
      }
      break;
    }
    case ItemKind::kNumber: {
      uint8_t value = settings.*item.field;
      ui::GotoXY(kFieldColumn, row);
      ui::EditByte(value, 0, 99);
      // Esc leaves the number as it was by returning before StoreSettings.
      if (ui::EscPressed()) return;
      settings.*item.field = value;
      break;
    }
    case ItemKind::kDestination: {
      std::string destination = PrintDestination();
      ui::GotoXY(kFieldColumn, row);
      // The field length, one more than kMaxDestinationLength, shares a value with the upper-case
      // flag. SetPrintDestination then cuts the entry to 20 characters.
      ui::EditField(destination,
                    static_cast<uint16_t>((kMaxDestinationLength + 1) | ui::kUpperCaseField));
      // The destination is not part of PrinterSettings, so it is set here and the function returns
      // before StoreSettings.
      SetPrintDestination(destination);
      return;
    }
  }
  StoreSettings(settings);
}

bool ModifySettings(const ScreenLayout& layout) {
  // Both snapshots are kept so that Esc can put the settings and the destination back together.
  const PrinterSettings settings_before = Settings();
  const std::string destination_before = PrintDestination();
  ui::SetStatusLine("F1-Help   F10-Done", 1);
  const size_t count = layout.items.size();
  const int width = ui::CurrentWindow().Width();
  size_t index = 0;
  while (true) {
    const SettingItem& item = layout.items[index];
    const int row = layout.rows[index];
    // The item being edited is painted in box colour, then back in highlight once its edit ends.
    ui::PaintCells(1, row, width, ui::Colour(ui::kBoxColour));
    const bool toggle = item.kind == ItemKind::kToggle || item.kind == ItemKind::kFormFeed;
    ShowMessage(layout, toggle ? "Press SPACEBAR to Change Setting." : "Enter New Value.");
    ChangeItem(item, row);
    ui::PaintCells(1, row, width, Highlight());
    ShowValue(layout, index);

    const uint8_t key = ui::LastKey();
    if (key == ui::kF1) {
      ui::ShowHelp(static_cast<int16_t>(item.help_topic));
    } else if (ui::EscPressed() || key == ui::kF10) {
      break;
    } else if (key == ui::kUpKey) {
      // Up and Down wrap, so Up on the first item goes to the last. Enter steps down, and on the
      // last item it ends the mode as F10 does.
      index = index == 0 ? count - 1 : index - 1;
    } else if (key == ui::kDownKey) {
      index = index + 1 == count ? 0 : index + 1;
    } else if (key == ui::kEnterKey) {
      if (index + 1 == count) break;
      ++index;
    }
  }
  // The result is worked out before the Esc restore below, so it compares what was edited, even
  // when Esc then puts it back.
  const bool changed = Settings() != settings_before && PrintDestination() == destination_before;
  if (ui::EscPressed()) {
    StoreSettings(settings_before);
    SetPrintDestination(destination_before);
  }
  return changed;
}

bool PrinterSettingsScreen(const ScreenLayout& layout) {
  PrinterSettings settings = Settings();
  // The defaults are filled in before anything is shown. They are stored only when something
  // actually changed, which saves a write through the link.
  if (settings.lines_per_page == 0) settings.lines_per_page = kDefaultLinesPerPage;
  if (layout.full && settings.column_spacing == 0) settings.column_spacing = kDefaultSpacing;
  if (settings != Settings()) StoreSettings(settings);

  const uint8_t highlight = Highlight();
  ui::OpenWindow(1, 3, 80, 25);
  // The window covers rows 3 to 25, and drawing is then narrowed to the frame. layout.top puts the
  // frame at row 9 for the full screen and row 13 for the short one.
  ui::SetWindow(6, layout.top, 75, 23);
  ui::DrawFrame(ui::kDoubleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::WriteCentredAbs(layout.top, " PRINTER SETTINGS ", highlight);
  ShowLabels(layout);

  bool show_values = true;
  bool print = false;
  while (true) {
    ShowMessage(layout, "Make sure printer is ON and READY to PRINT.");
    ui::SetStatusLine("F1-Help  F2-Begin Printing  F3-Modify Settings", 1);
    // Every setting is shown again after the modify mode, so that a destination put back by
    // Esc never stays on the screen in its edited form.
    if (show_values) ShowValues(layout);
    show_values = false;
    // The upper-cased key serves the letter commands, while LastKey tells the Enter and function
    // keys apart.
    const uint8_t key = ui::UpCase(ui::GetKey());
    const uint8_t last = ui::LastKey();
    if (ui::EscPressed()) break;
    if (last == ui::kEnterKey || last == ui::kF2 || key == 'P') {
      print = true;
      break;
    }
    if (last == ui::kF1 || key == 'H') ui::ShowHelp(kHelpTopic);
    if (last == ui::kF3 || key == 'M') {
      ModifySettings(layout);
      show_values = true;
    }
  }
  ui::CloseWindow();
  // The printer is opened only when the player asked to print. A cancel at the file question or a
  // destination that cannot be opened makes the screen return false as well.
  return print && OpenPrinter();
}

}  // namespace

bool PrinterSettingsFull() { return PrinterSettingsScreen(kFullScreen); }
bool PrinterSettingsShort() { return PrinterSettingsScreen(kShortScreen); }
bool ModifySettingsFull() { return ModifySettings(kFullScreen); }
bool ModifySettingsShort() { return ModifySettings(kShortScreen); }

}  // namespace print
