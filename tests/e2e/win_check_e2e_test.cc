// Checking and printing as a new user does it, in a directory prepared as make demo prepares
// it (sample library, help, the two sample histories, KORPRINT.EXE, histavo set up): a wheel is
// played, saved, checked against the last drawing of a history file and against typed numbers,
// and the results agree with a count of our own; a wheel is printed to a named file and to
// the default destination, which keeps the report under REPORTS/ when there is no spooler.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "support/demo_directory.h"
#include "support/tmux_shell.h"

namespace {

using testing_support::Quote;
using testing_support::TempDir;
using testing_support::TmuxShell;

struct Drawing {
  std::string date;  // YYYY-MM-DD
  std::vector<int> drawn;
  std::vector<int> bonus;
};

// "2019-12-28,2,4,12,18,29,41,30" with six drawn numbers and the bonus number after them.
Drawing ParseCsvLine(const std::string& line) {
  Drawing drawing;
  std::stringstream fields(line);
  std::getline(fields, drawing.date, ',');
  for (std::string field; std::getline(fields, field, ',');) {
    (drawing.drawn.size() < 6 ? drawing.drawn : drawing.bonus).push_back(std::stoi(field));
  }
  return drawing;
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Our own count of the tickets of the full wheel of seven numbers (every six of them) by total
// hits, with and without a bonus number among them.
struct Tally {
  int no_bonus[8] = {};
  int with_bonus[8] = {};
};
Tally CountFullWheel(const std::vector<int>& played, const Drawing& drawing) {
  Tally tally;
  for (size_t left_out = 0; left_out < played.size(); ++left_out) {
    int main = 0;
    int bonus = 0;
    for (size_t i = 0; i < played.size(); ++i) {
      if (i == left_out) continue;
      main += std::count(drawing.drawn.begin(), drawing.drawn.end(), played[i]);
      bonus += std::count(drawing.bonus.begin(), drawing.bonus.end(), played[i]);
    }
    (bonus > 0 ? tally.with_bonus : tally.no_bonus)[main + bonus]++;
  }
  return tally;
}

std::string RightAligned(const std::string& text, size_t width) {
  return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}
std::string CountText(int count, size_t width) {
  return RightAligned(count == 0 ? "-" : std::to_string(count), width);
}

// The prize table row of t hits, as the results screen should show it.
std::string PrizeRow(const Tally& tally, int t) {
  return CountText(tally.no_bonus[t], 10) + RightAligned(std::to_string(t), 3) + "'s" +
         CountText(tally.with_bonus[t], 12) + RightAligned(std::to_string(t - 1), 3) + "+B";
}

class DemoInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    ASSERT_TRUE(testing_support::PrepareDemo(
        PREPARE_DEMO, dir_ / "demo",
        testing_support::FilesIn(SAMPLES_DIR, {"PICK6.WLB", "VARNW.HLP", "LOTTO649.SLH",
                                               "PWRBALL.SLH", "KORPRINT.EXE"})));
    ASSERT_TRUE(testing_support::SetUpHistories(HISTAVO_PROGRAM, dir_ / "demo"));
    shell_ = std::make_unique<TmuxShell>(dir_);
    ASSERT_TRUE(shell_->WaitForText("$")) << Pane();
  }

  // Starts varnw in demo/ with `arguments` (and `environment` before it) and passes the title.
  void Start(const std::string& arguments, const std::string& environment = "") {
    shell_->Type("clear; cd " + Quote(dir_ / "demo") + " && " + environment + " " +
                 Quote(VARNW_PROGRAM) + " " + arguments + "; echo EXIT-$?");
    ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
    shell_->Keys("Enter");
    ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  }

  // Each number as its two digits.
  void TypeNumbers(const std::vector<int>& numbers) {
    for (int n : numbers)
      shell_->Keys(
          std::string{static_cast<char>('0' + n / 10), ' ', static_cast<char>('0' + n % 10)});
  }

  // F2 on the wheel screen of a wheel without a reference: the reference, then the settings.
  void PrintWheel(const std::string& reference) {
    shell_->Keys("F2");
    ASSERT_TRUE(shell_->WaitForText("Enter Reference:")) << Pane();
    shell_->Type(reference);
    ASSERT_TRUE(shell_->WaitForText(" PRINTER SETTINGS ")) << Pane();
  }

