// ZAZAREZ: the wheel generator of the suite, started by VARNW with F8 (with "/ns") or on its
// own. The terminal is the 80x25 screen; Esc or Alt-X ends the program. --help and --version are
// answered without a screen.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "platform/console_screen.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"
#include "platform/terminal_console.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "wheels/search/parallel_search.h"
#include "zazarez/generator_screen.h"

namespace {

// Handed to AnswerHelpOrVersion, which prints it to standard output before any screen is set up.
constexpr const char* kHelp =
    "ZAZAREZ.EXE makes wheels of your own on a full screen: fill in the pick size, the numbers,\n"
    "the win and right of the guarantee, the power numbers, the seconds to search and the games\n"
    "you mean to play; F10 makes the smallest wheel it finds, checks it against every draw,\n"
    "keeps it as a BIN file and offers to add it to a library of the current directory.\n"
    "VARNW starts it with F8.\n"
    "\n"
    "Usage: ZAZAREZ.EXE [/NS] [BW80 | CO80]\n"
    "  /NS                    no opening message (as VARNW starts it)\n"
    "  BW80, CO80             black and white, or colour\n"
    "  ZAZAREZ.EXE --help     shows this text\n"
    "  ZAZAREZ.EXE --version  shows the version\n"
    "It needs a terminal of at least 80 x 25 characters; Esc or Alt-X ends it.\n"
    "\n"
    "See zazarez(1).\n";

// Uses the steady clock, so changes to the wall clock do not stretch or cut the search. Its epoch
// is arbitrary; only differences count, since Search subtracts its own start time.
double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Puts the terminal back to plain attribute 0x07 with a visible cursor and shows the cleared
// screen. It runs both on a normal return and through LeaveNow.
void ClearAndLeave() {
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(0x07);
  ui::ClearWindow();
  ui::SetCursorShape(ui::VisibleCursor());
  platform::ShowScreen();
}

// Registered as the screen's shutdown hook, so a shutdown asked for inside the screens clears the
// terminal and exits with 0 without returning through them.
[[noreturn]] void LeaveNow() {
  ClearAndLeave();
  std::exit(0);
}

void Run(const std::vector<std::string>& parameters) {
  ui::InitScreen(parameters);
  ui::SetShutdownHook(LeaveNow);
  // "/NS" is matched in any position and in any case through UpperCase. Without it, the opening
  // message box is shown first.
  bool started_by_varnw = false;
  for (const std::string& parameter : parameters) {
    started_by_varnw = started_by_varnw || text::UpperCase(parameter) == "/NS";
  }
  if (!started_by_varnw) {
    ui::SetWindow(1, 1, 80, 25);
    ui::SetTextAttr(ui::Colour(ui::kScreenColour));
    ui::ClearWindow();
    ui::MessageBox(9, "ZAZAREZ Makes Wheels of Your Own|and Adds Them to the Libraries Here.");
  }
  // GeneratorScreen returns only when the player leaves with Esc.
  zazarez::GeneratorScreen({SecondsNow, wheels::DefaultJobs()});
  ClearAndLeave();
}

}  // namespace

int main(int argc, char** argv) {
  // Run before anything is read or written.
  platform::GuardStandardDescriptors();
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  // A code comes back only when --help or --version was answered. Otherwise the screen program
  // runs on the terminal.
  if (const auto code = platform::AnswerHelpOrVersion(parameters, "ZAZAREZ.EXE", kHelp, std::cout))
    return *code;
  return platform::RunOnTerminal("ZAZAREZ", "", [&] { Run(parameters); });
}
