/*
 * Runs the dialogues of the selection screen: the listing mode menu, the range editor for the
 * numbers-used and games-required lists, the switch to another library, and the status line.
 * SetRangeDialog takes its limits from the statistics of the group's pick size. It edits the two
 * bounds in a loop until Enter leaves the high field or Esc is pressed. MoreWheels and
 * SelectionStatusLine read the run-wide library table and start-up flags.
 */
#include "shell/selection_dialogs.h"

#include <algorithm>
#include <string>

#include "shell/run_state.h"
#include "shell/selection_texts.h"
#include "shell/wheel_list.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace shell {

namespace {

// The help topic is this plus the mode, e.g. mode 1 shows topic 201.
constexpr int kRangeHelpBase = 200;
constexpr int kLowRow = 3;
constexpr int kHighRow = 5;
constexpr int kValueColumn = 11;
constexpr int kValueWidth = 5;
// The fields take four digits; a library whose largest bound has five gets five, so that
// every wheel it holds stays within reach.
constexpr int kFourDigitLimit = 9999;
// ESC-Quit is offered only when the status text is shorter than this.
constexpr size_t kStatusLineWithQuit = 70;

struct RangeBounds {
  const char* title;
  const char* unit;
  int smallest;
  int largest;
};

RangeBounds BoundsOf(int mode, int group_key) {
  // The pick size is the key divided by 16, e.g. key 100 gives 6.
  const wheellib::PickStatistics stats = StatisticsOfPick(group_key / 16);
  if (mode == kByNumbersMode) {
    return {"Set NUMBERS USED Range", " Numbers)", stats.fewest_numbers, stats.most_numbers};
  }
  return {"Set GAMES REQUIRED Range", " Games)", stats.fewest_games, stats.most_games};
}

}  // namespace

int ChooseWheelsMenu(int mode) {
  // Menu items are 1-based and modes 0-based, so mode + 1 preselects the current mode. A result of
  // 0, from Esc, keeps it.
  const int item = ui::PickMenu(0, 0, mode + 1, "Choose Wheels",
                                "1. By Table of Win Types/Games Required.|"
                                "2. By How Many NUMBERS are Used.|"
                                "3. By How Many GAMES are Required.");
  return item == 0 ? mode : item - 1;
}

bool SetRangeDialog(int& low, int& high, int mode, int group_key) {
  const RangeBounds bounds = BoundsOf(mode, group_key);
  const uint8_t attr = ui::Colour(ui::kHighlightColour);
  ui::OpenWindow(1, 4, 80, 25);
  ui::SetWindow(20, 17, 60, 23);
  ui::DrawFrame(ui::kSingleFrame, attr);
  ui::SetTextAttr(attr);
  ui::ClearWindow();
  ui::WriteCentred(1, bounds.title);

  // E.g. a largest bound of 12000 gives a five-digit limit and field column 11. Otherwise the
  // limit is 9999 and the column is 12, so typing ends flush with the five-wide value shown.
  const int edit_limit = std::max(kFourDigitLimit, bounds.largest);
  const int field_column =
      kValueColumn + kValueWidth - static_cast<int>(std::to_string(edit_limit).size());
  // The starting values are pulled inside the bounds of the pick size.
  uint16_t values[2] = {static_cast<uint16_t>(std::max(low, bounds.smallest)),
                        static_cast<uint16_t>(std::min(high, bounds.largest))};
  ui::PutText(5, kLowRow,
              "Low:" + text::Blanks(9) + "(Min " + std::to_string(bounds.smallest) + bounds.unit,
              attr);
  ui::PutText(4, kHighRow,
              "High:" + text::Blanks(9) + "(Max " + std::to_string(bounds.largest) + bounds.unit,
              attr);
  ui::SetStatusLine("F1-Help", ui::kEscQuit | 1);

  int field = 1;
  // Field 1 is low and 2 is high; Enter on the high field makes it 3 and ends the loop.
  while (field <= 2) {
    ui::PutText(kValueColumn, kLowRow,
                text::FormatNumber(values[0], kValueWidth | text::kNoThousands), attr);
    ui::PutText(kValueColumn, kHighRow,
                text::FormatNumber(values[1], kValueWidth | text::kNoThousands), attr);
    ui::GotoXY(field_column, field == 1 ? kLowRow : kHighRow);
    ui::EditWord(values[field - 1], 0, static_cast<uint16_t>(edit_limit));
    // Only the outer edges are enforced after each edit; a low end above the high end is dealt
    // with on leaving.
    values[0] = static_cast<uint16_t>(std::max<int>(values[0], bounds.smallest));
    values[1] = static_cast<uint16_t>(std::min<int>(values[1], bounds.largest));
    if (ui::EscPressed()) break;
    switch (ui::LastKey()) {
      case ui::kF1:
        ui::ShowHelp(static_cast<int16_t>(kRangeHelpBase + mode));
        break;
      case ui::kUpKey:
        field = 1;
        break;
      case ui::kDownKey:
        field = 2;
        break;
      case ui::kEnterKey:
        ++field;
        break;
      default:
        break;
    }
  }
  // A low end above the high end stores nothing, e.g. low 30 and high 20 return false.
  const bool changed = !ui::EscPressed() && values[1] >= values[0];
  if (changed) {
    low = values[0];
    high = values[1];
  }
  ui::CloseWindow();
  return changed;
}

int MoreWheels() {
  const LibraryTable& table = Libraries();
  const int count = static_cast<int>(table.entries.size());
  // With exactly two libraries the other one is returned without a menu: selected 1 gives 2,
  // anything else gives 1.
  if (count == 2) return table.selected == 1 ? 2 : 1;
  std::string items;
  for (int i = 0; i < count; ++i) {
    if (i > 0) items += "|";
    items += std::to_string(i + 1) + ". " + table.entries[i].title;
  }
  // The menu preselects the current library, and 0 (Esc) keeps it.
  const int item = ui::PickMenu(0, 0, table.selected, "Wheels Available", items);
  return item == 0 ? table.selected : item;
}

void SelectionStatusLine(int mode) {
  const StartUpFlags& flags = StartUpState();
  const std::string text =
      SelectionStatusText(mode, flags.generator_installed, Libraries().entries.size() > 1);
  ui::SetStatusLine(text, text.size() < kStatusLineWithQuit ? ui::kEscQuit | 1 : 1);
}

}  // namespace shell
