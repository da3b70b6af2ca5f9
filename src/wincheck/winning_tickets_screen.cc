/*
 * Shows the winning tickets in a framed list scrolled with a highlight bar, and prints them.
 * WinnerLines turns each winner index into a FormatTicketHits line. The list page is redrawn after
 * every key ListKey hands back, and F2 prints from inside the list. The printout gives the result
 * lines first, then pages of winner columns from LayOutWinnerPage, until the lines run out or the
 * player stops.
 */
#include "wincheck/winning_tickets_screen.h"

#include <algorithm>

#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/printer_settings_screen.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/navigation.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wincheck/winning_tickets.h"

namespace wincheck {

namespace {

constexpr int16_t kWinnersHelp = 412;
constexpr int kTop = 5;
constexpr int kBottom = 23;
constexpr int kRight = 79;

std::vector<std::string> WinnerLines(const WinnersToShow& w) {
  std::vector<std::string> lines;
  lines.reserve(w.winners.size());
  const size_t k = static_cast<size_t>(w.pick_size);
  for (int index : w.winners) {
    const size_t at = static_cast<size_t>(index) * k;
    // A winner index whose ticket lies past the end of the tickets gives no line.
    if (at + k > w.tickets.size()) continue;
    lines.push_back(FormatTicketHits(w.tickets.subspan(at, k), w.drawing->bytes, w.drawing->shape));
  }
  return lines;
}

// The page of the list that starts after line `top`, the bar on window line `bar`.
void DrawWinnerList(const std::vector<std::string>& lines, int top, int bar, int page) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const int width = ui::CurrentWindow().Width();
  for (int row = 1; row <= page; ++row) {
    const uint8_t attr = row == bar ? highlight : box;
    // Each row is blanked across the full width in its colour first, so the bar covers the whole
    // row and no text from the previous page stays.
    ui::FillCells(1, row, width, ' ', attr);
    const size_t at = static_cast<size_t>(top + row - 1);
    if (at < lines.size()) ui::PutText(1, row, lines[at], attr);
  }
}

}  // namespace

bool PrintResultLines(std::span<const std::string> lines) {
  for (const std::string& line : lines) {
    print::WriteLeftMargin();
    print::PrintText(line);
    print::PrintLineEnd();
    print::CountLines(1);
    if (print::StopRequested()) return false;
  }
  return true;
}

void ShowWinningTickets(const WinnersToShow& winners) {
  const std::vector<std::string> lines = WinnerLines(winners);
  const uint8_t box = ui::Colour(ui::kBoxColour);
  // The window widens by 3 columns per number picked: pick size 6 gives left 52, a frame 28 wide,
  // and the title at column 52 + (28 − 17) / 2 = 57.
  const int left = 70 - 3 * winners.pick_size;
  ui::OpenWindow(1, 3, 80, 25);
  ui::SetWindow(left, kTop, kRight, kBottom);
  ui::DrawFrame(ui::kDoubleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  ui::SetStatusLine("F1-Help  F2-Print", 1);

  // The title sits centred over the frame, not over the screen.
  const int frame_width = kRight - left + 1;
  const std::string title = " WINNING TICKETS ";
  ui::PutTextAbs(left + (frame_width - static_cast<int>(title.size())) / 2, kTop, title,
                 ui::Colour(ui::kHighlightColour));

  const int page = ui::CurrentWindow().Height();
  const int total = static_cast<int>(lines.size());
  int top = 0;
  int bar = 1;
  while (true) {
    DrawWinnerList(lines, top, bar, page);
    const uint8_t key = ui::ListKey(top, bar, page, total);
    if (key == 0) continue;
    if (ui::EscPressed() || key == ui::kEnterKey || key == ui::kEscKey) break;
    if (key == ui::kF1) ui::ShowHelp(kWinnersHelp);
    if (key == ui::kF2) PrintWinningTickets(winners);
  }
  ui::CloseWindow();
}

void PrintWinningTickets(const WinnersToShow& winners) {
  if (!print::PrinterSettingsShort()) return;
  const std::vector<std::string> lines = WinnerLines(winners);
  print::StartPage(true, "");
  // A stop during the result lines skips the winner pages, but the printer is still closed below.
  bool printing = PrintResultLines(winners.result_lines);
  const int width = print::PrintWidth();
  // Each column is given 3 × pick size + 8 characters: pick size 6 on a width of 80 gives 80 / 26
  // = 3 columns.
  const int columns = std::max(1, width / (3 * winners.pick_size + 8));
  const print::PrinterSettings settings = print::Settings();
  size_t first = 0;
  while (printing && first < lines.size()) {
    print::WriteLeftMargin();
    print::PrintText(WinningTicketsHeading(width));
    print::PrintLineEnd();
    print::PrintLineEnd();
    print::CountLines(2);
    // The rows still free on this page after the lines already counted, the result lines included
    // on the first page; LayOutWinnerPage takes at least one row even when none are free.
    const int rows = settings.lines_per_page - settings.top_margin - print::LineCounter();
    const WinnerPage page =
        LayOutWinnerPage(std::span<const std::string>(lines).subspan(first), columns, rows);
    for (const std::string& row : page.rows) {
      print::WriteLeftMargin();
      print::PrintText(row);
      print::PrintLineEnd();
      print::CountLines(1);
      if (print::StopRequested()) {
        printing = false;
        break;
      }
    }
    first += static_cast<size_t>(page.taken);
    // A new page starts only when lines remain and the printing was not stopped.
    if (printing && first < lines.size()) print::StartPage(true, "");
  }
  print::ClosePrinter();
}

}  // namespace wincheck
