// Stands in for the selection screen until it joins the build: waits for Esc (confirmed when
// the title screen was shown) so that the program can start and end.
#include "shell/selection_screen.h"
#include "shell/startup.h"
#include "ui/dialogs.h"
#include "ui/keyboard.h"
#include "ui/status_line.h"

namespace shell {

void SelectionScreen() {
  ui::SetStatusLine("F1-Help", ui::kEscQuit + 1);
  while (true) {
    ui::GetKey();
    if (!ui::EscPressed()) continue;
    if (!StartUpState().show_title || ui::AskYesNo(20, "Exit Program")) return;
  }
}

}  // namespace shell