  // Plays the full wheel of seven numbers (the bar starts on it) up to its wheel screen.
  void PlayFullWheel(const std::vector<int>& numbers) {
    shell_->Keys("Enter");
    ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 7 Numbers ")) << Pane();
    TypeNumbers(numbers);
    ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  07 of  7")) << Pane();
    shell_->Keys("F10");
    ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  }

  void Leave() { ASSERT_TRUE(shell_->LeaveVarnw()) << Pane(); }

  std::string Pane() const { return shell_->Text(); }

  // The results screen shows the row of every count of hits from 6 down to 3 as we count it.
  void ExpectPrizeTable(const Tally& tally) {
    int total = 0;
    for (int t = 3; t <= 6; ++t) {
      total += tally.no_bonus[t] + tally.with_bonus[t];
      EXPECT_TRUE(shell_->WaitForText(PrizeRow(tally, t))) << PrizeRow(tally, t) << "\n" << Pane();
    }
    EXPECT_TRUE(shell_->WaitForText("  TOTAL PRIZES: " + std::to_string(total))) << Pane();
  }

  TempDir dir_;
  std::unique_ptr<TmuxShell> shell_;
};

TEST_F(DemoInTmux, ASavedWheelIsCheckedAgainstAHistoryFileAndAgainstTypedNumbers) {
  // The last drawing of the Lotto 6/49 history, as histavo gives it back.
  std::string last =
      testing_support::RunCommand("cd " + Quote(dir_ / "demo") + " && " + Quote(HISTAVO_PROGRAM) +
                                  " export LOTTO649 | tail -n 1");
  last.erase(last.find_last_not_of('\n') + 1);
  const Drawing drawing = ParseCsvLine(last);
  ASSERT_EQ(drawing.drawn.size(), 6u) << last;
  ASSERT_EQ(drawing.bonus.size(), 1u) << last;

  // Three of its drawn numbers, its bonus number and three numbers it did not draw.
  std::vector<int> played = {drawing.drawn[0], drawing.drawn[1], drawing.drawn[2],
                             drawing.bonus[0]};
  for (int n = 1; played.size() < 7; ++n) {
    if (std::count(drawing.drawn.begin(), drawing.drawn.end(), n) == 0 && n != drawing.bonus[0])
      played.push_back(n);
  }

  ASSERT_NO_FATAL_FAILURE(Start(""));
  ASSERT_NO_FATAL_FAILURE(PlayFullWheel(played));
  shell_->Keys("F5");
  ASSERT_TRUE(shell_->WaitForText("Enter Reference:")) << Pane();
  shell_->Type("checked twice");
  ASSERT_TRUE(shell_->WaitForText("REF: Checked Twice")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();

  // F10, then C on the saved wheel: the second option lists the history files.
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText(" WHEELS SAVED FOR WIN CHECK ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("F7-Check")) << Pane();
  shell_->Keys("c");
  ASSERT_TRUE(shell_->WaitForText("Win Check Options")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("2. Change History File - 2 Available")) << Pane();
  shell_->Keys("2");
  ASSERT_TRUE(shell_->WaitForText("2 History Files Available")) << Pane();
  shell_->Keys("L");
  ASSERT_TRUE(shell_->WaitUntilInputRead());
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" WIN CHECK RESULTS ")) << Pane();
  const std::string date =
      drawing.date.substr(5, 2) + "/" + drawing.date.substr(8, 2) + "/" + drawing.date.substr(2, 2);
  EXPECT_TRUE(shell_->WaitForText("  FILE:  LOTTO649 Canada Lotto 6/49 DATE: " +
                                  (date[0] == '0' ? " " + date.substr(1) : date)))
      << Pane();
  std::string drawn_text;
  for (int n : drawing.drawn) drawn_text += (drawn_text.empty() ? "" : "-") + TwoDigits(n);
  EXPECT_TRUE(shell_->WaitForText("  DRAW:  " + drawn_text)) << Pane();
  EXPECT_TRUE(shell_->WaitForText(" BONUS:  " + TwoDigits(drawing.bonus[0]))) << Pane();
  EXPECT_TRUE(shell_->WaitForText("CORRECT  TOTAL:  4")) << Pane();
  ExpectPrizeTable(CountFullWheel(played, drawing));

  // Enter ends the check; C again, and this time typed numbers: the three numbers that the
  // drawing missed and three nobody played, with the first number played as the bonus.
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" SAVED WHEELS:    1 ")) << Pane();
  Drawing typed;
  typed.drawn = {played[4], played[5], played[6], 47, 48, 49};
  typed.bonus = {played[0]};
  shell_->Keys("c");
  ASSERT_TRUE(shell_->WaitForText("Win Check Options")) << Pane();
  shell_->Keys("3");
  ASSERT_TRUE(shell_->WaitForText("ENTER THE WINNING NUMBERS")) << Pane();
  TypeNumbers(typed.drawn);
  shell_->Keys("Enter");
  TypeNumbers(typed.bonus);
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" WIN CHECK RESULTS ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("  DRAW:  " + TwoDigits(played[4]))) << Pane();
  EXPECT_TRUE(shell_->WaitForText("CORRECT  TOTAL:  4")) << Pane();
  ExpectPrizeTable(CountFullWheel(played, typed));
  EXPECT_EQ(Pane().find("FILE:"), std::string::npos) << Pane();

  // F3 lists the winners.
  shell_->Keys("F3");
  ASSERT_TRUE(shell_->WaitForText(" WINNING TICKETS ")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("F4-ChgMinPrize")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText(" SAVED WHEELS:    1 ")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());
}

