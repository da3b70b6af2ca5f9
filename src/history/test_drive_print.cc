/*
 * Prints the test drive report. The player picks all drawings or winners only and confirms the
 * short printer settings. Each loaded drawing is then scored against the tickets, added to the
 * running totals and printed if chosen. A new page starts when none has begun or the line count
 * reaches the page length. The totals are printed unless the print was cancelled.
 */
#include <string>

#include "history/loaded_history.h"
#include "history/test_drive.h"
#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/printer_settings_screen.h"
#include "print/wheel_report.h"
#include "tickets/guarantee_info.h"
#include "ui/menu.h"
#include "wheellib/library.h"
#include "wincheck/check_settings.h"
#include "wincheck/win_check_file.h"

namespace history {

namespace {

constexpr int kAllDrawings = 1;
constexpr int kWinnersOnly = 2;
constexpr size_t kDrawingIndent = 14;  // under the results, past number and date
constexpr size_t kTotalsIndent = 9;    // past " TOTALS: "

// One line of the report, continued on further lines where it is wider than the page.
void PrintWrapped(const std::string& text, size_t indent) {
  // A width of at least 1, so wrapping always moves forward.
  const size_t width = static_cast<size_t>(std::max(print::PrintWidth(), 1));
  for (const std::string& line : WrapEntries(text, width, indent)) {
    print::WriteLeftMargin();
    print::PrintText(line);
    print::PrintLineEnd();
    // Keeps LineCounter in step for the page-break test in PrintTestDrive.
    print::CountLines(1);
  }
}

void StartTestDrivePage(const tickets::WheelRecord& record) {
  print::StartPage(true, LoadedHistory().header.description());
  // Only the first page carries the system title, the reference line and the player's numbers.
  if (print::PageNumber() == 1) {
    print::WriteLeftMargin();
    print::PrintText("System: " + tickets::GuaranteeTitle());
    print::PrintLineEnd();
    print::WriteLeftMargin();
    print::PrintText("   " + print::ReferenceLine(record));
    print::PrintLineEnd();
    print::CountLines(2);
    print::PrintYourNumbers(record, wheellib::Library().current.numbers_used);
  }
  PrintWrapped("DRAW#   DATE   RESULTS", 0);
}

// Adds no-bonus and bonus wins over every tally from `first` to `last` hits.
int Winners(const wincheck::WinTallies& tallies, int first, int last) {
  HitTotals sum;
  AddTallies(sum, tallies, first, last);
  int winners = 0;
  for (size_t t = 0; t < sum.no_bonus_wins.size(); ++t) {
    winners += static_cast<int>(sum.no_bonus_wins[t] + sum.bonus_wins[t]);
  }
  return winners;
}

}  // namespace

void PrintTestDrive(const wincheck::TicketSets& tickets) {
  const int option =
      ui::PickMenu(0, 0, kWinnersOnly, "TEST DRIVE PRINT OPTIONS",
                   "1. Print ALL Drawing Test Results|2. Print ONLY Drawings with Winners.");
  // 0 is returned when the menu is left without a choice.
  if (option == 0) return;
  print::SetReportTitle(TestDriveTitle(CurrentGame().name));
  if (!print::PrinterSettingsShort()) return;

  const tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  const int k = tickets.pick_size;
  const int minimum = MinimumPrizeInUse(wincheck::MinimumPrize(k), k);
  const wincheck::DrawingShape shape = LoadedShape();
  const int count = LoadedDrawingCount();
  const int lines_per_page = print::Settings().lines_per_page;
  HitTotals totals;
  for (int i = 1; i <= count; ++i) {
    if (print::PageNumber() == 0 || print::LineCounter() >= lines_per_page) {
      StartTestDrivePage(record);
    }
    const DrawingArea drawing = GetDrawing(i);
    const wincheck::WinTallies tallies = wincheck::ComputeWinTallies(tickets, drawing, shape);
    // The totals include every drawing, even those not printed under winners only.
    AddTallies(totals, tallies, minimum, k);
    if (option == kAllDrawings || Winners(tallies, minimum, k) > 0) {
      PrintWrapped(DrawingLine(i, drawing, FormatDrawingResults(tallies, k, minimum)),
                   kDrawingIndent);
    }
    // A stop ends the loop early; the totals then cover only the drawings scored so far.
    if (print::StopRequested()) break;
  }
  if (!print::PrintCancelled()) {
    // When no drawing line started a page (no drawings, or no winners under winners only), one is
    // started so the totals have a heading.
    if (print::PageNumber() == 0) StartTestDrivePage(record);
    PrintWrapped(FormatTotals(totals, k, minimum), kTotalsIndent);
  }
  print::ClosePrinter();
}

}  // namespace history
