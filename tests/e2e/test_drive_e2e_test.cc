// The test drive as a new user meets it: a directory prepared as make demo prepares it (the
// sample libraries, the help file and the two sample draw histories, with the draw history
// program set up there by histavo), a wheel played, test-driven against a history and the
// results printed to a file named on the command line.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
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

class TestDriveInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(testing_support::PrepareDemo(
        PREPARE_DEMO, dir_ / "demo",
        testing_support::FilesIn(SAMPLES_DIR, {"PICK6.WLB", "PICK5.WLB", "PICK4.WLB", "VARNW.HLP",
                                               "LOTTO649.SLH", "PWRBALL.SLH"})));
    ASSERT_TRUE(testing_support::SetUpHistories(HISTAVO_PROGRAM, dir_ / "demo"));
    shell_ = std::make_unique<TmuxShell>(dir_);
    ASSERT_TRUE(shell_->WaitForText("$")) << Pane();
  }

  std::string Pane() const { return shell_->Text(); }
  std::string RowWith(const std::string& text) const { return shell_->RowWith(text); }

  TempDir dir_;
  std::unique_ptr<TmuxShell> shell_;
};

TEST_F(TestDriveInTmux, PlayedWheelIsTestDrivenAndItsResultsPrinted) {
  shell_->Type("clear; cd demo && " + Quote(VARNW_PROGRAM) + " PRN=DRIVE.TXT; echo EXIT-$?");
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 7 Numbers ")) << Pane();
  shell_->Keys("0 5 1 2 1 9 2 3 3 1 4 0 4 1");
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  07 of  7")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("F7-TestDrive")) << Pane();

  // Both sample histories reach 41, the highest number played: the list offers them.
  shell_->Keys("F7");
  ASSERT_TRUE(shell_->WaitForText(" 2 History Files Available ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("LOTTO649 Canada Lotto 6/49")) << Pane();
  shell_->Keys("l Enter");
  ASSERT_TRUE(shell_->WaitForText(" PERFORMANCE TEST with LOTTO649 HISTORY ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("F1-Help  F2-Print  F3-ChangeMinPrize(3)  F4-GroupTest"))
      << Pane();
  EXPECT_TRUE(shell_->WaitForText("DRAW#   DATE   RESULTS")) << Pane();
  // The list ends on the last of the 3,200 drawings, under the bar; the totals are on the
  // frame.
  EXPECT_TRUE(shell_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[20].starts_with("║ 3200 12/28/19 ") && rows[21].starts_with("║ 3200 12/28/19 ");
  })) << Pane();
  EXPECT_TRUE(shell_->WaitForText(" 3187 ")) << Pane();
  const std::string totals_row = RowWith(" TOTALS: ");
  ASSERT_FALSE(totals_row.empty()) << Pane();
  const std::string totals = totals_row.substr(
      totals_row.find(" TOTALS: "), totals_row.rfind(' ') - totals_row.find(" TOTALS: ") + 1);

  // The group test, then a printout of the drawings with winners to the file.
  shell_->Keys("F4");
  ASSERT_TRUE(shell_->WaitForText(" GROUP TEST RESULTS")) << Pane();
  EXPECT_TRUE(shell_->WaitForText(" >6#s")) << Pane();
  shell_->Keys("F2");
  ASSERT_TRUE(shell_->WaitForText("TEST DRIVE PRINT OPTIONS")) << Pane();
  EXPECT_TRUE(RowWith(" GROUP TEST RESULTS").empty()) << Pane();  // the key took the box away
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" PRINTER SETTINGS ")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("DRIVE.TXT")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("F1-Help  F2-Print  F3-ChangeMinPrize(3)  F4-GroupTest"))
      << Pane();
  ASSERT_TRUE(shell_->WaitUntilInputRead());

  // The status line is the same during the printout: wait for the report's totals instead.
  std::string report;
  for (int tries = 0; tries < 1500; ++tries) {
    report = testing_support::ReadFile(dir_ / "demo/DRIVE.TXT");
    if (report.find(totals + "\r\n") != std::string::npos) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(report.find("PERFORMANCE TEST with LOTTO649 HISTORY"), std::string::npos) << report;
  EXPECT_NE(report.find("Canada Lotto 6/49"), std::string::npos);
  EXPECT_NE(report.find("System: 66007 Win 6 with 6 Right, 7 Nrs in 7 Games\r\n"),
            std::string::npos);
  EXPECT_NE(report.find("   Ref:   (** NOT SAVED **)\r\n"), std::string::npos);
  EXPECT_NE(report.find("Your Numbers: 05 12 19 23 31 40 41 \r\n"), std::string::npos);
  EXPECT_NE(report.find("DRAW#   DATE   RESULTS\r\n"), std::string::npos);
  // The printed totals are those on the screen, and every drawing printed has a winner.
  EXPECT_NE(report.find(totals + "\r\n"), std::string::npos) << totals << "\n" << report;
  EXPECT_EQ(report.find(" ---\r\n"), std::string::npos);

  // Esc gives the wheel screen back; the history file is remembered for the next test drive.
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("05-12-19-23-31-40 (130)")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  ASSERT_TRUE(shell_->LeaveVarnw()) << Pane();
  const std::string config = testing_support::ReadFile(dir_ / "demo/VARNW.DEF");
  EXPECT_NE(config.find("\x08LOTTO649"), std::string::npos);
}

}  // namespace
