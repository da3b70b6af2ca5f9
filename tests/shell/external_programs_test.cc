// Running the generator program: the console handed over and taken back, the screen as before,
// and the start errors in a message box.
#include "shell/external_programs.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

#include "shell_fixture.h"
#include "ui/drawing.h"
#include "ui/keys.h"
#include "ui/windows.h"

namespace shell {
namespace {

// Each test starts from a screen with text drawn and one window open. The whole frame is captured
// afterwards, so a run can be checked to leave the display exactly as it found it.
class ExternalPrograms : public shell_testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ui::PutTextAbs(5, 5, "THE SCREEN BEFORE", 0x1E);
    ui::OpenWindow(10, 10, 40, 15);
    // The snapshot is taken after both the text and the window, so a single comparison covers the
    // drawing and the window frame.
    before_ = platform::Screen();
  }
  // Writes a generator file into the test directory. With executable false it gets owner read
  // only, so the file exists but cannot be run.
  void WriteGenerator(const std::string& name, const std::string& text, bool executable) {
    dir_.WriteText(name, text);
    std::filesystem::permissions(dir_ / name, executable ? std::filesystem::perms::owner_all
                                                         : std::filesystem::perms::owner_read);
  }
  void RunGenerator() {
    RunProgram(kGeneratorDisplayName, kGeneratorProgramFile, {kGeneratorArguments});
  }

  platform::Frame before_;
};

TEST_F(ExternalPrograms, RunsTheProgramWithItsArgumentsAndGivesTheScreenBack) {
  // The script writes its arguments to a file named ran, so that file shows exactly what was
  // passed: "/ns" plus the newline echo adds.
  WriteGenerator("zazarez.exe", "#!/bin/sh\necho \"$@\" > ran\n", true);
  RunGenerator();
  EXPECT_EQ(dir_.Read("ran"), (std::vector<uint8_t>{'/', 'n', 's', '\n'}));
  // One suspend and one resume means the console was handed to the program once and taken back
  // once.
  EXPECT_EQ(script.Suspends(), 1);
  EXPECT_EQ(script.Resumes(), 1);
  EXPECT_EQ(platform::Screen(), before_);
  // Only the fixture's own window is still open, so nothing opened during the run was left behind.
  EXPECT_EQ(ui::OpenWindowCount(), 1);
  // No key was read, because a successful run shows no message box to dismiss.
  EXPECT_EQ(script.KeysRead(), 0u);
}

TEST_F(ExternalPrograms, StartFailuresAreToldAndTheScreenStaysAsItWas) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    std::string message;
  } cases[] = {
      {"missing", [] {}, "Generator From Wheel Program NOT Installed"},
      {"not executable", [&] { WriteGenerator("ZAZAREZ.EXE", "#!/bin/sh\n", false); },
       "Unable to Run Generator From Wheel Program"},
  };
  for (const Case& c : cases) {
    // The file is removed at the top of each pass so one case's file cannot leak into the next.
    // remove only returns false when the file is absent.
    std::filesystem::remove(dir_ / "ZAZAREZ.EXE");
    c.prepare();
    // Enter closes the message box. The key's index is taken before the run so RowAtKey shows the
    // screen while the box waited for that key.
    script.AddKeys({ui::kEnterKey});
    const size_t key = script.KeysRead();
    RunGenerator();
    // Row 21 holds the message with two spaces on each side.
    EXPECT_THAT(RowAtKey(key, 21), testing::HasSubstr("  " + c.message + "  ")) << c.what;
    EXPECT_EQ(platform::Screen(), before_) << c.what;
  }
}

// Error 0 gives no message. ENOENT means not installed and ENOMEM means too little memory. E2BIG
// and ENOEXEC share the plain unable text, and an error outside these, as EIO, is shown with its
// number, here 5.
TEST(StartErrorMessage, ByTheErrorOfTheStart) {
  struct Case {
    int error;
    std::string message;
  } cases[] = {
      {0, ""},
      {ENOENT, "Printer NOT Installed"},
      {ENOMEM, "Not Enough Memory to Run Printer"},
      {E2BIG, "Unable to Run Printer"},
      {ENOEXEC, "Unable to Run Printer"},
      {EIO, "Unable to Start Printer (Error 5)"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StartErrorMessage(c.error, "Printer"), c.message) << c.error;
}

}  // namespace
}  // namespace shell
