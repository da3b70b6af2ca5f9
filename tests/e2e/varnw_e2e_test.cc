// VARNW as a new user meets it: a directory prepared like the demo, the program started in a
// terminal (tmux), the title screen, the main screen, and the ways out with their exit codes.
// Also the preparing of the demo directory itself, which never overwrites the player's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/library_builder.h"
#include "support/library_fixture.h"
#include "support/tmux_shell.h"
#include "wheellib/library_format.h"

namespace {

using testing_support::Bytes;
using testing_support::Quote;
using testing_support::TempDir;
using testing_support::TmuxShell;

Bytes SampleLibrary(int wheels) {
  std::vector<testing_support::FixtureWheel> list;
  for (int g = 1; g <= wheels; ++g)
    list.push_back(testing_support::Bare(testing_support::Id(6, 0, 10, g, 3, 4)));
  testing_support::FixtureLibrary library = testing_support::LibraryOf(std::move(list));
  library.title = "Sample Pick 6 Wheels";
  return testing_support::BuildLibraryBytes(library);
}

// The header passes the check; the directory holds one wheel fewer than the header says.
Bytes DamagedLibrary() {
  Bytes bytes = SampleLibrary(2);
  PutWord(&bytes[0], 3);
  return bytes;
}

// Copies `files` (names in dir/samples) into dir/demo as make demo does; false when the
// script failed.
bool PrepareDemo(const TempDir& dir, const std::vector<std::string>& files) {
  std::string command = "sh " + Quote(PREPARE_DEMO) + " " + Quote(dir / "demo");
  for (const std::string& file : files) command += " " + Quote(file);
  return std::system((command + " 2>/dev/null").c_str()) == 0;
}

class VarnwInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("command -v tmux >/dev/null 2>&1") != 0)
      GTEST_SKIP() << "tmux is not installed";
    std::filesystem::create_directory(dir_.path() / "samples");
  }

  // Prepares the demo directory with `libraries` (name, bytes), the help file and, when asked
  // for, the generator, and starts varnw there; the shell prints the exit code after it as
  // "EXIT-<code>".
  void Start(const std::vector<std::pair<std::string, Bytes>>& libraries,
             bool with_generator = false) {
    std::vector<std::string> files = {HELP_FILE};
    if (with_generator) files.push_back(GENERATOR_PROGRAM);
    for (const auto& [name, bytes] : libraries) {
      dir_.Write("samples/" + name, bytes);
      files.push_back(dir_ / ("samples/" + name));
    }
    ASSERT_TRUE(PrepareDemo(dir_, files));
    shell_ = std::make_unique<TmuxShell>(dir_);
    ASSERT_TRUE(shell_->WaitForText("$")) << "no shell prompt";
    shell_->Type("cd demo && " + Quote(VARNW_PROGRAM) + "; echo EXIT-$?");
  }

  bool EndedWith(int code) const { return shell_->WaitForText("EXIT-" + std::to_string(code)); }
  std::string Pane() const {
    std::string text;
    for (const std::string& row : shell_->Screen()) text += row + "\n";
    return text;
  }

  TempDir dir_;
  std::unique_ptr<TmuxShell> shell_;
};

TEST_F(VarnwInTmux, StartsOnTheTitleScreenAndEndsInOrder) {
  Start({{"SAMPLE.WLB", SampleLibrary(12)}});
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  EXPECT_THAT(shell_->Screen()[18], testing::StartsWith("  Sample Pick 6 Wheels"));
  EXPECT_THAT(shell_->Screen()[18], testing::HasSubstr("Release:  3.23 06/12/03"));

  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[0].find("Varn Tesselby's") != std::string::npos &&
           rows[1].starts_with("3.23 06/12/03");
  })) << Pane();
  EXPECT_THAT(shell_->Screen()[1], testing::HasSubstr("Sample Pick 6 Wheels"));

  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("Exit Program (Y/N)?")) << Pane();
  shell_->Keys("y");
  ASSERT_TRUE(EndedWith(0)) << Pane();
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "demo" / "VARNW.DEF"), 512u);
}

// The sample libraries the build made, as make demo puts them in place.
TEST_F(VarnwInTmux, SampleLibrariesListTheirWheelsAndTheMainKeysWork) {
  std::vector<std::pair<std::string, Bytes>> samples;
  for (const char* name : {"PICK6.WLB", "PICK5.WLB", "PICK4.WLB"}) {
    std::string text = testing_support::ReadFile(std::string(SAMPLES_DIR) + "/" + name);
    samples.push_back({name, Bytes(text.begin(), text.end())});
    ASSERT_FALSE(samples.back().second.empty()) << name << " was not built";
  }
  Start(samples);
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  EXPECT_THAT(shell_->Screen()[18], testing::StartsWith("  Pick 6 Sample Wheels"));

  // The pick-6 library opens on its table of win types.
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("Pick 6 NO Power Number Wheels")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  EXPECT_THAT(shell_->Screen()[24],
              testing::StartsWith("F1-Help F3-AltMenu F7-MoreWheels F9-WinInfo F10-WinCheck"));

  // + shows the next group (one power number), - goes back.
  shell_->Keys("+");
  ASSERT_TRUE(shell_->WaitForText("Pick 6 ONE Power Number Wheels")) << Pane();
  shell_->Keys("-");
  ASSERT_TRUE(shell_->WaitForText("Pick 6 NO Power Number Wheels")) << Pane();

  // F3 lists by numbers used; F2 sets its range.
  shell_->Keys("F3");
  ASSERT_TRUE(shell_->WaitForText("Choose Wheels")) << Pane();
  shell_->Keys("2");
  ASSERT_TRUE(shell_->WaitForText("Pick 6 Wheels by NUMBERS USED")) << Pane();
  shell_->Keys("F2");
  ASSERT_TRUE(shell_->WaitForText("Set NUMBERS USED Range")) << Pane();
  shell_->Keys("1 0 Enter 1 0 Enter");
  ASSERT_TRUE(shell_->WaitForText("10 to 10 NUMBERS")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("  660 10       210    Win 6 with 6 Right")) << Pane();

  // F9 shows the guarantee of the wheel under the bar.
  shell_->Keys("F9");
  ASSERT_TRUE(shell_->WaitForText("Press ENTER or ESC when Done Viewing.")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("-- Maximum Prizes --")) << Pane();
  shell_->Keys("Escape");

  // F1 shows the help of the list.
  shell_->Keys("F1");
  ASSERT_TRUE(shell_->WaitForText("Help - Wheels by Numbers Used")) << Pane();
  shell_->Keys("Escape");

  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("Exit Program (Y/N)?")) << Pane();
  shell_->Keys("y");
  ASSERT_TRUE(EndedWith(0)) << Pane();
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "demo" / "VARNW.DEF"), 512u);
}

