/*
 * Starts an outside program from the current directory and waits for it, handing the console over
 * for the run and taking it back after. It also turns a failed start's errno value into the
 * message the player sees. RunProgram opens a full-screen window before suspending the console and
 * closes it only after resuming, so the screen underneath comes back as it was. A start failure is
 * then shown through StartErrorMessage.
 */
#include "shell/external_programs.h"

#include <cerrno>

#include "platform/console_screen.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {

// Several errno values share one text, e.g. ENOENT and ENOTDIR both give "NAME NOT Installed". A
// code not listed gets its number appended, and 0 gives the empty string.
std::string StartErrorMessage(int error, std::string_view display_name) {
  const std::string name(display_name);
  switch (error) {
    case 0:
      return {};
    case ENOENT:
    case ENOTDIR:
      return name + " NOT Installed";
    case ENOMEM:
    case EAGAIN:
      return "Not Enough Memory to Run " + name;
    case E2BIG:
    case ENOEXEC:
    case EACCES:
    case EPERM:
    case EISDIR:
      return "Unable to Run " + name;
    default:
      return "Unable to Start " + name + " (Error " + std::to_string(error) + ")";
  }
}

platform::ProgramRun RunProgram(std::string_view display_name, std::string_view program_file,
                                const std::vector<std::string>& arguments) {
  ui::OpenWindow(1, 1, 80, 25);
  ui::SetCursorShape(ui::VisibleCursor());
  platform::SuspendConsole();
  // The "./" prefix makes the program run from the current directory instead of being looked up on
  // the search path.
  const std::string path = "./" + platform::ResolvePath(std::string(program_file));
  const platform::ProgramRun run = platform::RunAndWait(path, arguments);
  platform::ResumeConsole();
  ui::CloseWindow();
  // The message box comes after the console is resumed and the window closed, so it is drawn on
  // the restored screen. The run is returned whether or not it started.
  if (run.start_error != 0) ui::MessageBox(20, StartErrorMessage(run.start_error, display_name));
  return run;
}

}  // namespace shell
