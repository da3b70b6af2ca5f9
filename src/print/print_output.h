// The one report being printed: opening its destination, page headings and the left margin,
// stopping it from the keyboard, and closing it (with the Windows print program for "WIN").
//
// Destinations: "WIN" is the Windows print program KORPRINT.EXE, which is handed the report in
// a private temporary file; "PRN" and "LPT1".."LPT3" go to the system's print spooler; anything
// else is a file name, which the finished report replaces or is appended to. Lines end in
// CR LF; pages are separated by CR FF.
#pragma once

#include <string>
#include <string_view>

namespace print {

inline constexpr size_t kMaxDestinationLength = 20;
inline constexpr const char* kWindowsPrintDestination = "WIN";

// The name is one of "WIN", "PRN", "LPT1", "LPT2", "LPT3", or empty (the default printer).
bool IsDeviceDestination(std::string_view name);

// PrintDestination: where the next report goes. Starts as PrintTo; a file name is used for
// one report only.
const std::string& PrintDestination();
void SetPrintDestination(std::string_view destination);

// Set by each report before it opens the printer.
void SetReportTitle(std::string_view title);

// Opens the destination (asking whether to replace or append to an existing file) and shows
// the PRINTING box. False when nothing may be printed: the player cancelled, or the
// destination cannot be written ("Unable to Access Printer." has been shown).
bool OpenPrinter();

// Ends the page before (with a form feed unless the form feed mode is "never") and begins the
// next one, with the heading block when asked: library title, report title and page number,
// subtitle and date stamp.
void StartPage(bool with_headings, std::string_view subtitle);
void WriteLeftMargin();
void PrintText(std::string_view text);
void PrintLineEnd();

// Polled after each printed line, record or page: a waiting key asks "Stop Printing". True
// once the report is cancelled, also by a write error.
bool StopRequested();

// Ends the report: the cancel note, the form feed of mode 0, and the handing over. A write
// error is reported here ("Unable to write the report."); the program goes on.
void ClosePrinter();

bool PrintCancelled();
int PrintWidth();
int PageNumber();
// Lines used on the current page; reports count their own lines in it.
int LineCounter();
void CountLines(int lines);

// Closes any report without handing it over, and takes PrintDestination from the settings.
void ResetPrintOutput();

}  // namespace print
