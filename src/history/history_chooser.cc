/*
 * Shows a framed, scrolling list of the history files that reach a given highest number and lets
 * the player pick one. ChooseHistoryFile builds the name list and puts the bar on the current
 * name. It then loops: DrawList repaints, ui::ListKey reads a key, and a digit or letter goes to
 * SearchHistoryName, whose index PlaceFoundName turns into a new top and bar. The typed search
 * text lasts for one call and is cleared by any key that is not a search key.
 */
#include "history/history_chooser.h"

#include <algorithm>
#include <vector>

#include "history/history_list.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"

namespace history {

namespace {

constexpr size_t kMaxTypedLength = 8;
constexpr int kHelpArea = 900;
constexpr const char* kHeading = " FILE     DESCRIPTION                   DRAW BONUS NRS LAST DRAW";

bool InsertsZero(char key) { return key == '1' || key == '5' || key == '6' || key == '7'; }

bool SearchKey(uint8_t key) { return (key >= '0' && key <= '9') || (key >= 'A' && key <= 'Z'); }

// Never shortens: a longer text is returned whole and pushes the later columns of the line to the
// right.
std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text += text::Blanks(static_cast<int>(width - text.size()));
  return text;
}

// The columns line up under kHeading: a space, the name padded to 9, the description padded to 30,
// then the counts right-aligned in 3, 5 and 6 cells and a date in 10.
std::string ListLine(const HistoryListEntry& entry) {
  std::string line = " ";
  line += Padded(entry.name(), 9);
  line += Padded(entry.description(), 30);
  line += text::RightAligned(std::to_string(entry.drawn_count()), 3);
  line += text::RightAligned(std::to_string(entry.bonus_count()), 5);
  line += text::RightAligned(std::to_string(entry.highest()), 6);
  line += text::RightAligned(text::FormatDate(entry.last_date()), 10);
  return line;
}

// The list lines of the window (its first line is the heading).
void DrawList(const std::vector<HistoryListEntry>& files, int top, int bar, int lines) {
  const int width = ui::CurrentWindow().Width();
  for (int line = 1; line <= lines; ++line) {
    const size_t index = static_cast<size_t>(top + line - 1);
    const uint8_t attr = ui::Colour(line == bar ? ui::kBoxColour : ui::kHighlightColour);
    // The row is line + 1 because row 1 holds the heading.
    ui::FillCells(1, line + 1, width, ' ', attr);
    if (index < files.size()) ui::PutText(1, line + 1, ListLine(files[index]), attr);
  }
}

}  // namespace

int SearchHistoryName(std::string& typed, char key, std::span<const std::string> names,
                      int selected) {
  if (names.empty()) return 0;
  // For example, typing N, Y, 6 gives "NY06", because a 0 is added before the 6 when two
  // characters are already typed.
  if (typed.size() == 2 && InsertsZero(key)) typed += '0';
  typed += key;
  // Once 8 characters are held, the key just added is cut off again, so further keys change
  // nothing.
  if (typed.size() > kMaxTypedLength) typed.resize(kMaxTypedLength);

  const int last = static_cast<int>(names.size()) - 1;
  // The search starts at the current selection, clamped to the list. A single character that sorts
  // before that name restarts it from index 0, so a search can only move backward on its first
  // key.
  int found = std::clamp(selected, 0, last);
  if (typed.size() == 1 && text::CompareStrings(typed, names[static_cast<size_t>(found)]) < 0)
    found = 0;
  // A forward scan that stops at the first name the typed text does not sort after, or at the last
  // name.
  while (found < last && text::CompareStrings(typed, names[static_cast<size_t>(found)]) > 0)
    ++found;
  // On a mismatch the selection stays on the nearest name found, and the next key starts a fresh
  // search.
  if (!names[static_cast<size_t>(found)].starts_with(typed)) typed.clear();
  return found;
}

void PlaceFoundName(int found, int lines, int& top, int& bar) {
  // With lines = 20 (half = 10): found 4 gives top 0 and bar 5; found 30 gives top 21 and bar 10,
  // and 21 + 10 - 1 = 30 is the entry shown on the bar.
  const int half = lines / 2;
  if (found + 1 <= half) {
    top = 0;
    bar = found + 1;
  } else {
    top = found + 1 - half;
    bar = half;
  }
}

void ChooseHistoryFile(int lowest, std::string& name) {
  const std::vector<HistoryListEntry> files = HistoryFilesFrom(lowest);
  // No window is opened. Esc is recorded as the last key, so a caller reading LastKey sees a
  // cancel.
  if (files.empty()) {
    ui::SetLastKey(ui::kEscKey);
    return;
  }
  std::vector<std::string> names;
  for (const HistoryListEntry& entry : files) names.push_back(entry.name());
  const int count = static_cast<int>(files.size());

  ui::OpenWindow(1, 4, 80, 25);
  // The window opened over rows 4 to 25 is what CloseWindow later restores; the frame, title and
  // list use the narrower area set here.
  ui::SetWindow(8, 4, 74, 23);
  ui::DrawFrame(ui::kDoubleFrame, ui::Colour(ui::kHighlightColour));
  std::string title = " ";
  title += std::to_string(count) + " History Files Available ";
  ui::WriteCentredAbs(4, title, ui::Colour(ui::kHighlightColour));
  ui::SetTextAttr(ui::Colour(ui::kHighlightColour));
  ui::ClearWindow();
  ui::PutText(1, 1, kHeading, ui::Colour(ui::kHighlightColour));
  ui::SetStatusLine("F1-Help", 1);
  // One row less, because the first row is the heading.
  const int lines = ui::CurrentWindow().Height() - 1;

  const auto start = std::find(names.begin(), names.end(), name);
  const int first = start == names.end() ? 0 : static_cast<int>(start - names.begin());
  // With 18 lines and `name` at index 25, top is 8 and bar is 18, the bottom line. A name that is
  // not listed starts the list at the first entry.
  int top = first < lines ? 0 : first - lines + 1;
  int bar = first - top + 1;
  std::string typed;
  while (true) {
    DrawList(files, top, bar, lines);
    const uint8_t key = ui::ListKey(top, bar, lines, count);
    if (key == ui::kEnterKey || key == ui::kEscKey) break;
    if (SearchKey(key)) {
      // top + bar - 1 is the 0-based index of the highlighted entry, which is where the search
      // starts.
      const int found = SearchHistoryName(typed, static_cast<char>(key), names, top + bar - 1);
      PlaceFoundName(found, lines, top, bar);
      continue;
    }
    // Any other key, such as a movement key or F1, ends the typed search.
    typed.clear();
    if (key == ui::kF1) ui::ShowHelp(kHelpArea);
  }
  ui::CloseWindow();
  // Enter takes the highlighted entry; after Esc `name` is left unchanged.
  if (ui::LastKey() == ui::kEnterKey) name = names[static_cast<size_t>(top + bar - 1)];
}

}  // namespace history
