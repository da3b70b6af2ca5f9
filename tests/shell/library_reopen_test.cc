// The open library after the generator ran: opened again when its file changed behind
// VARNW's back, left alone when it did not.
#include "shell/library_reopen.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "shell/configuration.h"
#include "shell/selection_screen.h"
#include "shell/wheel_list.h"
#include "shell_fixture.h"
#include "ui/keys.h"

using wheellib::FindWheel;
using wheellib::Library;

namespace shell {
namespace {

using testing_support::Bare;
using testing_support::FixtureLibrary;
using testing_support::Id;
using testing_support::LibraryOf;

FixtureLibrary ThreeWheels() {
  return LibraryOf(
      {Bare(Id(6, 0, 10, 20, 3, 6)), Bare(Id(6, 0, 12, 22, 3, 6)), Bare(Id(6, 0, 14, 30, 3, 6))});
}

// The same library after the generator added a 16-number wheel.
FixtureLibrary ThreeWheelsAndANewOne() {
  FixtureLibrary library = ThreeWheels();
  library.wheels.push_back(Bare(Id(6, 0, 16, 33, 3, 6)));
  return library;
}

class LibraryReopen : public shell_testing::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    Write("TEST.WLB", ThreeWheels());
    Libraries().entries.push_back({3, 14, 6, "Test Library", "TEST"});
    Libraries().selected = 1;
    OpenSelectedLibrary();
    StartUpState().show_title = false;
    StartUpState().generator_installed = true;
  }
  // The generator is a script that runs `command` in the library's directory.
  void GeneratorDoes(const std::string& command) {
    dir_.WriteText("ZAZAREZ.EXE", "#!/bin/sh\n" + command + "\n");
    std::filesystem::permissions(dir_ / "ZAZAREZ.EXE", std::filesystem::perms::owner_all);
  }
  bool Shown(size_t key, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (RowAtKey(key, row).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(LibraryReopen, OnlyAChangedFileIsOpenedAgain) {
  EXPECT_FALSE(ReopenLibraryIfChanged());
  EXPECT_EQ(Library().wheel_count, 3);

  Write("TEST.WLB", ThreeWheelsAndANewOne());
  EXPECT_TRUE(ReopenLibraryIfChanged());
  EXPECT_EQ(Library().wheel_count, 4);
  EXPECT_EQ(FindWheel(Id(6, 0, 16, 33, 3, 6)), 4);
  EXPECT_EQ(Libraries().entries[0].wheel_count, 4);
  // Opened again, it is the file as it is now.
  EXPECT_FALSE(ReopenLibraryIfChanged());
}

TEST_F(LibraryReopen, AWheelAddedByTheGeneratorShowsAtOnceOnTheSameBar) {
  SetConfigValue(Config(), ConfigByte::LastListMode, kByNumbersMode);
  Write("NEW.WLB", ThreeWheelsAndANewOne());
  GeneratorDoes("cp NEW.WLB TEST.WLB");
  // A saved wheel not yet written: the win check file is saved before the library is opened
  // again.
  tickets::WheelRecord saved{};
  ASSERT_TRUE(wincheck::AppendSavedWheel(saved));
  script.AddKeys({ui::kDownKey, ui::kF8, ui::kEscKey});
  SelectionScreen();

  EXPECT_TRUE(Shown(1, "10 to 14 NUMBERS  (3 Wheels)"));
  EXPECT_TRUE(Shown(2, "10 to 16 NUMBERS  (4 Wheels)"));
  EXPECT_TRUE(Shown(2, "633 16        33    Win 3 with 6 Right"));
  // The bar stays on the second row, the 12-number wheel.
  EXPECT_EQ(Library().current.identifier, Id(6, 0, 12, 22, 3, 6));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "TEST.CKF"));
}

TEST_F(LibraryReopen, TheTableKeepsItsBarOnTheSameNumbersAndWinType) {
  // Win types 5/6, 4/5 and 3/6 over 10..14 numbers; the bar goes to 3/6 over 12 numbers.
  const std::vector<testing_support::FixtureWheel> wheels = {
      Bare(Id(6, 0, 10, 40, 5, 6)), Bare(Id(6, 0, 12, 30, 4, 5)), Bare(Id(6, 0, 12, 8, 3, 6)),
      Bare(Id(6, 0, 14, 9, 3, 6))};
  Write("TEST.WLB", LibraryOf(wheels));
  ASSERT_TRUE(ReopenLibraryIfChanged());
  // The generator adds a 4/4 wheel over 8 numbers: a new first row and a column before 3/6.
  std::vector<testing_support::FixtureWheel> more = wheels;
  more.push_back(Bare(Id(6, 0, 8, 20, 4, 4)));
  Write("NEW.WLB", LibraryOf(more));
  GeneratorDoes("cp NEW.WLB TEST.WLB");
  script.AddKeys({ui::kDownKey, ui::kDownKey, ui::kLeftKey, ui::kF8, ui::kEscKey});
  SelectionScreen();
  EXPECT_TRUE(Shown(3, "Win 3 with 6 Right, 12 Nrs in 8 Games"));
  EXPECT_TRUE(Shown(4, "Win 3 with 6 Right, 12 Nrs in 8 Games")) << RowAtKey(4, 22);
  EXPECT_TRUE(Shown(4, "   8      -     20      -      -"));
  EXPECT_EQ(Library().current.identifier, Id(6, 0, 12, 8, 3, 6));
}

TEST_F(LibraryReopen, AnUnchangedLibraryKeepsItsList) {
  SetConfigValue(Config(), ConfigByte::LastListMode, kByNumbersMode);
  GeneratorDoes("echo ran > ran");
  tickets::WheelRecord saved{};
  ASSERT_TRUE(wincheck::AppendSavedWheel(saved));
  script.AddKeys({ui::kF8, ui::kEscKey});
  SelectionScreen();
  EXPECT_TRUE(std::filesystem::exists(dir_ / "ran"));
  EXPECT_TRUE(Shown(1, "10 to 14 NUMBERS  (3 Wheels)"));
  // Nothing was saved: a reopen would have saved the win check file first.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "TEST.CKF"));
}

TEST_F(LibraryReopen, ALibraryTheGeneratorDestroyedEndsTheProgram) {
  GeneratorDoes("rm TEST.WLB");
  script.AddKeys({ui::kF8, ui::kEnterKey});
  EXPECT_EQ(ExitCodeOf([] { SelectionScreen(); }), 1);
  EXPECT_TRUE(Shown(1, "Program Cannot Continue."));
}

}  // namespace
}  // namespace shell
