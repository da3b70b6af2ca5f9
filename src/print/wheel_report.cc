/*
 * Prints a wheel's tickets as a paged report. PrintWheelReport checks its inputs, gets a reference
 * if the record has none, and runs the full settings screen, which must open the printer. It then
 * sizes the columns once with LayoutWheelReport. Each page starts with headings, and the first
 * page also lists the played numbers; PrintTicketRows then fills the lines left, running down each
 * column. The line counter and page number of the print output layer decide how many rows fit, and
 * closing lines follow when headings are on and printing was not cancelled.
 */
#include "print/wheel_report.h"

#include <algorithm>
#include <string>

#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/printer_settings_screen.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"

namespace print {

namespace {

// Each number prints as two digits and a blank, so twenty numbers take 60 columns.
constexpr int kNumbersPerLine = 20;
// Room the closing block needs; when fewer lines remain on the page, PrintClosingLines starts a
// new page first.
constexpr int kClosingLines = 5;
constexpr const char* kMaker = "Varn Tesselby's";
constexpr const char* kContactLines[] = {
    "Won a top prize with this wheel? We would be glad to hear of it:",
    "wins@tesselby.example, or Varn Tesselby's, P.O. Box 61, Lumora LM1 6TS.",
};

// Width of the bet-number column; for example, 120 games gives 3.
int DigitCount(int value) { return static_cast<int>(std::to_string(value).size()); }

// Builds one ticket's text from an optional right-aligned bet number and ". ", the number list,
// and an optional sum right-aligned to 3 inside parentheses. LayoutWheelReport reserves width for
// these same parts.
std::string TicketEntry(std::span<const uint8_t> ticket, int number,
                        const WheelReportLayout& layout, bool sums_on) {
  std::string entry;
  if (layout.bet_width > 0) {
    entry += text::RightAligned(std::to_string(number), layout.bet_width) + ". ";
  }
  entry += text::FormatNumberList(ticket);
  if (sums_on) {
    entry.append("(")
        .append(text::RightAligned(std::to_string(text::SumBytes(ticket)), 3))
        .append(")");
  }
  return entry;
}

// Prints the tickets first..last of one page in `rows` rows, running down the columns.
void PrintTicketRows(std::span<const uint8_t> tickets, int pick_size, int first, int last, int rows,
                     const WheelReportLayout& layout) {
  const PrinterSettings settings = Settings();
  // The setting is stored inverted: 0 means the sums are printed.
  const bool sums_on = settings.sums_off == 0;
  for (int row = 0; row < rows; ++row) {
    WriteLeftMargin();
    for (int column = 0; column < layout.columns; ++column) {
      // Tickets run down the columns. With rows = 10 and first = 1, row 0 of column 2 holds ticket
      // 21.
      const int number = first + row + column * rows;
      // Only the last page can have a short final column; the row ends once it passes last.
      if (number > last) break;
      // Tickets are numbered from 1, and ticket n starts at byte (n-1)*pick_size.
      const auto ticket = tickets.subspan(static_cast<size_t>(number - 1) * pick_size,
                                          static_cast<size_t>(pick_size));
      PrintText(TicketEntry(ticket, number, layout, sums_on));
      // No spacing follows the last column of a line.
      if (column + 1 < layout.columns) PrintText(text::Blanks(settings.column_spacing));
    }
    PrintLineEnd();
    // Each row advances the shared line counter, which the page loop and PrintClosingLines read.
    CountLines(1);
  }
}

void PrintClosingLines(std::string_view subtitle) {
  // The new page gets headings because this block is printed only when headings are on.
  if (LineCounter() + kClosingLines > Settings().lines_per_page) StartPage(true, subtitle);
  PrintLineEnd();
  WriteLeftMargin();
  PrintText(std::string("Produced by ") + kMaker + " " + wheellib::Library().title + ".");
  PrintLineEnd();
  for (const char* line : kContactLines) {
    WriteLeftMargin();
    PrintText(line);
    PrintLineEnd();
  }
}

}  // namespace

// A saved date of 0 means the record has not been saved.
std::string ReferenceLine(const tickets::WheelRecord& record) {
  const std::string saved = record.saved_date() == 0
                                ? "** NOT SAVED **"
                                : "Saved " + text::FormatDate(record.saved_date());
  return "Ref:  " + record.reference() + " (" + saved + ")";
}

// Example: pick size 6, 120 games, bet numbers and sums on gives 18 + 3 + 2 + 6 = 29. With margin
// 0 and spacing 2, columns = (80 + 2) / (2 + 29) = 2.
WheelReportLayout LayoutWheelReport(int pick_size, int games) {
  const PrinterSettings settings = Settings();
  WheelReportLayout layout;
  layout.entry_width = 3 * pick_size;
  if (settings.bet_numbers_on != 0) {
    layout.bet_width = DigitCount(games);
    layout.entry_width += layout.bet_width + 2;
  }
  if (settings.sums_off == 0) layout.entry_width += 6;
  // A nonzero single_column keeps the default of one column.
  if (settings.single_column == 0) {
    const int spacing = settings.column_spacing;
    // A margin too wide for even one ticket still prints one column.
    layout.columns =
        std::max(1, (80 - settings.left_margin + spacing) / (spacing + layout.entry_width));
  }
  return layout;
}

void PrintYourNumbers(const tickets::WheelRecord& record, int numbers_used) {
  for (int position = 1; position <= numbers_used; ++position) {
    // New lines start at positions 1, 21, 41 and so on; the first carries the label, and later
    // ones carry 14 blanks to line up under it.
    if ((position - 1) % kNumbersPerLine == 0) {
      if (position > 1) PrintLineEnd();
      WriteLeftMargin();
      PrintText(position == 1 ? "Your Numbers: " : text::Blanks(14));
      CountLines(1);
    }
    PrintText(text::TwoDigits(record.number(position)) + " ");
  }
  if (numbers_used % kNumbersPerLine != 0) PrintLineEnd();
  PrintLineEnd();
  CountLines(1);
}

void PrintWheelReport(std::span<const uint8_t> tickets, tickets::WheelRecord& record,
                      const wheellib::CurrentWheel& wheel, EnterReferenceHook enter_reference) {
  const int games = wheel.games;
  const int pick_size = wheel.pick_size;
  // An empty wheel, or a buffer shorter than games × pick_size bytes, prints nothing; this keeps
  // the subspans in PrintTicketRows inside the buffer.
  if (games < 1 || pick_size < 1 ||
      tickets.size() < static_cast<size_t>(games) * static_cast<size_t>(pick_size)) {
    return;
  }
  // With no hook, or when the player gives no reference, nothing is printed.
  if (record.reference().empty() && (enter_reference == nullptr || !enter_reference(record))) {
    return;
  }
  // Nothing is printed unless the settings screen opens the printer.
  if (!PrinterSettingsFull()) return;

  SetReportTitle(tickets::GuaranteeTitle(wheel.identifier));
  const std::string subtitle = ReferenceLine(record);
  const bool headings = Settings().page_headings_off == 0;
  // The layout uses the settings as they stand after the settings screen.
  const WheelReportLayout layout = LayoutWheelReport(pick_size, games);

  int first = 1;
  while (first <= games) {
    StartPage(headings, subtitle);
    // The played numbers appear only on the first page, and only when headings are on.
    if (PageNumber() == 1 && headings) PrintYourNumbers(record, wheel.numbers_used);
    // A page whose headings leave no room still takes one row, so that printing moves on.
    int rows = std::max(1, Settings().lines_per_page - LineCounter());
    const int remaining = games - first + 1;
    // On the last page the rows shrink so that the columns balance. For example, 25 tickets left
    // in 3 columns gives 9 rows, filled 9, 9 and 7.
    if (remaining < rows * layout.columns) {
      rows = (remaining + layout.columns - 1) / layout.columns;
    }
    const int last = std::min(games, first + rows * layout.columns - 1);
    PrintTicketRows(tickets, pick_size, first, last, rows, layout);
    first = last + 1;
    // A stop request ends the loop after the current page. The closing lines still print unless
    // printing was cancelled.
    if (StopRequested()) break;
  }
  if (headings && !PrintCancelled()) PrintClosingLines(subtitle);
  // Once the printer has been opened, it is closed whether the loop finished or stopped early.
  ClosePrinter();
}

}  // namespace print
