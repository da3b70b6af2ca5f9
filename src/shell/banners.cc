/*
 * Renders text as five-row block letters. Each character is looked up, without regard to case, in
 * a table of letter shapes drawn with ASCII line characters. While the rows are appended, each of
 * those characters becomes its code-page-437 box-drawing byte. NumberWord supplies the pick size
 * spelled out for the title screen.
 */
#include "shell/banners.h"

#include <cctype>

namespace shell {

namespace {

// The letters are drawn with stand-ins for the double-line box characters, in this order:
//   [ ╔   ] ╗   { ╚   } ╝   = ═   | ║   > ╠   < ╣   v ╦   ^ ╩
constexpr std::string_view kStandIns = "[]{}=|><v^";
// Follows the order of kStandIns: the character at index i there becomes the byte at index i here.
constexpr std::string_view kBoxCharacters = "\xC9\xBB\xC8\xBC\xCD\xBA\xCC\xB9\xCB\xCA";

char BoxCharacter(char standin) {
  const size_t at = kStandIns.find(standin);
  // Characters not in the list, such as blanks, pass through unchanged.
  return at == std::string_view::npos ? standin : kBoxCharacters[at];
}

struct Letter {
  char name;
  // Within each letter all rows have the same width, which keeps every banner row the same length.
  std::array<const char*, kBannerRows> rows;
};

constexpr Letter kLetters[] = {
    {'A', {"[==]", "|  |", ">==<", "|  |", "|  |"}},
    {'B', {"[=] ", "| | ", ">=^]", "|  |", "{==}"}},
    {'D', {"[=] ", "| {]", "|  |", "| [}", "{=} "}},
    {'E', {"[==]", "|   ", ">=  ", "|   ", "{==}"}},
    {'F', {"[==]", "|   ", ">=  ", "|   ", "|   "}},
    {'I', {"=v=", " | ", " | ", " | ", "=^="}},
    {'L', {"|   ", "|   ", "|   ", "|   ", "{==}"}},
    {'M', {"[=v=]", "| | |", "| | |", "|   |", "|   |"}},
    {'N', {"[]  |", "|{] |", "| {]|", "|  {<", "|   |"}},
    {'O', {"[==]", "|  |", "|  |", "|  |", "{==}"}},
    {'P', {"[==]", "|  |", ">==}", "|   ", "|   "}},
    {'R', {"[==]", "|  |", ">=v}", "| {]", "|  |"}},
    {'S', {"[==]", "|   ", "{==]", "   |", "{==}"}},
    {'T', {"==v==", "  |  ", "  |  ", "  |  ", "  |  "}},
    {'U', {"|  |", "|  |", "|  |", "|  |", "{==}"}},
    {'V', {"|   |", "|   |", "{] [}", " | | ", " {=} "}},
    {'X', {"|   |", "{] [}", " >=< ", "[} {]", "|   |"}},
    {'Y', {"|   |", "{] [}", " {v} ", "  |  ", "  |  "}},
    {'\'', {"|", " ", " ", " ", " "}},
    {' ', {" ", " ", " ", " ", " "}},
};

const Letter* FindLetter(char ch) {
  // Converting through unsigned char keeps bytes above 127 valid for toupper, and lower-case
  // letters use the upper-case shapes.
  const char name = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  for (const Letter& letter : kLetters) {
    if (letter.name == name) return &letter;
  }
  // Null for characters with no shape, such as C or G, which BlockLetters then skips.
  return nullptr;
}

}  // namespace

Banner BlockLetters(std::string_view text) {
  Banner banner;
  bool first = true;
  for (char ch : text) {
    const Letter* letter = FindLetter(ch);
    if (letter == nullptr) continue;
    for (int row = 0; row < kBannerRows; ++row) {
      // One blank column separates letters, with none before the first drawn letter; a skipped
      // character adds no gap.
      if (!first) banner[row] += ' ';
      for (const char* p = letter->rows[row]; *p != '\0'; ++p) banner[row] += BoxCharacter(*p);
    }
    first = false;
  }
  return banner;
}

std::string_view NumberWord(int pick_size) {
  static constexpr std::string_view kWords[] = {"Seven", "Six", "Five", "Four"};
  // The table runs from seven down, so pick size 5 gives index 2, "Five".
  const int index = 7 - pick_size;
  return index >= 0 && index < 4 ? kWords[index] : std::string_view();
}

}  // namespace shell
