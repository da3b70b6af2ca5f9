/*
 * Brings the open library back in line with its file after an outside program may have changed it,
 * and places a table's highlight bar on one cell of a wheel group. ReopenLibraryIfChanged compares
 * the file's stamp with the one taken when it was opened and saves the win check file before
 * reopening. It then updates the table entry's wheel count. PutBarOnCell turns a numbers count and
 * win type into a page row and column.
 */
#include "shell/library_reopen.h"

#include <algorithm>
#include <string>

#include "shell/configuration.h"
#include "shell/program_exit.h"
#include "shell/run_state.h"
#include "ui/dialogs.h"
#include "wheellib/library.h"
#include "wincheck/win_check_file.h"

using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::OpenLibrary;
using wheellib::OpenLibraryStampNow;
using wheellib::WheelGroup;

namespace shell {

bool ReopenLibraryIfChanged() {
  // With no library open, or an unchanged stamp, nothing is saved or reopened.
  if (!Library().open || OpenLibraryStampNow() == Library().opened_stamp) return false;
  // The saved wheels stay in memory whatever happens to the file; a failed save is told now,
  // and shutdown tries again.
  if (!wincheck::SaveWinCheckFile()) {
    ui::MessageBox(20, wincheck::SaveFailureMessage(""));
  }
  const std::string name = Library().base_name;
  if (!OpenLibrary(name)) {
    ui::MessageBox(20, LibraryErrorMessage(Library().error) + "| Program Cannot Continue.");
    // The configuration is written here because EndProgram does not return to the normal shutdown.
    WriteConfiguration();
    EndProgram(1);
  }
  LibraryTable& table = Libraries();
  // open_index is -1 before any library was opened; the range check also covers a table that no
  // longer has that entry.
  if (table.open_index >= 1 && table.open_index <= static_cast<int>(table.entries.size())) {
    table.entries[static_cast<size_t>(table.open_index - 1)].wheel_count = Library().wheel_count;
  }
  return true;
}

void PutBarOnCell(ListPage& page, int page_height, const WheelGroup& group, int numbers,
                  uint8_t win_type) {
  const auto types = group.win_types.begin();
  // The column is the 1-based position of win_type among the group's win types; a type not present
  // gives win_type_count + 1.
  page.bar_column =
      static_cast<int>(std::find(types, types + group.win_type_count, win_type) - types) + 1;
  const int entry = numbers - group.min_numbers;  // rows above the cell's
  // The page scrolls only when the cell is off it, and then keeps the bar's screen row where it
  // can. E.g. entry 12 with bar_row 3 gives top 10 and bar_row 3, while entry 1 with bar_row 5
  // gives top 0 and bar_row 2.
  if (entry < page.top || entry >= page.top + page_height) {
    page.top = std::max(0, entry - page.bar_row + 1);
  }
  page.bar_row = entry - page.top + 1;
}

}  // namespace shell
