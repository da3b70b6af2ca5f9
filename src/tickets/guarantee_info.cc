/*
 * Builds the text forms of a wheel's guarantee from the fields the library decodes out of a wheel
 * identifier. Fixed templates hold "%" places that are overwritten with single digits or have
 * number texts inserted at fixed offsets, so every offset depends on the exact characters of its
 * template.
 */
#include "tickets/guarantee_info.h"

#include "text/text_format.h"
#include "wheellib/library.h"

using wheellib::FormatWheelId;
using wheellib::GamesOf;
using wheellib::Library;
using wheellib::NumbersUsedOf;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::RightSizeOf;
using wheellib::WheelId;
using wheellib::WinSizeOf;

namespace tickets {

namespace {
// The win and right sizes go into their texts as one character each.
char Digit(int value) { return static_cast<char>('0' + value); }
}  // namespace

int TypeNumber(int pick_size, int win_size, int right_size) {
  return 100 * pick_size + 10 * win_size + (right_size - win_size);
}

std::string WinTypeText(int win_size, int right_size) {
  return std::to_string(win_size) + "/" + std::to_string(right_size);
}

std::string FormatWheelSummary(WheelId id) {
  const int win = WinSizeOf(id);
  const int right = RightSizeOf(id);
  std::string words = "    Win % with % Right";
  // In "    Win % with % Right" the first "%" is at index 8 and the second at index 15.
  words[8] = Digit(win);
  words[15] = Digit(right);
  std::string games = text::FormatNumber(GamesOf(id), 10);
  // Index 2 of the 10-wide games field is column 11 of the whole line, after the 5-wide type
  // number and the 3-wide numbers used.
  if (PowerNumbersOf(id) > 0) games[2] = Digit(PowerNumbersOf(id));
  // Pick 6, win 3 with 6 right gives type 633, so the line starts "  633".
  return text::FormatNumber(TypeNumber(PickSizeOf(id), win, right), 5 | text::kNoThousands) +
         text::FormatNumber(NumbersUsedOf(id), 3 | text::kNoThousands) + games + words;
}

std::string GuaranteeTitle(WheelId id) {
  std::string text = " Win % with % Right,  Nrs in  Games (% Power)";
  const std::string power_part = " (% Power)";
  if (PowerNumbersOf(id) > 0) {
    // Index 37 is the "%" of " (% Power)".
    text[37] = Digit(PowerNumbersOf(id));
  } else {
    // Drops the whole 10-character " (% Power)" ending.
    text.resize(text.size() - power_part.size());
  }
  // The games go before " Games", then the numbers used before " Nrs".
  text.insert(29, std::to_string(GamesOf(id)));
  text.insert(21, std::to_string(NumbersUsedOf(id)));
  // Indexes 5 and 12 lie before 21, so the insertions have not moved them.
  text[5] = Digit(WinSizeOf(id));
  text[12] = Digit(RightSizeOf(id));
  return FormatWheelId(id) + text;
}

std::string GuaranteeTitle() { return GuaranteeTitle(Library().current.identifier); }

}  // namespace tickets
