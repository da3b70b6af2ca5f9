// A clean start for each shell test: a fresh current directory for libraries, the ui, start-up
// and win check state reset, a script console whose key reads a test can hook, and the
// program's end turned into an exception that carries the exit code.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "history/sibling_config.h"
#include "platform/clock.h"
#include "platform/console_screen.h"
#include "platform/script_console.h"
#include "shell/program_exit.h"
#include "shell/startup.h"
#include "support/library_fixture.h"
#include "ui/reset.h"
#include "ui/screen.h"
#include "wincheck/win_check_file.h"

namespace shell_testing {

struct ProgramEnded {
  int code;
};

inline void ThrowProgramEnded(int code) { throw ProgramEnded{code}; }

// A script console that runs `before_key` (when set) before each key it hands out.
class HookedConsole : public platform::ScriptConsole {
 public:
  platform::KeyCode ReadKey() override {
    if (before_key) before_key(KeysRead());
    return ScriptConsole::ReadKey();
  }
  std::function<void(size_t index)> before_key;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    ui::InitScreen({});
    shell::SetProgramEndHandler(ThrowProgramEnded);
  }
  void TearDown() override { ResetAll(); }

  static void ResetAll() {
    ui::ResetUiState();
    platform::ResetClock();
    shell::ResetStartUp();
    history::ResetHistory();
    shell::SetProgramEndHandler(nullptr);
    wincheck::ResetWinCheckFile();
  }

  // Runs `body` and returns the exit code it ended the program with; -1 when it returned.
  static int ExitCodeOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const ProgramEnded& ended) {
      return ended.code;
    }
    return -1;
  }

  static std::string Row(int row) { return platform::RowText(platform::Screen(), row); }
  std::string RowAtKey(size_t index, int row) {
    return platform::RowText(script.FrameAtKey(index), row);
  }

  void Write(const std::string& name, const testing_support::FixtureLibrary& library) {
    directory_.Write(name, library);
  }

  testing_support::LibraryDirectory directory_;
  testing_support::TempDir& dir_ = directory_.dir();
  HookedConsole script;
};

// A library of `wheels` pick-size-6 wheels (or of `pick_size`), each with its own game count.
inline testing_support::FixtureLibrary LibraryOfSize(int wheels, uint8_t pick_size = 6,
                                                     const std::string& title = "Test Library") {
  std::vector<testing_support::FixtureWheel> list;
  for (int g = 1; g <= wheels; ++g) {
    list.push_back(
        testing_support::Bare(testing_support::Id(pick_size, 0, pick_size + 4, g, 3, 4)));
  }
  testing_support::FixtureLibrary library = testing_support::LibraryOf(std::move(list), pick_size);
  library.title = title;
  return library;
}

}  // namespace shell_testing
