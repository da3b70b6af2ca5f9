// VARNW: the terminal taken as the 80x25 screen, start-up, the wheel selection screen until
// the player leaves it, and the orderly shutdown.
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "history/sibling_config.h"
#include "platform/console_screen.h"
#include "platform/terminal_console.h"
#include "shell/command_line.h"
#include "shell/selection_screen.h"
#include "shell/startup.h"
#include "shell/subsystem_seams.h"
#include "ui/dates.h"
#include "ui/screen.h"
#include "ui/unpack_screens.h"

namespace {

constexpr const char* kVersion = "3.23 06/12/03";

void Run(const std::vector<std::string>& parameters) {
  ui::InitScreen(parameters);
  ui::TakeToday();
  shell::ConnectSubsystems();
  history::InitHistory(shell::ParseCommandLine(parameters).history_directory.value_or(""));
  shell::TakeHistoryGameAtStart();
  ui::InstallUnpackScreens();
  shell::StartUp(kVersion, parameters);
  shell::SelectionScreen();
  shell::Shutdown();
}

// A run-time error: the terminal is given back first, so that the report can be read.
int ReportRunTimeError(const char* what) {
  platform::RestoreTerminal();
  std::fprintf(stderr,
               "VARNW: run-time error: %s\n"
               "Changes made since the last save were not written.\n",
               what);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  std::string why_not;
  std::unique_ptr<platform::ConsoleBackend> console = platform::OpenTerminalConsole(why_not);
  if (!console) {
    std::fprintf(stderr, "VARNW: %s\n", why_not.c_str());
    return 1;
  }
  platform::SetConsoleBackend(console.get());
  try {
    Run(parameters);
  } catch (const std::exception& error) {
    return ReportRunTimeError(error.what());
  } catch (...) {
    return ReportRunTimeError("unknown error");
  }
  return 0;
}