// F8 runs the generator beside VARNW; the wheel it adds shows on the selection screen at once.
TEST_F(VarnwInTmux, TheGeneratorOnF8AddsAWheelThatShowsAtOnce) {
  Start({{"SAMPLE.WLB", SampleLibrary(12)}}, true);
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("F8-Generator")) << Pane();
  EXPECT_EQ(Pane().find("Win 3 with 3 Right"), std::string::npos) << Pane();

  shell_->Keys("F8");
  ASSERT_TRUE(shell_->WaitForText("Generator From Wheel")) << Pane();
  // The form starts at win 3 with 3 right over 10 numbers; 10 games is the fewest possible,
  // so the search stops as soon as it has them.
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText("Add it to a library (Y/N)?")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("Made: Win 3 with 3 Right, 10 Nrs in 10 Games")) << Pane();
  shell_->Keys("y");
  ASSERT_TRUE(shell_->WaitForText(">>> Adding: 63010.BIN     as 63010")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("1 Wheels added to Library for a total of 13")) << Pane();
  EXPECT_TRUE(std::filesystem::exists(dir_.path() / "demo" / "63010.BIN"));

  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("630 10        10    Win 3 with 3 Right")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("Exit Program (Y/N)?")) << Pane();
  shell_->Keys("y");
  ASSERT_TRUE(EndedWith(0)) << Pane();
}

TEST_F(VarnwInTmux, DirectoryWithoutALibraryEndsWithExitCode1) {
  Start({});
  ASSERT_TRUE(shell_->WaitForText("Wheel Library Files are Missing.")) << Pane();
  shell_->Keys("Enter");
  EXPECT_TRUE(EndedWith(1)) << Pane();
}

TEST_F(VarnwInTmux, DamagedLibraryShowsItsLibraryError) {
  Start({{"DAMAGED.WLB", DamagedLibrary()}});
  ASSERT_TRUE(shell_->WaitForText("WLB Disk Error (4) Wheel Library Directory is faulty."))
      << Pane();
  EXPECT_TRUE(shell_->WaitForText("Program Cannot Continue.")) << Pane();
  shell_->Keys("Enter");
  EXPECT_TRUE(EndedWith(1)) << Pane();
}

TEST(DemoDirectory, RefreshesWhatItPlacedAndNeverTouchesThePlayersFiles) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "samples");
  const std::vector<std::string> files = {dir / "samples/PICK6.WLB", dir / "samples/PICK5.WLB",
                                          dir / "samples/VARNW.HLP"};
  dir.WriteText("samples/PICK6.WLB", "pick 6, first build");
  dir.WriteText("samples/PICK5.WLB", "pick 5, first build");
  dir.WriteText("samples/VARNW.HLP", "help, first build");
  ASSERT_TRUE(PrepareDemo(dir, files));
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/PICK6.WLB"), "pick 6, first build");

  // The player's own files, a sample library the player changed, and one of ours in
  // another case that the player made.
  dir.WriteText("demo/VARNW.DEF", "player's configuration");
  dir.WriteText("demo/PICK6.CKF", "player's saved wheels");
  dir.WriteText("demo/PICK5.WLB", "pick 5 with the player's wheels appended");
  std::filesystem::remove(dir.path() / "demo/VARNW.HLP");
  dir.WriteText("demo/varnw.hlp", "player's help");
  dir.WriteText("samples/PICK6.WLB", "pick 6, second build");
  dir.WriteText("samples/PICK5.WLB", "pick 5, second build");
  dir.WriteText("samples/VARNW.HLP", "help, second build");
  ASSERT_TRUE(PrepareDemo(dir, files));

  EXPECT_EQ(testing_support::ReadFile(dir / "demo/PICK6.WLB"), "pick 6, second build");
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/PICK5.WLB"),
            "pick 5 with the player's wheels appended");
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/varnw.hlp"), "player's help");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "demo/VARNW.HLP"));
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/VARNW.DEF"), "player's configuration");
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/PICK6.CKF"), "player's saved wheels");

  // Placed, then changed back by nobody: refreshed again on the next run.
  dir.WriteText("samples/PICK6.WLB", "pick 6, third build");
  ASSERT_TRUE(PrepareDemo(dir, files));
  EXPECT_EQ(testing_support::ReadFile(dir / "demo/PICK6.WLB"), "pick 6, third build");
}

}  // namespace
