/*
 * Runs a win check over the saved wheels. CheckMarkedWheels first settles a pick size through
 * ChoosePickSize, marks the highlighted record for the check if none of that size is marked, and
 * gets a drawing through ChooseDrawing, either from the history link or from typed numbers. It
 * then copies each marked record of that size into the current record, shows its results, and
 * finally puts back the highlighted record's mark. The history link lives in a function-local
 * static that SetCheckHistoryLink overwrites.
 */
#include "wincheck/check_marked_wheels.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "ui/console_writer.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wincheck/check_settings.h"
#include "wincheck/win_check_file.h"
#include "wincheck/win_check_results_screen.h"
#include "wincheck/winning_numbers_screen.h"

using wheellib::PickSizeOf;

namespace wincheck {

namespace {

constexpr int kSmallestPick = 4;
constexpr int kLargestPick = 10;

enum CheckOption : int {
  kCancel = 0,
  kCurrentFile = 1,
  kChangeFile = 2,
  kTypedNumbers = 3,
};

// A function-local static, so its pointers are null until SetCheckHistoryLink is called, and
// ChooseDrawing then offers typed numbers only.
CheckHistoryLink& HistoryLink() {
  static CheckHistoryLink link;
  return link;
}

struct CheckChoice {
  int pick_size = 0;
  int lowest = 0;  // the smallest highest number of the history files offered
};

int LargestNumberPlayed(const tickets::WheelRecord& record) {
  int largest = 0;
  // Slots are 1-based and bounded by kMaxNumberCount; empty slots are skipped, so a record with no
  // numbers gives 0.
  for (int p = 1; p <= std::min(record.number_count(), tickets::kMaxNumberCount); ++p) {
    if (record.number(p) != kEmptySlot) largest = std::max<int>(largest, record.number(p));
  }
  return largest;
}

bool Marked(const tickets::WheelRecord& record, int pick_size) {
  return record.mark() != 0 && PickSizeOf(record.identifier()) == pick_size;
}

// The pick size to check, from the menu when marked records of more than one pick size are
// there. nullopt after Esc.
std::optional<CheckChoice> ChoosePickSize(int highlighted) {
  // Indexed by the pick size itself, so entries 0..3 stay unused, and sizes outside 4..10 are
  // never counted.
  std::array<int, kLargestPick + 1> marked{};
  for (int r = 1; r <= SavedWheelCount(); ++r) {
    const tickets::WheelRecord& record = SavedWheel(r);
    const int k = PickSizeOf(record.identifier());
    if (record.mark() != 0 && k >= kSmallestPick && k <= kLargestPick) {
      ++marked[static_cast<size_t>(k)];
    }
  }
  const tickets::WheelRecord& record = SavedWheel(highlighted);
  const int own = PickSizeOf(record.identifier());
  std::vector<int> offered;
  for (int k = kSmallestPick; k <= kLargestPick; ++k) {
    if (marked[static_cast<size_t>(k)] > 0) offered.push_back(k);
  }
  // With none or one size marked, the highlighted record's own pick size is used even when it is
  // unmarked or outside 4..10, and history files must reach its largest played number.
  if (offered.size() <= 1) return CheckChoice{own, LargestNumberPlayed(record)};

  const auto at = std::find(offered.begin(), offered.end(), own);
  // Menu entries count from 1 and the record's own size is highlighted when offered: offered {5,
  // 7} with own 7 gives 2, otherwise 1.
  const int initial = at == offered.end() ? 1 : static_cast<int>(at - offered.begin()) + 1;
  const int choice = ui::PickMenu(0, 0, initial, "WHEELS TO CHECK", WheelsToCheckItems(marked));
  if (choice == 0) return std::nullopt;
  const int k = offered[static_cast<size_t>(choice - 1)];
  // Chosen from the menu, the size itself serves as the lowest highest number a history file
  // needs.
  return CheckChoice{k, k};
}

std::optional<DrawingToCheck> TypedDrawing(int pick_size) {
  // The entry screen fills the shared winning-number storage, and the drawing copies it.
  if (!EnterWinningNumbers(pick_size, WinningNumbers(), WinningNumbersShape())) {
    return std::nullopt;
  }
  DrawingToCheck drawing;
  drawing.bytes = WinningNumbers();
  drawing.shape = WinningNumbersShape();
  return drawing;
}

// The drawing to check against, from the "Win Check Options"; nullopt when the player cancels.
std::optional<DrawingToCheck> ChooseDrawing(const CheckChoice& choice) {
  const int k = choice.pick_size;
  const CheckHistoryLink& histories = HistoryLink();
  // All four pointers are needed; if any is null, or no file qualifies, only typed numbers are
  // offered.
  const bool connected = histories.count_files && histories.first_file && histories.choose_file &&
                         histories.last_drawing;
  const int available = connected ? histories.count_files(choice.lowest) : 0;
  if (available == 0) return TypedDrawing(k);
  while (true) {
    std::string current = HistoryFileName(k);
    // With no file remembered for this pick size, the first file that qualifies is offered.
    if (current.empty()) current = histories.first_file(choice.lowest);
    const std::string items = "1. Check Current History File - " + current +
                              "|2. Change History File - " + std::to_string(available) +
                              " Available|3. Enter PICK-" + std::to_string(k) +
                              " Numbers to Check|4. (or ESC) Cancel Win Checking";
    const int option = ui::PickMenu(0, 0, 1, "Win Check Options", items);
    if (option == kTypedNumbers) return TypedDrawing(k);
    if (option != kCurrentFile && option != kChangeFile) return std::nullopt;
    if (option == kChangeFile) {
      std::string chosen = current;
      histories.choose_file(choice.lowest, chosen);
      // Esc in the file list cancels the whole check rather than returning to the options.
      if (ui::LastKey() != ui::kEnterKey) return std::nullopt;
      // The choice is remembered for this pick size before the file is read, even when it turns
      // out to be unusable.
      SetHistoryFileName(k, chosen);
      current = chosen;
    }
    // A file that cannot be used is reported, and the options are offered again.
    if (std::optional<DrawingToCheck> drawing = histories.last_drawing(current)) return drawing;
  }
}

}  // namespace

void SetCheckHistoryLink(const CheckHistoryLink& link) { HistoryLink() = link; }

std::string WheelsToCheckItems(std::span<const int> marked) {
  std::string items;
  int n = 0;
  for (int k = kSmallestPick; k <= kLargestPick && k < static_cast<int>(marked.size()); ++k) {
    if (marked[static_cast<size_t>(k)] == 0) continue;
    if (n > 0) items += "|";
    items += std::to_string(++n) + ".  Check MARKED Pick-" + std::to_string(k) + " Wheels.";
  }
  return items;
}

void CheckMarkedWheels(int highlighted) {
  // An out-of-range record does nothing, so the mark is never touched.
  if (highlighted < 1 || highlighted > SavedWheelCount()) return;
  // Saved before the mark may be forced to 1, and restored after the check.
  const uint8_t kept_mark = SavedWheel(highlighted).mark();
  const std::optional<CheckChoice> choice = ChoosePickSize(highlighted);
  if (!choice) return;
  const int k = choice->pick_size;

  bool any_marked = false;
  for (int r = 1; r <= SavedWheelCount(); ++r) any_marked = any_marked || Marked(SavedWheel(r), k);
  // With none of its pick size marked, the highlighted wheel is checked on its own.
  if (!any_marked) SavedWheel(highlighted).set_mark(1);

  ui::OpenWindow(1, 3, 80, 25);
  ui::SetTextAttr(ui::Colour(ui::kScreenColour));
  ui::ClearWindow();
  if (const std::optional<DrawingToCheck> drawing = ChooseDrawing(*choice)) {
    for (int r = 1; r <= SavedWheelCount(); ++r) {
      if (!Marked(SavedWheel(r), k)) continue;
      CurrentWheelRecord() = SavedWheel(r);
      // The results screen reads CurrentWheelRecord; a false return skips the remaining marked
      // wheels.
      if (!ShowWinCheckResults(*drawing)) break;
    }
  }
  SavedWheel(highlighted).set_mark(kept_mark);
  ui::CloseWindow();
}

}  // namespace wincheck
