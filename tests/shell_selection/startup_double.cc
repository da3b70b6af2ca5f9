/*
 * Stands in for the shell's configuration, library table, start-up flags, header drawing, program
 * runner and saved wheel count. Each piece either holds a function-local static or records its
 * call in the one StartupDouble record that tests read.
 */
#include "startup_double.h"

#include "shell/external_programs.h"
#include "shell/saved_wheel_count.h"
#include "shell/startup.h"
#include "ui/console_writer.h"
#include "ui/screen.h"
#include "wheellib/library.h"

namespace selection_testing {

StartupDouble& Double() {
  static StartupDouble record;
  return record;
}

// Assigns default-built values to all four statics, so state from one test cannot reach the next.
void ResetStartupDouble() {
  Double() = StartupDouble{};
  shell::Config() = shell::ConfigRecord{};
  shell::Libraries() = shell::LibraryTable{};
  shell::StartUpState() = shell::StartUpFlags{};
}

}  // namespace selection_testing

namespace shell {

ConfigRecord& Config() {
  static ConfigRecord record;
  return record;
}

LibraryTable& Libraries() {
  static LibraryTable table;
  return table;
}

StartUpFlags& StartUpState() {
  static StartUpFlags flags;
  return flags;
}

// selected counts from 1, and at() throws when it is out of range; open_index changes only when
// the open succeeds.
void OpenSelectedLibrary() {
  LibraryTable& table = Libraries();
  if (OpenLibrary(table.entries.at(table.selected - 1).base_name))
    table.open_index = table.selected;
}

// Clears the whole 80 by 25 screen in the screen colour, then leaves the window on rows 3 to 24
// for the caller to draw in.
void ScreenHeader() {
  ++selection_testing::Double().headers_drawn;
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(ui::Colour(ui::kScreenColour));
  ui::ClearWindow();
  ui::SetWindow(1, 3, 80, 24);
}

void RunProgram(std::string_view display_name, std::string_view program_file,
                std::string_view arguments) {
  selection_testing::Double().programs_run.push_back(
      std::string(display_name) + "|" + std::string(program_file) + "|" + std::string(arguments));
}

}  // namespace shell

namespace wincheck {

int SavedWheelCount() { return selection_testing::Double().saved_wheel_count; }

}  // namespace wincheck
