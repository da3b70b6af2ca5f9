// KORPRINT.EXE: a finished report goes to the spooler, or is kept under REPORTS/ without ever
// replacing an earlier copy.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "korprint/report_keeper.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "support/tmux_shell.h"

namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

const std::vector<uint8_t> kReport = {'r', 'e', 'p', 'o', 'r', 't', '\r', '\n', '\f'};

// A fresh current directory, PATH as the test sets it, and the clock as it was.
class KorprintTest : public ::testing::Test {
 protected:
  KorprintTest() : previous_(fs::current_path()) {
    fs::current_path(dir_.path());
    if (const char* path = std::getenv("PATH")) old_path_ = path;
    fs::create_directory(dir_ / "bin");
    SetPath(dir_ / "bin");  // no spooler
  }
  ~KorprintTest() override {
    platform::ResetClock();
    if (old_path_) setenv("PATH", old_path_->c_str(), 1);
    fs::current_path(previous_);
  }

  static void SetPath(const std::string& path) { setenv("PATH", path.c_str(), 1); }

  // The files of the reports directory (as named on disk), sorted.
  std::vector<std::string> Copies(const std::string& directory = "REPORTS") const {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_ / directory)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  // A fake `lp` that keeps the file it was given as lp.out beside itself.
  void InstallSpooler() {
    dir_.WriteText("bin/lp",
                   "#!/bin/sh\nPATH=/usr/bin:/bin\nfor a in \"$@\"; do last=$a; done\n"
                   "cat \"$last\" > \"${0%/*}/lp.out\"\n");
    fs::permissions(dir_ / "bin/lp", fs::perms::owner_all);
  }

  static void FixClock(int seconds) {
    platform::SetFixedDate(platform::CalendarDate{2024, 5, 1});
    platform::SetFixedTime(platform::ClockTime{9, 30, seconds, 0});
  }

  TempDir dir_;

 private:
  fs::path previous_;
  std::optional<std::string> old_path_;
};

