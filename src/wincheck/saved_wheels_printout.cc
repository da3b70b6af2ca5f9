/*
 * Prints the list of saved wheels and connects the saved wheels screen's print and check keys.
 * PrintSavedWheels asks for a choice only above 30 records and opens the printer through the short
 * settings screen. LayOutSavedWheels then splits the records into pages, and they are printed line
 * by line until all are done or a stop is asked for. ConnectSavedWheelsKeys fills the screen's
 * seam with this printing, the marked wheel check and the given wheel view.
 */
#include "wincheck/saved_wheels_printout.h"

#include <string>
#include <vector>

#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/printer_settings_screen.h"
#include "ui/menu.h"
#include "wincheck/check_marked_wheels.h"
#include "wincheck/saved_wheels_report.h"
#include "wincheck/saved_wheels_screen.h"
#include "wincheck/win_check_file.h"

namespace wincheck {

namespace {

constexpr int kMostWithoutAsking = 30;
constexpr int kHeadingLines = 4;  // library title, report title, subtitle, empty line

void PrintListOfSavedWheels() {
  print::SetReportTitle(" WHEELS SAVED FOR WIN CHECK ");
  PrintSavedWheels();
}

}  // namespace

void PrintSavedWheels() {
  const int count = SavedWheelCount();
  SavedWheelsChoice choice = SavedWheelsChoice::kAll;
  // With 30 records or fewer all of them are printed without a menu.
  if (count > kMostWithoutAsking) {
    const int picked = ui::PickMenu(
        0, 0, 1, "Saved Wheels Print Options",
        "1. Print LAST FULL PAGE.|2. Print ALL Saved Wheels.|3. Print ONLY MARKED Wheels.|"
        "4. Print ONLY UNMARKED Wheels.|");
    // 0 means the menu was left without a choice.
    if (picked == 0) return;
    // The menu's item numbers 1..4 are the enum's values.
    choice = static_cast<SavedWheelsChoice>(picked);
  }
  if (!print::PrinterSettingsShort()) return;

  const print::PrinterSettings settings = print::Settings();
  // The span covers only the slots in use, the first count of the table.
  const std::span<const tickets::WheelRecord> records(WinCheckFileTable().slots.data(),
                                                      static_cast<size_t>(count));
  const std::vector<std::vector<std::string>> pages = LayOutSavedWheels(
      records, choice, settings.lines_per_page, settings.top_margin + kHeadingLines);
  bool stopped = false;
  for (const std::vector<std::string>& page : pages) {
    print::StartPage(true, "");
    for (const std::string& line : page) {
      // Empty lines, the gaps between groups, get no left margin.
      if (!line.empty()) {
        print::WriteLeftMargin();
        print::PrintText(line);
      }
      print::PrintLineEnd();
      print::CountLines(1);
      // A stop is checked only after a heading or record line; it ends both loops, and the printer
      // is still closed below.
      if (!line.empty() && print::StopRequested()) {
        stopped = true;
        break;
      }
    }
    if (stopped) break;
  }
  print::ClosePrinter();
}

void ConnectSavedWheelsKeys(void (*show_wheel)()) {
  SetSavedWheelsSeam({.show_wheel = show_wheel,
                      .print_saved_wheels = PrintListOfSavedWheels,
                      .check_marked_wheels = CheckMarkedWheels});
}

}  // namespace wincheck
