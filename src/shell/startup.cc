#include "shell/startup.h"

#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "platform/files.h"
#include "shell/configuration.h"
#include "shell/library_discovery.h"
#include "shell/print_connection.h"
#include "shell/program_exit.h"
#include "shell/title_screen.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "wheellib/library.h"
#include "wincheck/win_check_file.h"

using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::OpenLibrary;

namespace shell {

namespace {

constexpr const char* kHelpFileName = "VARNW.HLP";

const LibraryEntry& Entry(int number) {
  return Libraries().entries.at(static_cast<size_t>(number - 1));
}
std::string LibraryFileName(int number) { return Entry(number).base_name + ".WLB"; }

[[noreturn]] void CannotContinue(const std::string& message) {
  ui::MessageBox(20, message + "| Program Cannot Continue.");
  EndProgram(1);
}

// Told once, when the file is loaded: that it cannot be written from here (in use by another
// program, or read-only); what could not be read stays in the file until a save has something
// to write, and then it is kept under the backup name. A backup beside a missing file is named
// too, since the saved wheels may be in it.
void ReportWinCheckFileState() {
  const std::string backup = wincheck::WinCheckBackupName();
  const std::string file = wincheck::WinCheckFileName();
  if (const std::string refusal = wincheck::WinCheckSaveRefusal(); !refusal.empty()) {
    ui::MessageBox(20, refusal + "| Wheels Cannot be Saved for Win Checking.");
  }
  if (!wincheck::WinCheckTablePartial()) {
    if (!platform::FileExists(file) && platform::FileExists(backup)) {
      ui::MessageBox(20, "Win Check File " + file + " is Missing.|Its Damaged Copy is Kept as " +
                             backup + ".");
    }
    return;
  }
  const std::string consequence =
      wincheck::WinCheckSaveBlocked()
          ? "Changes Will Not be Saved While " + backup + " Exists."
          : "It Will be Kept as " + backup + " When the File is Rewritten.";
  ui::MessageBox(20, "Win Check File " + file + " Could Not be Read Whole.|" + consequence);
}

// The temporary files that a killed program of ours left beside the files kept here and beside
// the draw history program's, which would otherwise stay until that file is written again.
void RemoveLeftoverFiles() {
  platform::RemoveLeftoverTemporaries("", {"*.WLB", "*.CKF", "*.CKD", kConfigFileName});
  for (const char* name : {history::kSiblingConfigName, history::kHistoryCacheName, "*.SLH"}) {
    const platform::PathParts parts = platform::SplitPath(history::HistoryPath(name));
    platform::RemoveLeftoverTemporaries(parts.directory, {parts.name});
  }
}

// Steps that belong to a library that was opened: remember it for its pick size and load its
// win check file.
void UseOpenedLibrary(int number) {
  LibraryTable& table = Libraries();
  table.open_index = number;
  table.selected = number;
  SetLibraryName(Config(), Library().pick_size, Library().base_name);
  WriteConfiguration();
  wincheck::LoadWinCheckFile(Library().base_name);
  ReportWinCheckFileState();
}

}  // namespace

void StartUp(std::string_view version, const std::vector<std::string>& parameters) {
  ui::SetWindow(1, 1, 80, 25);
  StartUpState().version = std::string(version);
  RemoveLeftoverFiles();
  ReadConfiguration(parameters);
  ConnectPrinting();
  ui::LoadHelpFile(kHelpFileName, parameters);
  DiscoverLibraries(parameters);
  OpenSelectedLibrary();
  ui::SetShutdownHook(Shutdown);
  ui::ClearWindow();
  if (StartUpState().show_title) TitleScreen();
  ScreenHeader();
}

void OpenSelectedLibrary() {
  LibraryTable& table = Libraries();
  const int in_use = table.open_index;
  if (in_use == -1) {
    wincheck::ReserveWinCheckTable(platform::FreeSpace("."));
  } else if (!wincheck::SaveWinCheckFile()) {
    if (!wincheck::WinCheckSaveRefusal().empty()) {
      // Changes that can never be written here do not hold the player in this library.
      ui::MessageBox(20, wincheck::SaveFailureMessage(""));
    } else {
      // Opening another library would drop the saved wheels that could not be written.
      ui::MessageBox(20, "Unable to Save " + wincheck::WinCheckFileName() + ".| Staying with " +
                             LibraryFileName(in_use) + ".");
      table.selected = in_use;
      return;
    }
  }
  if (OpenLibrary(Entry(table.selected).base_name)) {
    UseOpenedLibrary(table.selected);
    return;
  }
  const std::string message = LibraryErrorMessage(Library().error);
  if (in_use == -1) CannotContinue(message);

  // The failed open closed the library in use. Its win check table is still the one in
  // memory, saved just now, so only the library is opened again.
  ui::MessageBox(20, message + "| Unable to Use " + LibraryFileName(table.selected) +
                         " - Returning to " + LibraryFileName(in_use));
  table.selected = in_use;
  if (!OpenLibrary(Entry(in_use).base_name)) {
    WriteConfiguration();
    CannotContinue(LibraryErrorMessage(Library().error));
  }
}

void Shutdown() {
  ui::SetShutdownHook(nullptr);
  WriteConfiguration();
  if (!wincheck::SaveWinCheckFile()) {
    ui::MessageBox(20, wincheck::SaveFailureMessage("| The Changes to the Saved Wheels are Lost."));
  }
  ui::SetCursorShape(ui::VisibleCursor());
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(ui::Colour(ui::kBoxColour));
  ui::ClearWindow();
  EndProgram(0);
}

}  // namespace shell
