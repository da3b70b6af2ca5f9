// VARNW as a new user meets it: a directory prepared like the demo, the program started in a
// terminal (tmux), the title screen, the main screen, and the ways out with their exit codes.
// Also the preparing of the demo directory itself, which never overwrites the player's files.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "support/demo_directory.h"
#include "support/library_builder.h"
#include "support/library_fixture.h"
#include "support/tmux_shell.h"
#include "wheellib/library_format.h"
#include "wheels/make/bin_file.h"

using wheellib::MakeWheelId;
using wheellib::PutLong;
using wheellib::PutWord;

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

// Copies `files` into dir/demo as make demo does; false when the script failed.
bool PrepareDemo(const TempDir& dir, const std::vector<std::string>& files) {
  return testing_support::PrepareDemo(PREPARE_DEMO, dir / "demo", files);
}

class VarnwInTmux : public testing::Test {
 protected:
  void SetUp() override {
    if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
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

  // Starts varnw in a demo directory holding the sample libraries the build made.
  void StartWithSamples() {
    std::vector<std::pair<std::string, Bytes>> samples;
    for (const char* name : {"PICK6.WLB", "PICK5.WLB", "PICK4.WLB"}) {
      std::string text = testing_support::ReadFile(std::string(SAMPLES_DIR) + "/" + name);
      ASSERT_FALSE(text.empty()) << name << " was not built";
      samples.push_back({name, Bytes(text.begin(), text.end())});
    }
    Start(samples);
  }

  // Starts varnw again in the demo directory and passes its title screen.
  void StartAgain() {
    shell_->Type("clear; " + Quote(VARNW_PROGRAM) + "; echo EXIT-$?");
    ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
    shell_->Keys("Enter");
  }
  void Leave() { ASSERT_TRUE(shell_->LeaveVarnw()) << Pane(); }

  bool EndedWith(int code) const { return shell_->WaitForText("EXIT-" + std::to_string(code)); }
  std::string Pane() const { return shell_->Text(); }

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

  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "demo" / "VARNW.DEF"), 512u);
}

// The sample libraries the build made, as make demo puts them in place.
TEST_F(VarnwInTmux, SampleLibrariesListTheirWheelsAndTheMainKeysWork) {
  ASSERT_NO_FATAL_FAILURE(StartWithSamples());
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

  ASSERT_NO_FATAL_FAILURE(Leave());
  EXPECT_EQ(std::filesystem::file_size(dir_.path() / "demo" / "VARNW.DEF"), 512u);
}

// Today as the win check file stores it.
uint16_t PackedToday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<uint16_t>((local.tm_year + 1900 - 1950) * 512 + (local.tm_mon + 1) * 32 +
                               local.tm_mday);
}

