// A clean start for each printing test: a fresh current directory holding an open library
// (whose title heads every page), a temporary directory of its own (TMPDIR, the subdirectory
// "tmp"), the ui and print state reset, a fixed date and time, and a script console that can
// make a key wait while a report prints.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console_screen.h"
#include "platform/script_console.h"
#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/reset.h"
#include "support/library_fixture.h"
#include "text/dates.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace print_testing {

inline constexpr const char* kLibraryTitle = "Pick 6 - Test Library";

// A script console whose keyboard reports a key waiting at the n-th poll from now and once
// more, so that the waiting key is read and discarded: the script must then hold that key and
// the answer to the question it raises.
class PrintingConsole : public platform::ScriptConsole {
 public:
  bool KeyWaiting() override {
    ++polls_;
    return press_at_ > 0 && (polls_ == press_at_ || polls_ == press_at_ + 1);
  }
  void PressKeyAtPoll(int n) {
    press_at_ = n;
    polls_ = 0;
  }

 private:
  int press_at_ = 0;
  int polls_ = 0;
};

// An environment variable set to `value` for the object's lifetime.
class VariableOverride {
 public:
  VariableOverride(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~VariableOverride() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  VariableOverride(const VariableOverride&) = delete;
  VariableOverride& operator=(const VariableOverride&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// PATH for the test's lifetime: `directory` alone, or before the system's directories.
class PathOverride : public VariableOverride {
 public:
  PathOverride(const std::string& directory, bool with_system_directories)
      : VariableOverride("PATH",
                         with_system_directories ? directory + ":/usr/bin:/bin" : directory) {}
};

class PrintTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetAll();
    ui::InitScreen({"CO80"});
    platform::SetFixedDate(platform::CalendarDate{2003, 5, 1});
    platform::SetFixedTime(platform::ClockTime{15, 7, 0, 0});
    text::TakeToday();
    testing_support::FixtureLibrary library = testing_support::LibraryOf(
        {testing_support::Bare(testing_support::Id(6, 0, 25, 20, 3, 6))});
    library.title = kLibraryTitle;
    directory_.Open(library);
    std::filesystem::create_directory(dir_ / "tmp");
    temporary_directory_.emplace("TMPDIR", dir_ / "tmp");
  }
  void TearDown() override {
    ResetAll();
    temporary_directory_.reset();
  }

  static void ResetAll() {
    ui::ResetUiState();
    platform::ResetClock();
    print::ResetPrintState();
  }

  // The settings of a new configuration, changed by `change`.
  template <typename Change>
  static void UseSettings(Change change) {
    print::PrinterSettings settings;
    change(settings);
    print::StoreSettings(settings);
    print::ResetPrintOutput();  // the destination follows PrintTo
  }

  std::string ReadText(const std::string& name) const {
    const std::vector<uint8_t> bytes = dir_.Read(name);
    return std::string(bytes.begin(), bytes.end());
  }

  static std::string Row(int row, int first = 1, int count = platform::kScreenColumns) {
    return platform::RowText(platform::Screen(), row, first, count);
  }
  std::string RowAtKey(size_t index, int row, int first = 1, int count = platform::kScreenColumns) {
    return platform::RowText(script.FrameAtKey(index), row, first, count);
  }
  uint8_t AttrAtKey(size_t index, int column, int row) {
    return platform::AttrAt(script.FrameAtKey(index), column, row);
  }

  // The names in the test's directory, or in its `subdirectory`.
  std::set<std::string> NamesIn(const std::string& subdirectory = "") const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / subdirectory))
      names.insert(entry.path().filename().string());
    return names;
  }
  std::set<std::string> TemporaryFilesLeft() const { return NamesIn("tmp"); }

  testing_support::LibraryDirectory directory_;
  testing_support::TempDir& dir_ = directory_.dir();
  PrintingConsole script;
  std::optional<VariableOverride> temporary_directory_;
};

// Lines joined by CR LF, each ended by one.
inline std::string Lines(std::initializer_list<std::string> lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

inline std::string Blanks(int count) { return std::string(static_cast<size_t>(count), ' '); }

}  // namespace print_testing
