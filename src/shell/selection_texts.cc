/*
 * Builds the strings of the selection screen from the values the screen passes in. A group key is
 * split into pick size (key / 16) and power numbers (key % 16). A win type is split the same way
 * and handed to `tickets` for its text. `MatrixCell` bounds-checks every read of the group matrix,
 * both for the table rows built here and for the screen's bar.
 */
#include "shell/selection_texts.h"

#include "shell/wheel_list.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"

using wheellib::GamesOf;
using wheellib::GroupMatrix;
using wheellib::kMatrixFirstNumbers;
using wheellib::kMatrixLastNumbers;
using wheellib::kMaxWinTypes;
using wheellib::WheelGroup;
using wheellib::WheelId;

namespace shell {

namespace {

// Indexed with the key's low part masked to 0..3.
constexpr const char* kPowerWords[] = {"NO", "ONE", "TWO", "THREE"};

std::string WinTypeTextOf(uint8_t win_type) {
  return tickets::WinTypeText(win_type / 16, win_type % 16);
}

}  // namespace

// For example, key 96 in table mode with several groups gives " Pick 6 NO Power Number Wheels ";
// the range modes instead add " by NUMBERS USED " or " by GAMES REQUIRED ".
std::string SelectionTitle(int mode, int group_key, int preset_numbers, bool several_groups) {
  const std::string start = " Pick " + std::to_string(group_key / 16) + " ";
  std::string middle;
  std::string end;
  if (mode == kPresetMode) middle = std::to_string(preset_numbers) + "-Number ";
  if (mode == kTableMode && several_groups) {
    middle = std::string(kPowerWords[group_key % 16 & 3]) + " Power Number ";
  }
  if (mode == kByNumbersMode) end = " by NUMBERS USED";
  if (mode == kByGamesMode) end = " by GAMES REQUIRED";
  return start + middle + "Wheels" + end + " ";
}

std::string RangeText(int mode, int low, int high, int wheel_count) {
  std::string text = " ";
  // Only the low bound and the count go through `FormatNumber`.
  text += text::FormatNumber(low, 0) + " to " + std::to_string(high);
  text += mode == kByNumbersMode ? " NUMBERS " : " GAMES ";
  return text + " (" + text::FormatNumber(wheel_count, 0) + " Wheels) ";
}

std::string HintText(bool name_group_keys) {
  std::string text = "Highlight GAMES, press ENTER to make.";
  if (name_group_keys) text += " (+*- for Power #s/Other Pick Sizes)";
  return text;
}

// In the preset mode only F1, F9 and F10 are named.
std::string SelectionStatusText(int mode, bool generator_installed, bool several_libraries) {
  std::string keys;
  if (mode != kPresetMode) {
    if (mode == kByNumbersMode || mode == kByGamesMode) keys += " F2-Range";
    keys += " F3-AltMenu";
    if (several_libraries) keys += " F7-MoreWheels";
    if (generator_installed) keys += " F8-Generator";
  }
  return "F1-Help" + keys + " F9-WinInfo F10-WinCheck";
}

std::string TypeNumberHeading(const WheelGroup& group, int pick_size, int column_width) {
  // Four spaces match the 4-wide numbers column of each table row.
  std::string text = "    ";
  for (int t = 0; t < group.win_type_count; ++t) {
    const uint8_t win_type = group.win_types[t];
    const int number = tickets::TypeNumber(pick_size, win_type / 16, win_type % 16);
    text += text::RightAligned(std::to_string(number), column_width);
  }
  return text;
}

std::string WinTypeHeading(const WheelGroup& group, int column_width) {
  std::string text = "  ##";
  for (int t = 0; t < group.win_type_count; ++t) {
    text += text::RightAligned(WinTypeTextOf(group.win_types[t]), column_width);
  }
  return text;
}

WheelId MatrixCell(const GroupMatrix& matrix, int numbers, int column) {
  // Out-of-range numbers or columns give 0 instead of reading outside the matrix.
  if (numbers < kMatrixFirstNumbers || numbers > kMatrixLastNumbers) return 0;
  if (column < 1 || column > kMaxWinTypes) return 0;
  return matrix.cell(numbers, column);
}

std::string TableRowText(const GroupMatrix& matrix, int numbers, int columns, int column_width) {
  std::string text = text::RightAligned(std::to_string(numbers), 4);
  for (int column = 1; column <= columns; ++column) {
    const WheelId id = MatrixCell(matrix, numbers, column);
    // An empty cell shows "-" in place of a games count.
    text += text::RightAligned(id != 0 ? std::to_string(GamesOf(id)) : "-", column_width);
  }
  return text;
}

std::string NoWheelText(int numbers, uint8_t win_type, int power_numbers) {
  std::string text = "  ** No ";
  text += std::to_string(numbers) + "-Number " + WinTypeTextOf(win_type);
  // The power part appears only when the group has power numbers.
  if (power_numbers > 0) text += ' ' + std::to_string(power_numbers) + "-Power";
  return text + " Wheels Available";
}

}  // namespace shell
