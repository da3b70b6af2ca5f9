/*
 * Keeps the one report in progress in a single static PrintState and drives it through
 * OpenPrinter, the page and text writes, StopRequested polls and ClosePrinter. OpenPrinter
 * normalises the destination and decides between a device and a named file. A device is either a
 * temporary file for Windows printing or the spooler; each is opened through the report's
 * PrinterFile. Every PrintText goes through that file. ClosePrinter writes the cancel note and the
 * closing form feed, closes the file, and hands a complete temporary file to the Windows print
 * program. It then takes the destination back from the settings, so a file name lasts for one
 * report.
 */
#include "print/print_output.h"

#include <algorithm>

#include "platform/console_screen.h"
#include "platform/files.h"
#include "platform/print_spooler.h"
#include "print/file_exists_box.h"
#include "print/printer_file.h"
#include "print/printer_settings.h"
#include "print/windows_print.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wheellib/library.h"

namespace print {

namespace {

constexpr std::string_view kDevices[] = {"WIN", "PRN", "LPT1", "LPT2", "LPT3"};
// What an empty destination stands for: the default printer.
constexpr const char* kDefaultPrinter = "PRN";
constexpr const char* kCannotAccess = "Unable to Access Printer.";
constexpr const char* kCannotWrite = "Unable to write the report.";
// What the private file of a report for the Windows print program is named after.
constexpr const char* kWindowsReportPrefix = "varnw-report";
constexpr int kCancelNoteWidth = 52;

// cancelled stays true from the start of OpenPrinter until the open succeeds, so a failed open
// reads as cancelled. window_open is what lets ClosePrinter act. width is the printable columns
// after the left margin.
struct PrintState {
  std::string destination = kDefaultPrintTo;
  bool windows_print = false;
  bool device = false;
  bool cancelled = false;
  int width = 80;
  int page_number = 0;
  int line_counter = 0;
  std::string date_stamp;
  std::string report_title;
  PrinterFile file;
  bool window_open = false;
};

PrintState& State() {
  static PrintState state;
  return state;
}

// The destination, cut to kMaxPrintToLength, is first stored as PrintTo, so a device chosen here
// becomes the default for later reports. Windows printing writes a new temporary file. The spooler
// route needs an installed spooler and only collects bytes until Close.
bool OpenDevice(PrintState& s) {
  PrinterSettings settings = Settings();
  settings.print_to = s.destination.substr(0, kMaxPrintToLength);
  StoreSettings(settings);
  if (s.windows_print) return s.file.CreateTemporary(kWindowsReportPrefix);
  if (!platform::SpoolerInstalled()) return false;
  s.file.OpenForSpooler(s.destination);
  return true;
}

enum class FileOpen { kOpened, kFailed, kCancelled };

// The report is written beside the destination and takes its place when it is complete, so an
// old file stays whole until then. Anything of that name is asked about, a symbolic link that
// leads nowhere too, so that a report never goes through a link the player did not see.
FileOpen OpenNamedFile(PrintState& s) {
  // A free name needs no question: the replacement is begun at that name straight away.
  if (!platform::NameTaken(s.destination)) {
    return s.file.Replace(s.destination) ? FileOpen::kOpened : FileOpen::kFailed;
  }
  const FileExistsAnswer answer = FileExistsChoice(s.destination);
  if (answer == FileExistsAnswer::kCancel) return FileOpen::kCancelled;
  const std::string existing = platform::ResolvePath(s.destination);
  // A file this user may not write is refused, and stays as it is.
  if (platform::FileExists(existing) && !platform::MayWriteFile(existing)) return FileOpen::kFailed;
  // Replace and Append both work on the path ResolvePath gave, not on the name that was typed.
  const bool opened =
      answer == FileExistsAnswer::kReplace ? s.file.Replace(existing) : s.file.Append(existing);
  return opened ? FileOpen::kOpened : FileOpen::kFailed;
}

void ShowPrintingBox() {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::OpenWindow(29, 12, 52, 18);
  ui::DrawFrame(ui::kSingleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  ui::WriteBanner(2, "PRINTING", box);
  ui::WriteCentred(4, "ESC to STOP");
  platform::ShowScreen();  // printing reads no keys, so show the box now
}

}  // namespace

bool IsDeviceDestination(std::string_view name) {
  return name.empty() ||
         std::find(std::begin(kDevices), std::end(kDevices), name) != std::end(kDevices);
}

const std::string& PrintDestination() { return State().destination; }

void SetPrintDestination(std::string_view destination) {
  State().destination = std::string(destination.substr(0, kMaxDestinationLength));
}

void SetReportTitle(std::string_view title) { State().report_title = std::string(title); }

bool OpenPrinter() {
  PrintState& s = State();
  // Set first so that every early return leaves PrintCancelled true; it is cleared only once the
  // open has succeeded.
  s.cancelled = true;
  s.page_number = 0;
  s.line_counter = 0;
  // Upper-casing lets "win" or "lpt1" match the device names. An empty destination becomes PRN and
  // goes to the spooler.
  s.destination = text::UpperCase(s.destination);
  if (s.destination.empty()) s.destination = kDefaultPrinter;
  s.windows_print = s.destination == kWindowsPrintDestination;
  s.device = IsDeviceDestination(s.destination);

  const FileOpen opened =
      s.device ? (OpenDevice(s) ? FileOpen::kOpened : FileOpen::kFailed) : OpenNamedFile(s);
  if (opened == FileOpen::kCancelled) return false;
  if (opened == FileOpen::kFailed) {
    // A file is not a printer: its name tells the player what could not be written.
    ui::MessageBox(
        20, s.device ? std::string(kCannotAccess) : "Unable to write " + s.destination + ".");
    return false;
  }
  s.date_stamp = text::FormatDate(text::Today()) + " " + text::FormatTime(text::TimeOfDay());
  ShowPrintingBox();
  s.window_open = true;
  // A left margin of 5 gives a width of 75, the columns the headings are aligned within after the
  // margin.
  s.width = 80 - Settings().left_margin;
  s.cancelled = false;
  return true;
}

void WriteLeftMargin() {
  const int margin = Settings().left_margin;
  if (margin > 0) PrintText(text::Blanks(margin));
}

void PrintText(std::string_view text) { State().file.Write(text); }
void PrintLineEnd() { PrintText("\r\n"); }

void StartPage(bool with_headings, std::string_view subtitle) {
  PrintState& s = State();
  const PrinterSettings settings = Settings();
  // The first page gets no separator. Later pages begin with CR FF unless form feed mode is 2
  // (never), in which case pages run straight on.
  if (s.page_number > 0 && settings.form_feed_mode != 2) PrintText("\r\f");
  ++s.page_number;
  s.line_counter = 0;
  if (!with_headings) return;

  for (int line = 0; line < settings.top_margin; ++line) PrintLineEnd();
  const std::string& library_title = wheellib::Library().title;
  const int title_length = static_cast<int>(library_title.size());
  WriteLeftMargin();
  // Centres the title within width. For example, a 20-character title with width 80 is
  // right-aligned in (20+80)/2 = 50 columns, giving 30 blanks before it.
  PrintText(text::RightAligned(library_title, (title_length + s.width) / 2));
  PrintLineEnd();

  const std::string page = "Page " + text::RightAligned(std::to_string(s.page_number), 3);
  WriteLeftMargin();
  PrintText(s.report_title);
  // The page number fills what the report title leaves of width, so it ends at the right edge; the
  // subtitle line does the same with the date stamp.
  PrintText(text::RightAligned(page, s.width - static_cast<int>(s.report_title.size())));
  PrintLineEnd();

  WriteLeftMargin();
  PrintText(subtitle);
  PrintText(text::RightAligned(s.date_stamp, s.width - static_cast<int>(subtitle.size())));
  PrintLineEnd();
  PrintLineEnd();
  // The heading block uses the top margin plus four lines: title, report title, subtitle and a
  // blank line. A top margin of 2 gives 6.
  s.line_counter = settings.top_margin + 4;
}

bool StopRequested() {
  PrintState& s = State();
  // A write error turns into a cancel, so a report loop that polls here stops without asking the
  // player.
  if (s.file.WriteFailed()) s.cancelled = true;
  if (!s.cancelled && platform::KeyWaiting()) {
    while (platform::KeyWaiting()) platform::ReadKey();
    s.cancelled = ui::AskYesNo(22, "Stop Printing");
  }
  return s.cancelled;
}

void ClosePrinter() {
  PrintState& s = State();
  // After a failed or cancelled open there is nothing to close, and a second call returns here as
  // well.
  if (!s.window_open) return;
  const PrinterSettings settings = Settings();
  if (s.cancelled) {
    PrintText(text::RightAligned("*** REPORT CANCELLED ***", kCancelNoteWidth));
    PrintLineEnd();
  }
  if (s.device) PrintLineEnd();
  if (settings.form_feed_mode == 0) PrintText("\f");
  ui::CloseWindow();
  s.window_open = false;

  // spooled picks the message: a spooler failure reads as a printer that cannot be reached, a file
  // failure as a report that could not be written.
  const bool spooled = s.device && !s.windows_print;
  const bool handed_over = s.file.Close();
  if (!handed_over) ui::MessageBox(20, spooled ? kCannotAccess : kCannotWrite);
  // A report cut short by a write error is not worth printing.
  if (s.windows_print && handed_over) HandToWindowsPrint(s.file.TemporaryPath());
  // The temporary file is released after the hand-over, whether or not the hand-over happened.
  s.file.DiscardTemporary();
  // Taking the destination back from PrintTo is what makes a file name last one report. Device
  // names were stored in PrintTo by OpenDevice and so carry on.
  s.destination = settings.print_to;
}

bool PrintCancelled() { return State().cancelled; }
int PrintWidth() { return State().width; }
int PageNumber() { return State().page_number; }
int LineCounter() { return State().line_counter; }
void CountLines(int lines) { State().line_counter += lines; }

void ResetPrintOutput() {
  // A fresh PrintState replaces the old one, file and all, so an open report is dropped without
  // being handed over.
  State() = PrintState{};
  State().destination = Settings().print_to;
}

}  // namespace print
