/*
 * Builds the modal dialogs on an 80-column screen. Each one assembles its lines, opens a centred
 * window, frames it in the box colour, writes the lines centred, then blocks on GetKey until an
 * accepted key. WaitForKeyIn is the shared key filter, used by AskYesNo and PressEnterStrip.
 * MessageBox instead loops on LastKey, because GetKey reports terminators as Enter.
 */
#include "ui/dialogs.h"

#include <algorithm>
#include <vector>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace ui {

namespace {
constexpr int kMostQuestionLines = 5;

// At most `most` lines; the separators after the last line are dropped and its text joins it.
std::vector<std::string> SplitLines(std::string_view text, int most) {
  // Starts with one empty line, so text without "|" yields one line; with most 2, "A|B|C" gives
  // "A" and "BC".
  std::vector<std::string> lines(1);
  for (char ch : text) {
    if (ch == '|') {
      if (static_cast<int>(lines.size()) < most) lines.emplace_back();
    } else {
      lines.back() += ch;
    }
  }
  return lines;
}

// Zero for an empty vector.
int LongestLine(const std::vector<std::string>& lines) {
  size_t longest = 0;
  for (const std::string& line : lines) longest = std::max(longest, line.size());
  return static_cast<int>(longest);
}
}  // namespace

uint8_t WaitForKeyIn(std::string_view keys) {
  while (true) {
    uint8_t key = UpCase(GetKey());
    // Keys are upper-cased first, so `keys` should list capitals. On Esc, GetKey returns Enter's
    // code, and that is what comes back.
    if (keys.find(static_cast<char>(key)) != std::string_view::npos || EscPressed()) return key;
    Beep();
  }
}

bool AskYesNo(int top, std::string_view text) {
  std::vector<std::string> lines = SplitLines(text, kMostQuestionLines);
  lines.back() += " (Y/N)? ";
  int count = static_cast<int>(lines.size());
  int longest = LongestLine(lines);
  // For example, a longest line of 30 gives left 25 and right 55, so the window spans 22..58.
  int left = (80 - longest) / 2;
  int right = left + longest;
  // Keeps the bottom frame row on screen: with count 3 and top 22, top becomes 20 and the bottom
  // row is 24.
  if (top + count > 24) top = 23 - count;
  OpenWindow(left - 3, top, right + 3, top + count + 1);
  SetTextAttr(Colour(kBoxColour));
  DrawFrame(kSingleFrame, Colour(kBoxColour));
  ClearWindow();
  if (count > 1) DrawShadow();
  for (int i = 0; i < count; ++i) WriteCentred(i + 1, lines[i]);
  SetCursorShape(VisibleCursor());
  // Esc arrives as Enter's code, which is not 'Y', so it answers false.
  bool yes = WaitForKeyIn("YN") == 'Y';
  CloseWindow();
  return yes;
}

void MessageBox(int top, std::string_view text) {
  size_t separator = text.find('|');
  std::vector<std::string> lines = {
      std::string(text.substr(0, separator)),
      separator == std::string_view::npos ? "" : std::string(text.substr(separator + 1)),
      "Press ENTER to Acknowledge"};
  // Width is taken before empty lines are dropped: the 26-character acknowledge line alone gives
  // 31 and left 24.
  int width = LongestLine(lines) + 5;
  // A missing second line (no "|") is removed, so the box is one row shorter.
  std::erase_if(lines, [](const std::string& line) { return line.empty(); });
  int shown = static_cast<int>(lines.size());
  int left = (80 - width) / 2;
  OpenWindow(left, top, left + width, top + shown + 1);
  SetTextAttr(Colour(kBoxColour));
  DrawFrame(kSingleFrame, Colour(kBoxColour));
  ClearWindow();
  for (int i = 0; i < shown; ++i) WriteCentred(i + 1, lines[i]);
  // LastKey holds the real code, so terminators that GetKey turns into Enter do not close the box.
  do {
    GetKey();
  } while (LastKey() != kEnterKey && !EscPressed());
  CloseWindow();
  SetEscPressed(false);
}

void PressEnterStrip(StripKind kind) {
  static constexpr std::string_view kWords[] = {"to Begin", "to Continue", "to Finish"};
  const std::string in(2, static_cast<char>(kRightChevron));
  const std::string out(2, static_cast<char>(kLeftChevron));
  // Out-of-range kinds are clamped so they stay inside kWords.
  int words = std::clamp(static_cast<int>(kind), 0, 2);
  std::string text = in + "  Press Enter " + std::string(kWords[words]) + "  " + out;
  int length = static_cast<int>(text.size());
  int left = (80 - length) / 2;
  int row = CurrentWindow().bottom - 1;
  OpenWindow(left, row, left + length + 1, row + 1);
  uint8_t box = Colour(kBoxColour);
  PutText(1, 1, text, box);
  // Adding 128 gives the blinking form of the box attribute for the two chevrons at each end.
  PaintCells(1, 1, 2, static_cast<uint8_t>(box + 128));
  PaintCells(length - 1, 1, 2, static_cast<uint8_t>(box + 128));
  // Also returns on Esc and on anything GetKey reports as Enter.
  WaitForKeyIn("\r");
  CloseWindow();
}

}  // namespace ui
