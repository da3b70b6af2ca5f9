/*
 * Holds the loaded help block in one static and shows entries from it. LoadHelpFile empties the
 * block, honours the -h switch, reads the file and passes its bytes to ReadHelpFile. ShowHelp
 * looks up an area and either reports the failure in a message box or runs ShowEntry. ShowEntry
 * sizes a window from the entry, draws the frame and title, then redraws a page of body lines
 * whenever the top line changes, until Enter or Esc.
 */
#include "ui/help.h"

#include <algorithm>
#include <optional>

#include "platform/files.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/help_file.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace ui {

namespace {
constexpr uint8_t kArrowDown = 0x19;
constexpr uint8_t kArrowUpDown = 0x12;
constexpr uint8_t kArrowUp = 0x18;

HelpBlock& Block() {
  static HelpBlock block;
  return block;
}

struct HelpWindow {
  int left;
  int top;
  int width;   // the frame spans left..left + width
  int height;  // and top..top + height
};

// The title counts as a line. Width is at least 40 and forced odd: 50 becomes 51, with left (80 -
// 51) / 2 + 1 = 15.
HelpWindow PlaceWindow(const HelpEntry& entry) {
  int line_count = static_cast<int>(entry.body.size()) + 1;
  int width = std::max(entry.width + 3, 40);
  if (width % 2 == 0) ++width;
  int height = line_count + 2;
  // Tall entries shrink to 14 rows and scroll: 20 body lines give 23, which becomes 14.
  if (height > 18) height = 14;
  int left = (80 - width) / 2 + 1;
  if (left < 2) {
    left = 1;
    width = 79;
  }
  // Top is chosen so the bottom frame row sits on screen row 23.
  return {left, 23 - height, width, height};
}

std::string Footer(int top, int page, int body_lines) {
  // When every body line fits, the footer asks for Enter; otherwise the arrows show which ways the
  // page can scroll.
  if (body_lines <= page) return " ENTER ";
  uint8_t arrow = top == 0 ? kArrowDown : (top + page < body_lines ? kArrowUpDown : kArrowUp);
  std::string footer(7, static_cast<char>(arrow));
  footer.front() = footer.back() = ' ';
  return footer;
}

void ShowEntry(const HelpEntry& entry) {
  HelpWindow place = PlaceWindow(entry);
  // One window over rows 3..25 saves the whole area, so the single CloseWindow below restores the
  // screen. The SetWindow calls only narrow drawing inside it.
  OpenWindow(1, 3, 80, 25);
  SetStatusLine("", kEscDone | 1);
  uint8_t help_colour = Colour(kHelpColour);
  SetWindow(place.left, place.top, place.left + place.width, place.top + place.height);
  SetTextAttr(help_colour);
  DrawFrame(kSingleFrame, help_colour);
  ClearWindow();
  PutTextAbs(place.left + 3, place.top, "[ Help - " + entry.title + " ]", help_colour);
  WindowRect inside = CurrentWindow();
  // Body text starts one column in and one row below the frame's inside.
  SetWindow(inside.left + 1, inside.top + 1, inside.right, inside.bottom);
  int page = CurrentWindow().Height();
  int width = CurrentWindow().Width();
  int body_lines = static_cast<int>(entry.body.size());
  auto empty_line = [&](int index) { return index < body_lines && entry.body[index].empty(); };

  int top = 0;
  std::optional<int> drawn_top;
  while (true) {
    if (drawn_top != top) {
      // A line step does not stop on an empty line but steps over it; Home, End and the page
      // keys put the page exactly where they say.
      if (drawn_top && empty_line(top)) {
        if (LastKey() == kDownKey) {
          ++top;
        } else if (LastKey() == kUpKey && top > 0) {
          --top;
        }
      }
      for (int row = 1; row <= page; ++row) {
        GotoXY(1, row);
        int index = top + row - 1;
        if (index < body_lines)
          WriteText(std::string_view(entry.body[index]).substr(0, std::max(width - 1, 0)));
        ClearToEndOfLine();
      }
      drawn_top = top;
    }
    // The footer is rewritten on the frame's bottom row after every key.
    WriteCentredAbs(place.top + place.height, Footer(top, page, body_lines), help_colour);
    // ScrollKey is given `top` to move; the page is redrawn on the next pass only if `top`
    // changed.
    uint8_t key = ScrollKey(top, page, body_lines);
    if (key == kEnterKey || key == kEscKey) break;
  }
  CloseWindow();
}
}  // namespace

void LoadHelpBytes(std::span<const uint8_t> file) {
  // A malformed file leaves an empty block, so help reads as unavailable.
  Block() = ReadHelpFile(file).value_or(HelpBlock{});
}

void LoadHelpFile(const std::string& file_name, const std::vector<std::string>& parameters) {
  Block() = HelpBlock{};
  for (const std::string& parameter : parameters) {
    if (parameter == "-h" || parameter == "-H") return;
  }
  std::optional<std::vector<uint8_t>> file = platform::ReadWholeFile(file_name);
  if (file) LoadHelpBytes(*file);
}

int HelpEntryCount() { return Block().entry_count; }

void ShowHelp(int16_t area) {
  if (Block().entry_count == 0) {
    MessageBox(20, "Help Information is Not Available.");
    return;
  }
  HelpEntry entry;
  // A damaged entry gets the same message as a missing one.
  if (FindHelpEntry(Block(), area, entry) != HelpLookup::kFound) {
    MessageBox(20, "No Help is Available for area " + std::to_string(area) + ".");
    return;
  }
  ShowEntry(entry);
}

void ResetHelp() { Block() = HelpBlock{}; }

}  // namespace ui
