#include "shell/external_programs.h"

#include <cerrno>
#include <sstream>
#include <vector>

#include "platform/console_screen.h"
#include "platform/files.h"
#include "platform/process.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace shell {

namespace {

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> arguments;
  std::istringstream words{std::string(text)};
  for (std::string word; words >> word;) arguments.push_back(word);
  return arguments;
}

}  // namespace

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

void RunProgram(std::string_view display_name, std::string_view program_file,
                std::string_view arguments) {
  ui::OpenWindow(1, 1, 80, 25);
  ui::SetCursorShape(ui::VisibleCursor());
  platform::SuspendConsole();
  const std::string path = "./" + platform::ResolvePath(std::string(program_file));
  const platform::ProgramRun run = platform::RunAndWait(path, SplitArguments(arguments));
  platform::ResumeConsole();
  ui::CloseWindow();
  if (run.start_error != 0) ui::MessageBox(20, StartErrorMessage(run.start_error, display_name));
}

}  // namespace shell
