// A new user's way to the draw histories: a directory prepared as make demo prepares it, the
// draw history program set up there with histavo, and VARNW started in a terminal (tmux),
// taking Histavo's configuration and marking it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/demo_directory.h"
#include "support/tmux_shell.h"

namespace {

using testing_support::Quote;
using testing_support::TempDir;
using testing_support::TmuxShell;

std::vector<uint8_t> Bytes(const std::string& path) {
  const std::string text = testing_support::ReadFile(path);
  return std::vector<uint8_t>(text.begin(), text.end());
}

TEST(HistavoInTmux, DirectorySetUpByHistavoIsFoundByVarnw) {
  if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  ASSERT_TRUE(testing_support::PrepareDemo(
      PREPARE_DEMO, dir / "demo",
      testing_support::FilesIn(SAMPLES_DIR,
                               {"PICK6.WLB", "VARNW.HLP", "LOTTO649.SLH", "PWRBALL.SLH"})));

  TmuxShell shell(dir);
  ASSERT_TRUE(shell.WaitForText("$")) << shell.Text();
  shell.Type(Quote(HISTAVO_PROGRAM) + " setup demo --current pwrball; echo SETUP-$?");
  ASSERT_TRUE(shell.WaitForText("SETUP-0")) << shell.Text();
  EXPECT_TRUE(shell.WaitForText("demo/VARN.DEF written: current history PWRBALL, printer WIN"))
      << shell.Text();
  shell.Type("clear; cd demo && " + Quote(HISTAVO_PROGRAM) + " list");
  ASSERT_TRUE(shell.WaitForText(
      "PWRBALL  US Powerball 5/69 + PB 1/26    5+1  1-69  2026-08-05  1390 drawings"))
      << shell.Text();
  EXPECT_TRUE(shell.WaitForText(
      "LOTTO649 Canada Lotto 6/49              6+1  1-49  2019-12-28  3200 drawings"))
      << shell.Text();

  const std::vector<uint8_t> config = Bytes(dir / "demo/VARN.DEF");
  ASSERT_EQ(config.size(), 1285u);
  EXPECT_EQ(config[10], 0);
  shell.Type("clear; " + Quote(VARNW_PROGRAM) + " /NS; echo EXIT-$?");
  ASSERT_TRUE(shell.WaitForText("Pick 6 NO Power Number Wheels")) << shell.Text();
  shell.Keys("Escape");  // without the title screen Esc leaves at once
  ASSERT_TRUE(shell.WaitForText("EXIT-0")) << shell.Text();

  // VARN.DEF is marked and otherwise as it was; VARNW took the printer and the game's size.
  std::vector<uint8_t> marked = config;
  marked[10] = 1;
  EXPECT_EQ(Bytes(dir / "demo/VARN.DEF"), marked);
  const std::vector<uint8_t> varnw = Bytes(dir / "demo/VARNW.DEF");
  ASSERT_EQ(varnw.size(), 512u);
  EXPECT_EQ(std::string(varnw.begin() + 10, varnw.begin() + 14), "\x03WIN");
  EXPECT_EQ(varnw[72 + 2], 69);  // the largest number of pick 6 from the Powerball history
  EXPECT_EQ(varnw[34], 6);
}

}  // namespace