TEST_F(KorprintTest, CopyNames) {
  struct Case {
    platform::CalendarDate date;
    platform::ClockTime time;
    int copy;
    const char* name;
  } cases[] = {
      {{2024, 5, 1}, {15, 30, 12, 0}, 1, "20240501-153012.txt"},
      {{2003, 12, 31}, {0, 0, 5, 99}, 1, "20031231-000005.txt"},
      {{2024, 5, 1}, {9, 3, 0, 0}, 2, "20240501-090300-2.txt"},
      {{2024, 5, 1}, {9, 3, 0, 0}, 12, "20240501-090300-12.txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(korprint::ReportCopyName(c.date, c.time, c.copy), c.name);
}

TEST_F(KorprintTest, CopiesNeverReplaceOneAnother) {
  FixClock(7);
  dir_.WriteText("reports", "");  // a file, not a directory: nowhere to keep the copy
  EXPECT_FALSE(korprint::KeepReportCopy(kReport).ok);
  fs::remove(dir_ / "reports");

  fs::create_directory(dir_ / "reports");  // found without regard to case
  const std::vector<uint8_t> second = {'2', '\f'};
  EXPECT_TRUE(korprint::KeepReportCopy(kReport).ok);
  const korprint::Outcome outcome = korprint::KeepReportCopy(second);
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(outcome.message, "report kept as reports/20240501-093007-2.txt");
  EXPECT_FALSE(fs::exists(dir_ / "REPORTS"));
  EXPECT_EQ(Copies("reports"),
            (std::vector<std::string>{"20240501-093007-2.txt", "20240501-093007.txt"}));
  EXPECT_EQ(dir_.Read("reports/20240501-093007.txt"), kReport);
  EXPECT_EQ(dir_.Read("reports/20240501-093007-2.txt"), second);
}

// Whatever step of keeping a copy fails, the earlier copy stays as it was, the new one is
// there whole under its name or not at all, no temporary file is left, and the outcome says
// which.
TEST_F(KorprintTest, EveryFailedCopyLeavesNothingBehindAndSaysSo) {
  FixClock(7);
  fs::create_directory(dir_ / "REPORTS");
  const std::vector<uint8_t> earlier = {'e', '\f'};
  korprint::Outcome outcome;
  const int tried = testing_support::SweepFileFaults(
      [&] {
        for (const std::string& name : Copies()) fs::remove(dir_.path() / "REPORTS" / name);
        dir_.Write("REPORTS/20240501-093007.txt", earlier);
      },
      [&] { outcome = korprint::KeepReportCopy(kReport); },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        EXPECT_EQ(dir_.Read("REPORTS/20240501-093007.txt"), earlier) << where;
        if (outcome.ok) {
          EXPECT_EQ(outcome.message, "report kept as REPORTS/20240501-093007-2.txt") << where;
          EXPECT_EQ(Copies(),
                    (std::vector<std::string>{"20240501-093007-2.txt", "20240501-093007.txt"}))
              << where;
          EXPECT_EQ(dir_.Read("REPORTS/20240501-093007-2.txt"), kReport) << where;
        } else {
          EXPECT_EQ(outcome.message, "cannot write the report into REPORTS") << where;
          EXPECT_EQ(Copies(), (std::vector<std::string>{"20240501-093007.txt"})) << where;
        }
        if (!fault) {
          EXPECT_TRUE(outcome.ok);
        }
      });
  EXPECT_GE(tried, 8);  // create, write, sync and link, each alone and with what follows
}

TEST_F(KorprintTest, TheSpoolerTakesTheReportWhenThereIsOne) {
  dir_.Write("WIN", kReport);
  InstallSpooler();
  const korprint::Outcome outcome = korprint::HandOverReport("WIN");
  EXPECT_TRUE(outcome.ok);
  EXPECT_EQ(dir_.Read("bin/lp.out"), kReport);
  EXPECT_FALSE(fs::exists(dir_ / "REPORTS"));
  EXPECT_TRUE(fs::exists(dir_ / "WIN"));  // the caller deletes it
}

// Half-made copies that a killed KORPRINT left under REPORTS/ go at its next run, whether the
// report is printed or kept; one another KORPRINT is still writing stays.
TEST_F(KorprintTest, LeftoversOfAKilledRunAreRemovedAtTheNextRun) {
  fs::create_directory(dir_ / "REPORTS");
  dir_.Write("REPORTS/20240501-093000.txt.tmpAb12Cd", kReport);
  dir_.Write("REPORTS/20240501-093000.txt", kReport);
  std::string live_name;
  const int live = platform::MakeTemporaryFile(dir_ / "REPORTS/20240501-093001.txt", live_name);
  ASSERT_GE(live, 0);
  dir_.Write("WIN", kReport);
  InstallSpooler();
  EXPECT_TRUE(korprint::HandOverReport("WIN").ok);
  EXPECT_EQ(Copies(), (std::vector<std::string>{"20240501-093000.txt",
                                                fs::path(live_name).filename().string()}));
  ::close(live);
}

TEST_F(KorprintTest, TheProgramKeepsACopyWithoutASpooler) {
  const char* binary_dir = std::getenv("WHEEL_BINARY_DIR");
  ASSERT_NE(binary_dir, nullptr) << "run through ctest";
  const std::string program = std::string(binary_dir) + "/bin/KORPRINT.EXE";
  dir_.Write("WIN", kReport);

  EXPECT_EQ(platform::RunAndWait(program, {}, platform::ChildStreams::kDiscarded).exit_status, 1);
  EXPECT_EQ(
      platform::RunAndWait(program, {"MISSING"}, platform::ChildStreams::kDiscarded).exit_status,
      1);
  // The copy's name goes into a name file that exists (whatever it held), never a new one.
  dir_.WriteText("NOTE", "an earlier and longer name");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"WIN"}, {"WIN", "NOTE"}, {"WIN", "ABSENT"}}) {
    EXPECT_EQ(
        platform::RunAndWait(program, arguments, platform::ChildStreams::kDiscarded).exit_status,
        0);
  }
  const std::vector<std::string> copies = Copies();
  ASSERT_EQ(copies.size(), 3u);
  for (const std::string& copy : copies) {
    EXPECT_EQ(copy.size() >= 19 ? copy.substr(8, 1) : "", "-") << copy;
    EXPECT_TRUE(copy.ends_with(".txt")) << copy;
    EXPECT_EQ(dir_.Read("REPORTS/" + copy), kReport);
  }
  EXPECT_EQ(dir_.Read("WIN"), kReport);
  const std::vector<uint8_t> note = dir_.Read("NOTE");
  const std::string kept_as(note.begin(), note.end());
  EXPECT_TRUE(kept_as.starts_with("REPORTS/") &&
              std::find(copies.begin(), copies.end(), kept_as.substr(8)) != copies.end())
      << kept_as;
  EXPECT_FALSE(fs::exists(dir_ / "ABSENT"));
}

// On a terminal, a report that could be neither printed nor kept is told, and the program
// waits for Enter before it gives the screen back to the program that started it.
TEST_F(KorprintTest, OnATerminalAReportThatWentNowhereWaitsForEnter) {
  SetPath("/usr/local/bin:/usr/bin:/bin");  // for tmux; KORPRINT gets the one without a spooler
  if (std::system("command -v tmux >/dev/null 2>&1") != 0) GTEST_SKIP() << "tmux is not installed";
  const char* binary_dir = std::getenv("WHEEL_BINARY_DIR");
  ASSERT_NE(binary_dir, nullptr) << "run through ctest";
  dir_.Write("WIN", kReport);
  dir_.WriteText("REPORTS", "");  // a file: no directory for the copy
  testing_support::TmuxShell shell(dir_);
  shell.Type("PATH=" + (dir_ / "bin") + " " +
             testing_support::Quote(std::string(binary_dir) + "/bin/KORPRINT.EXE") +
             " WIN; echo \"end\"\"ed $?\"");  // the typed line does not show it
  EXPECT_TRUE(shell.WaitForText("KORPRINT: cannot make the directory REPORTS"));
  EXPECT_TRUE(shell.WaitForText("the report was not printed. Press Enter to go back."));
  // Still waiting a moment later.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  for (const std::string& row : shell.Screen()) EXPECT_EQ(row.find("ended"), std::string::npos);
  shell.Keys("Enter");
  EXPECT_TRUE(shell.WaitForText("ended 1"));
}

}  // namespace
