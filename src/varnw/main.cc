// VARNW: the terminal taken as the 80x25 screen, start-up, the wheel selection screen until
// the player leaves it, and the orderly shutdown.
#include <string>
#include <vector>

#include "platform/terminal_console.h"
#include "shell/history_seam.h"
#include "shell/selection_screen.h"
#include "shell/startup.h"
#include "ui/dates.h"
#include "ui/screen.h"
#include "ui/unpack_screens.h"

namespace {

constexpr const char* kVersion = "3.23 06/12/03";

void Run(const std::vector<std::string>& parameters) {
  ui::InitScreen(parameters);
  ui::TakeToday();
  shell::InitHistory(parameters);
  ui::InstallUnpackScreens();
  shell::StartUp(kVersion, parameters);
  shell::SelectionScreen();
  shell::Shutdown();
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> parameters(argv + 1, argv + argc);
  return platform::RunOnTerminal("VARNW", "Changes made since the last save were not written.",
                                 [&] { Run(parameters); });
}