// The main road: a wheel chosen, its numbers typed, its tickets seen and saved with a
// reference; after a new start the saved wheel is found, viewed unchanged and marked.
TEST_F(VarnwInTmux, AWheelIsPlayedSavedAndFoundAgain) {
  ASSERT_NO_FATAL_FAILURE(StartWithSamples());
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  shell_->Keys("Enter");
  // The bar starts on the full wheel of seven numbers.
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 7 Numbers ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  00 of  7")) << Pane();
  shell_->Keys("0 5 1 2 1 9 2 3 3 1 4 0 4 1");
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  07 of  7")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText("05-12-19-23-31-40 (130)")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("12-19-23-31-40-41 (166)")) << Pane();
  EXPECT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("*** NOT SAVED *** REF:")) << Pane();

  shell_->Keys("F5");
  ASSERT_TRUE(shell_->WaitForText("Enter Reference:")) << Pane();
  shell_->Type("lucky numbers");
  ASSERT_TRUE(shell_->WaitForText("REF: Lucky Numbers")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("Saved: ")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());

  // The record as saved: unmarked, the wheel, today, the reference, seven numbers, and empty
  // slots after them.
  std::vector<uint8_t> record(144, 0);
  const uint32_t id = MakeWheelId(6, 0, 7, 7, 6, 6);
  PutLong(&record[1], id);
  PutWord(&record[5], PackedToday());
  const std::string reference = "Lucky Numbers";
  record[7] = static_cast<uint8_t>(reference.size());
  std::copy(reference.begin(), reference.end(), record.begin() + 8);
  record[43] = 7;
  const uint8_t numbers[] = {5, 12, 19, 23, 31, 40, 41};
  std::copy(std::begin(numbers), std::end(numbers), record.begin() + 44);
  std::fill(record.begin() + 51, record.end(), 255);
  Bytes file(32, 0);
  file[0] = 1;
  file[3] = 4;
  file.insert(file.end(), record.begin(), record.end());
  const std::string ckf = dir_ / "demo/PICK6.CKF";
  EXPECT_EQ(testing_support::ReadFile(ckf), std::string(file.begin(), file.end()));

  // A new start: F10 lists it, Enter views it unchanged, Space marks it.
  ASSERT_NO_FATAL_FAILURE(StartAgain());
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText(" WHEELS SAVED FOR WIN CHECK ")) << Pane();
  ASSERT_TRUE(shell_->WaitForText(" REC#     SAVED  WIN  SYS WS  P   BETS  REFERENCE")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("6/6  660  7         7  Lucky Numbers")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("05 12 19 23 31 40 41")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("REF: Lucky Numbers")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("05-12-19-23-31-40 (130)")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText(" SAVED WHEELS:    1 ")) << Pane();
  shell_->Keys("Space");
  ASSERT_TRUE(shell_->WaitForText("   1  ■ ")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  file[32] = 1;
  EXPECT_EQ(testing_support::ReadFile(ckf), std::string(file.begin(), file.end()));

  // A sequential fill from the default pool gives 1..N.
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 7 Numbers ")) << Pane();
  shell_->Keys("F4 PageUp F6");
  ASSERT_TRUE(shell_->WaitForText("Fill Options")) << Pane();
  shell_->Keys("2");
  ASSERT_TRUE(shell_->WaitForText("Pool Size (7 to 99): ")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  07 of  7")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText("01-02-03-04-05-06 ( 21)")) << Pane();
  EXPECT_TRUE(shell_->WaitForText("02-03-04-05-06-07 ( 27)")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());
}

// The spread in the sum chart's box, -1 while it is not shown.
int ShownSpread(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    const size_t at = row.find(" Spread:");
    if (at != std::string::npos) return std::atoi(row.c_str() + at + 8);
  }
  return -1;
}

// The player's numbers on the wheel screen's header, in ascending order.
std::vector<int> ShownNumbers(const std::string& row) {
  std::vector<int> numbers;
  for (size_t at = 0; at + 1 < row.size(); ++at) {
    if (std::isdigit(static_cast<unsigned char>(row[at])) &&
        std::isdigit(static_cast<unsigned char>(row[at + 1]))) {
      numbers.push_back(std::atoi(row.substr(at, 2).c_str()));
      ++at;
    }
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// F4 on the wheel screen: the sum chart; F5 there rearranges the numbers for the narrowest
// band of sums, which never widens, and the same numbers stay in play.
TEST_F(VarnwInTmux, OptimisingForTheBestSpreadKeepsTheNumbers) {
  StartWithSamples();
  ASSERT_TRUE(shell_->WaitForText("Press Enter to Begin")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("66007 Win 6 with 6 Right, 7 Nrs in 7 Games")) << Pane();
  shell_->Keys("Right Right Right Right Down Down Down");
  ASSERT_TRUE(shell_->WaitForText("64110 Win 4 with 5 Right, 10 Nrs in 7 Games")) << Pane();
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 10 Numbers ")) << Pane();
  shell_->Keys("0 3 1 1 1 7 2 2 2 9 3 4 3 8 4 2 4 5 4 9");
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  10 of 10")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText(" 03 11 17 22 29 34 38 42 45 49 ")) << Pane();

  shell_->Keys("F4");
  ASSERT_TRUE(shell_->WaitForText(" SYSTEM 64110 SUM Frequency Chart")) << Pane();
  ASSERT_TRUE(shell_->WaitForText("F1-Help  F3-GameSize=49  F4-BestAvg  F5-BestSpread")) << Pane();
  EXPECT_TRUE(shell_->WaitForText(" CENTER: 150")) << Pane();
  const int before = ShownSpread(shell_->Screen());
  ASSERT_GT(before, 0) << Pane();
  // The game size prompt after F5 shows that the optimisation has finished.
  shell_->Keys("F5 F3");
  ASSERT_TRUE(shell_->WaitForText("Enter New Game Size: 49")) << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitFor([](const std::vector<std::string>& rows) {
    return rows[24].starts_with("F1-Help  F3-GameSize=49");
  })) << Pane();
  const int after = ShownSpread(shell_->Screen());
  EXPECT_GT(after, 0) << Pane();
  EXPECT_LE(after, before) << Pane();

  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to    7 ")) << Pane();
  EXPECT_EQ(ShownNumbers(shell_->Screen()[4]),
            (std::vector<int>{3, 11, 17, 22, 29, 34, 38, 42, 45, 49}))
      << Pane();
  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("64110 Win 4 with 5 Right")) << Pane();
  Leave();
}

