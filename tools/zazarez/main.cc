// ZAZAREZ: the wheel generator of the suite, started by VARNW with F8 (with "/ns") or on its
// own. The terminal is the 80x25 screen; Esc or Alt-X ends the program.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/console_screen.h"
#include "platform/standard_descriptors.h"
#include "platform/terminal_console.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "wheels/search/parallel_search.h"
#include "zazarez/generator_screen.h"

namespace {

double SecondsNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void ClearAndLeave() {
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(0x07);
  ui::ClearWindow();
  ui::SetCursorShape(ui::VisibleCursor());
  platform::ShowScreen();
}

[[noreturn]] void LeaveNow() {
  ClearAndLeave();
  std::exit(0);
}

void Run(const std::vector<std::string>& parameters) {
  ui::InitScreen(parameters);
  ui::SetShutdownHook(LeaveNow);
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
  zazarez::GeneratorScreen({SecondsNow, wheels::DefaultJobs()});
  ClearAndLeave();
}

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  return platform::RunOnTerminal("ZAZAREZ", "", [&] { Run(parameters); });
}