TEST_F(DemoInTmux, AWheelIsPrintedToANamedFileAndToTheDefaultDestination) {
  const std::vector<int> numbers = {5, 12, 19, 23, 31, 40, 41};
  ASSERT_NO_FATAL_FAILURE(Start("PRN=REPORT.TXT"));
  ASSERT_NO_FATAL_FAILURE(PlayFullWheel(numbers));
  ASSERT_NO_FATAL_FAILURE(PrintWheel("printed"));
  ASSERT_TRUE(shell_->WaitForText("REPORT.TXT")) << Pane();
  shell_->Keys("Enter");
  // The report is complete when its closing form feed is there.
  ASSERT_TRUE(shell_->WaitFor([&](const std::vector<std::string>&) {
    return testing_support::ReadFile(dir_ / "demo/REPORT.TXT").ends_with("\f");
  })) << Pane();
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  const std::string report = testing_support::ReadFile(dir_ / "demo/REPORT.TXT");
  EXPECT_THAT(report, testing::HasSubstr("Ref:  Printed (** NOT SAVED **)"));
  EXPECT_THAT(report, testing::HasSubstr("05-12-19-23-31-40"));
  EXPECT_THAT(report, testing::HasSubstr("\r\n"));
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());

  // The default destination WIN with no spooler on the PATH: KORPRINT.EXE keeps the report,
  // and VARNW tells the player its name. A file of the player's named WIN is left alone.
  const std::filesystem::path no_programs = dir_.path() / "empty-path";
  std::filesystem::create_directory(no_programs);
  dir_.WriteText("demo/win", "the player's own");
  ASSERT_NO_FATAL_FAILURE(Start("", "env PATH=" + Quote(no_programs.string())));
  ASSERT_NO_FATAL_FAILURE(PlayFullWheel(numbers));
  ASSERT_NO_FATAL_FAILURE(PrintWheel("kept"));
  ASSERT_TRUE(shell_->WaitForText("Print to:  WIN ")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("Report Not Printed. It Was Kept as")) << Pane();
  const std::filesystem::path reports = dir_.path() / "demo" / "REPORTS";
  std::vector<std::filesystem::path> copies;
  for (const auto& entry : std::filesystem::directory_iterator(reports)) copies.push_back(entry);
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_THAT(copies[0].filename().string(), testing::EndsWith(".txt"));
  EXPECT_TRUE(shell_->WaitForText(" REPORTS/" + copies[0].filename().string() + " ")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  EXPECT_THAT(testing_support::ReadFile(copies[0].string()),
              testing::HasSubstr("Ref:  Kept (** NOT SAVED **)"));
  EXPECT_EQ(testing_support::ReadFile((dir_.path() / "demo" / "win").string()), "the player's own");
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());
}

}  // namespace