// The tickets on the wheel screen, as "dd-dd-..-dd (sum)" entries, each checked against its
// shown sum; an empty ticket marks a sum that does not match.
std::vector<std::vector<int>> ShownTickets(const std::vector<std::string>& rows) {
  std::vector<std::vector<int>> tickets;
  for (const std::string& row : rows) {
    for (size_t open = row.find(" ("); open != std::string::npos; open = row.find(" (", open + 1)) {
      size_t start = open;
      while (start > 0 &&
             (std::isdigit(static_cast<unsigned char>(row[start - 1])) || row[start - 1] == '-'))
        --start;
      if (start == open) continue;
      std::vector<int> ticket;
      int sum = 0;
      for (size_t at = start; at < open; at += 3) {
        ticket.push_back(std::atoi(row.substr(at, 2).c_str()));
        sum += ticket.back();
      }
      tickets.push_back(std::atoi(row.c_str() + open + 2) == sum ? ticket : std::vector<int>{});
    }
  }
  return tickets;
}

// F8 runs the generator beside VARNW; the wheel it adds shows on the selection screen at once
// and plays: the tickets it gives are the games of the wheel made, on the numbers typed, and
// every three of those numbers share a ticket.
TEST_F(VarnwInTmux, TheGeneratorOnF8AddsAWheelThatShowsAtOnceAndPlays) {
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

  // The new wheel sorts first in the list, under the bar: Enter plays it.
  shell_->Keys("Enter");
  ASSERT_TRUE(shell_->WaitForText("63010 Win 3 with 3 Right, 10 Nrs in 10 Games")) << Pane();
  ASSERT_TRUE(shell_->WaitForText(" Enter Your Best 10 Numbers ")) << Pane();
  const std::vector<int> numbers = {4, 9, 13, 18, 22, 27, 31, 36, 40, 45};
  shell_->Keys("0 4 0 9 1 3 1 8 2 2 2 7 3 1 3 6 4 0 4 5");
  ASSERT_TRUE(shell_->WaitForText("Numbers Entered:  10 of 10")) << Pane();
  shell_->Keys("F10");
  ASSERT_TRUE(shell_->WaitForText(" Games:    1 to   10 ")) << Pane();
  std::vector<std::vector<int>> shown = ShownTickets(shell_->Screen());
  ASSERT_EQ(shown.size(), 10u) << Pane();

  const std::string bin = testing_support::ReadFile(dir_ / "demo/63010.BIN");
  const wheels::BinReadResult made =
      wheels::ReadBinWheel(std::vector<uint8_t>(bin.begin(), bin.end()));
  ASSERT_TRUE(made.wheel) << made.error;
  const wheels::Wheel& wheel = made.wheel->wheel;
  ASSERT_EQ(wheel.GameCount(), 10);
  std::vector<std::vector<int>> games;
  for (int g = 0; g < wheel.GameCount(); ++g) {
    std::vector<int> game;
    for (int i = 0; i < wheel.pick_size; ++i) {
      const size_t position = wheel.positions[static_cast<size_t>(g * wheel.pick_size + i)];
      ASSERT_TRUE(position >= 1 && position <= numbers.size()) << position;
      game.push_back(numbers[position - 1]);
    }
    std::sort(game.begin(), game.end());
    games.push_back(game);
  }
  std::sort(games.begin(), games.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, games) << Pane();

  for (size_t a = 0; a < numbers.size(); ++a) {
    for (size_t b = a + 1; b < numbers.size(); ++b) {
      for (size_t c = b + 1; c < numbers.size(); ++c) {
        const bool covered =
            std::any_of(shown.begin(), shown.end(), [&](const std::vector<int>& t) {
              return std::count(t.begin(), t.end(), numbers[a]) +
                         std::count(t.begin(), t.end(), numbers[b]) +
                         std::count(t.begin(), t.end(), numbers[c]) ==
                     3;
            });
        EXPECT_TRUE(covered) << numbers[a] << " " << numbers[b] << " " << numbers[c];
      }
    }
  }

  shell_->Keys("Escape");
  ASSERT_TRUE(shell_->WaitForText("630 10        10    Win 3 with 3 Right")) << Pane();
  ASSERT_NO_FATAL_FAILURE(Leave());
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
