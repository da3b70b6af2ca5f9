// VARNW: the terminal taken as the 80x25 screen, start-up, the wheel selection screen until
// the player leaves it, and the orderly shutdown.
#include <iostream>
#include <string>
#include <vector>

#include "history/sibling_config.h"
#include "platform/end_request.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"
#include "platform/terminal_console.h"
#include "shell/command_line.h"
#include "shell/selection_screen.h"
#include "shell/startup.h"
#include "shell/subsystem_seams.h"
#include "text/dates.h"
#include "tickets/unpack_screens.h"
#include "ui/screen.h"

namespace {

// Printed after "Release " by --version and passed to StartUp.
constexpr const char* kVersion = "3.23 06/12/03";

// Printed for --help by AnswerHelpOrVersion.
constexpr const char* kHelp =
    "Usage: varnw [BW80 | CO80] [PRN=DESTINATION] [4 | 5 | 7] [/NS] [/FFILE] [/AP=DIRECTORY]\n"
    "             [-h | -H]\n"
    "The interactive lottery wheeling program, on an 80 x 25 text screen. It runs in the\n"
    "directory that holds its wheel libraries (*.WLB), its help file VARNW.HLP and the\n"
    "files it keeps.\n"
    "\n"
    "  BW80, CO80        black-and-white or colour display\n"
    "  PRN=DESTINATION   where reports go: a file name, PRN, LPT1-LPT3, or WIN (the\n"
    "                    print program KORPRINT.EXE)\n"
    "  4, 5, 7           start with a library of that pick size (6 when none is given)\n"
    "  /NS               no title screen\n"
    "  /FFILE            start with the preset play read from FILE\n"
    "  /AP=DIRECTORY     where the draw history program and its files are (end it with /)\n"
    "  -h, -H            the help file is not loaded\n"
    "\n"
    "F1 shows help on every screen; Esc leaves a screen; Alt-X ends the program from any\n"
    "screen. With NO_COLOR set the screen is drawn without colours; in a locale whose\n"
    "character set is not UTF-8, frames and blocks are drawn with ASCII characters.\n"
    "\n"
    "  varnw --help        shows this text\n"
    "  varnw --version     shows the version\n"
    "\n"
    "See varnw(1); varnw-demo sets up a directory to try it in.\n";

// The screen is set up before the later start-up steps. The history directory is the parsed /AP=
// value when given, otherwise empty. SelectionScreen returns when the player leaves it, and
// Shutdown follows.
void Run(const std::vector<std::string>& parameters) {
  ui::InitScreen(parameters);
  text::TakeToday();
  shell::ConnectSubsystems();
  history::InitHistory(shell::ParseCommandLine(parameters).history_directory.value_or(""));
  shell::TakeHistoryGameAtStart();
  tickets::InstallUnpackScreens();
  shell::StartUp(kVersion, parameters);
  shell::SelectionScreen();
  shell::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  // The program's own name is left out of the parameters.
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  // Help and version are answered on standard output before the terminal is taken over; the
  // program then ends with the returned exit code.
  if (const auto code = platform::AnswerHelpOrVersion(parameters, "varnw", kHelp, std::cout,
                                                      std::string("Release ") + kVersion))
    return *code;
  // A closed terminal window, a logout or Ctrl-C saves what the player saved, as Alt-X does.
  platform::EndInOrderOnSignals();
  // RunOnTerminal gets the program name, the notice about unsaved changes and Run as the body to
  // execute.
  return platform::RunOnTerminal("VARNW", "Changes made since the last save were not written.",
                                 [&] { Run(parameters); });
}
