// What the player saved survives the ways VARNW is ended from outside and a second VARNW in the
// same directory: the terminal window closed after F5, SIGTERM (a second one ending it at once),
// and two programs each saving a wheel to the same win check file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/demo_directory.h"
#include "support/tmux_shell.h"

namespace {

using testing_support::Quote;
using testing_support::TempDir;
using testing_support::TmuxShell;

constexpr size_t kHeader = 32;
constexpr size_t kRecord = 144;

// A win check file of `count` empty records.
std::string WinCheckFile(int count) {
  std::string bytes(kHeader + static_cast<size_t>(count) * kRecord, '\0');
  bytes[0] = static_cast<char>(count);
  bytes[3] = 4;
  return bytes;
}

// Polls `done` for up to 30 seconds (the machine is shared).
bool WaitUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (std::chrono::steady_clock::now() < deadline) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

// True once process `pid` has ended (gone, or a zombie nobody has reaped yet).
bool Ended(pid_t pid) {
  if (::kill(pid, 0) != 0) return true;
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  const size_t paren = text.rfind(')');
  return paren != std::string::npos && text.size() > paren + 2 && text[paren + 2] == 'Z';
}

class ShutdownInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(testing_support::PrepareDemo(
        PREPARE_DEMO, dir_ / "demo",
        testing_support::FilesIn(SAMPLES_DIR, {"PICK6.WLB", "VARNW.HLP"})));
  }

  std::string Ckf() const { return testing_support::ReadFile(dir_ / "demo/PICK6.CKF"); }
  // The names in demo/ that a temporary file of ours would have.
  std::vector<std::string> TemporaryFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.path() / "demo")) {
      const std::string name = entry.path().filename().string();
      if (name.find(".tmp") != std::string::npos) names.push_back(name);
    }
    return names;
  }

  // Starts varnw in demo/ in a shell of its own, its process id kept in demo/NAME.pid; the
  // shell prints "EXIT-<code>" when it ends. Passes the title screen.
  std::unique_ptr<TmuxShell> Start(const std::string& name) {
    auto shell = std::make_unique<TmuxShell>(dir_);
    EXPECT_TRUE(shell->WaitForText("$")) << shell->Text();
    shell->Type("cd demo && sh -c " +
                Quote("echo $$ > " + name + ".pid; exec " + Quote(VARNW_PROGRAM) + " /NS") +
                "; echo EXIT-$?");
    EXPECT_TRUE(shell->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << shell->Text();
    return shell;
  }
  pid_t Pid(const std::string& name) const {
    return static_cast<pid_t>(
        std::stoi(testing_support::ReadFile(dir_ / ("demo/" + name + ".pid"))));
  }

  // Plays the full wheel of seven numbers from `first` on, presses F5 and types `reference`;
  // false when a step did not show.
  static bool PlayToTheWheelScreen(const TmuxShell& shell, int first) {
    shell.Keys("Enter");
    if (!shell.WaitForText(" Enter Your Best 7 Numbers ")) return false;
    for (int n = first; n < first + 7; ++n)
      shell.Keys(
          std::string{static_cast<char>('0' + n / 10), ' ', static_cast<char>('0' + n % 10)});
    if (!shell.WaitForText("Numbers Entered:  07 of  7")) return false;
    shell.Keys("F10");
    return shell.WaitForText(" Games:    1 to    7 ");
  }

  static bool PlayAndSave(const TmuxShell& shell, int first, const std::string& reference) {
    if (!PlayToTheWheelScreen(shell, first)) return false;
    shell.Keys("F5");
    if (!shell.WaitForText("Enter Reference:")) return false;
    shell.Type(reference);
    return true;
  }

  // Esc from the wheel screen, then Esc on the selection screen (without the title screen the
  // program does not ask); true when the program ended with exit code 0.
  static bool BackToTheSelectionScreenAndLeave(const TmuxShell& shell) {
    shell.Keys("Escape");
    if (!shell.WaitForText("F10-WinCheck")) return false;
    shell.Keys("Escape");
    return shell.WaitForText("EXIT-0");
  }

  TempDir dir_;
};

// The window is closed after F5: the wheel saved there reaches the win check file.
TEST_F(ShutdownInTmux, ClosingTheTerminalAfterF5KeepsTheSavedWheel) {
  dir_.WriteText("demo/PICK6.CKF", WinCheckFile(1));
  std::unique_ptr<TmuxShell> shell = Start("varnw");
  ASSERT_TRUE(PlayAndSave(*shell, 5, "Kept")) << shell->Text();
  ASSERT_TRUE(shell->WaitForText("REF: Kept")) << shell->Text();
  ASSERT_TRUE(shell->WaitForText("Saved: ")) << shell->Text();
  EXPECT_EQ(Ckf(), WinCheckFile(1));  // in memory only, until a save point
  const pid_t pid = Pid("varnw");

  shell->Tmux("kill-server");  // the terminal goes away
  ASSERT_TRUE(WaitUntil([&] { return Ended(pid); }));
  const std::string ckf = Ckf();
  ASSERT_EQ(ckf.size(), kHeader + 2 * kRecord);
  EXPECT_EQ(ckf[0], 2);
  EXPECT_EQ(ckf.substr(kHeader + kRecord + 8, 4), "Kept");
  EXPECT_THAT(TemporaryFiles(), testing::IsEmpty());
}

// SIGTERM runs the orderly shutdown; a second SIGTERM while it waits on a message ends the
// program at once.
TEST_F(ShutdownInTmux, SigtermShutsDownInOrderAndASecondOneEndsAtOnce) {
  dir_.WriteText("demo/PICK6.CKF", WinCheckFile(1));
  std::unique_ptr<TmuxShell> shell = Start("varnw");
  ASSERT_TRUE(PlayAndSave(*shell, 5, "Lost")) << shell->Text();
  ASSERT_TRUE(shell->WaitForText("REF: Lost")) << shell->Text();
  // A directory in the file's place: the save cannot be written, and the shutdown says so.
  std::filesystem::remove(dir_ / "demo/PICK6.CKF");
  std::filesystem::create_directory(dir_ / "demo/PICK6.CKF");
  const pid_t pid = Pid("varnw");
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  ASSERT_TRUE(shell->WaitForText("Unable to Save PICK6.CKF.")) << shell->Text();
  ASSERT_EQ(::kill(pid, SIGTERM), 0);
  EXPECT_TRUE(shell->WaitForText("EXIT-" + std::to_string(128 + SIGTERM))) << shell->Text();
  EXPECT_FALSE(shell->AlternateScreen());
}

// Two VARNW in one directory: the first to save a wheel holds the win check file; the second
// is told at F5, before it asks for a reference, and its wheel is not taken, so the first
// one's wheels are never written over.
TEST_F(ShutdownInTmux, TwoProgramsInOneDirectoryNeverDropEachOthersWheels) {
  std::unique_ptr<TmuxShell> first = Start("first");
  std::unique_ptr<TmuxShell> second = Start("second");
  ASSERT_TRUE(PlayAndSave(*first, 5, "First")) << first->Text();
  ASSERT_TRUE(first->WaitForText("REF: First")) << first->Text();
  ASSERT_EQ(Ckf().size(), kHeader + kRecord);  // the library's first file is made at once

  ASSERT_TRUE(PlayToTheWheelScreen(*second, 20)) << second->Text();
  second->Keys("F5");
  ASSERT_TRUE(second->WaitForText("The Win Check File is in Use by Another Program."))
      << second->Text();
  second->Keys("Enter");
  ASSERT_TRUE(second->WaitFor([](const std::vector<std::string>& rows) {
    return std::none_of(rows.begin(), rows.end(), [](const std::string& row) {
      return row.find("in Use by Another Program") != std::string::npos;
    });
  })) << second->Text();
  EXPECT_NE(second->RowWith("*** NOT SAVED *** REF:"), "") << second->Text();
  ASSERT_TRUE(BackToTheSelectionScreenAndLeave(*second)) << second->Text();
  ASSERT_TRUE(BackToTheSelectionScreenAndLeave(*first)) << first->Text();
  const std::string ckf = Ckf();
  ASSERT_EQ(ckf.size(), kHeader + kRecord);
  EXPECT_EQ(ckf.substr(kHeader + 8, 5), "First");

  // Started while no other program holds it, the second one saves beside the first's wheel.
  second->Type("clear; sh -c " + Quote("exec " + Quote(VARNW_PROGRAM) + " /NS") + "; echo EXIT-$?");
  ASSERT_TRUE(second->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << second->Text();
  ASSERT_TRUE(PlayAndSave(*second, 20, "Second")) << second->Text();
  ASSERT_TRUE(second->WaitForText("REF: Second")) << second->Text();
  ASSERT_TRUE(BackToTheSelectionScreenAndLeave(*second)) << second->Text();
  const std::string both = Ckf();
  ASSERT_EQ(both.size(), kHeader + 2 * kRecord);
  EXPECT_EQ(both.substr(kHeader + 8, 5), "First");
  EXPECT_EQ(both.substr(kHeader + kRecord + 8, 6), "Second");
}

}  // namespace
