// The generator screen driven by keys as a player would: fill the form, make the wheel, add it
// to a library of the directory.
#include "zazarez/generator_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/script_console.h"
#include "support/library_fixture.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"
#include "wheellib/library.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/wheel_fixtures.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_check.h"
#include "zazarez/generator_form.h"

using wheellib::FindWheel;
using wheellib::FormatWheelId;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::MakeWheelId;
using wheellib::OpenLibrary;
using wheellib::WheelId;
using wheellib::WheelIdAt;

namespace {

using testing_support::Bare;
using testing_support::Id;
using testing_support::LibraryOf;

// The search and the check look for a waiting key only to see whether it is Esc, and take it.
// Scripted keys other than Esc stand for keys typed after them, so only an Esc is ever waiting;
// with EscOnceShown, only once the screen shows that text.
class PlayerConsole : public platform::ScriptConsole {
 public:
  void Type(const std::vector<platform::KeyCode>& keys) {
    typed_.insert(typed_.end(), keys.begin(), keys.end());
    AddKeys(keys);
  }
  void EscOnceShown(const std::string& text) { esc_after_ = text; }
  bool KeyWaiting() override {
    return KeysLeft() > 0 && typed_[KeysRead()] == ui::kEscKey && (esc_after_.empty() || Shown());
  }

 private:
  bool Shown() const {
    for (int row = 1; row <= 25; ++row) {
      if (platform::RowText(LastShown(), row).find(esc_after_) != std::string::npos) return true;
    }
    return false;
  }
  std::vector<platform::KeyCode> typed_;
  std::string esc_after_;
};

class GeneratorScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ResetUiState();
    ui::InitScreen({"CO80"});
  }
  // Each look at the clock finds a hundredth of a second gone; two searches run at once.
  void Run(const std::vector<platform::KeyCode>& keys) {
    script.Type(keys);
    double now = 0;
    zazarez::GeneratorScreen({[&now] { return now += 0.01; }, 2});
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
  std::string RowAtKey(size_t index, int row) {
    return platform::RowText(script.FrameAtKey(index), row);
  }
  bool ShownAtKey(size_t index, const std::string& text) {
    for (int row = 1; row <= 25; ++row) {
      if (RowAtKey(index, row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // The one BIN file here: named as kept on the screen at key `index`, and good as far as
  // `scope` goes.
  void ExpectTheBinFileKept(size_t index, wheels::CheckScope scope) {
    const auto bins = platform::FindFiles("*.BIN");
    ASSERT_EQ(bins.size(), 1u);
    EXPECT_TRUE(ShownAtKey(index, "Kept as " + bins[0].name + "."));
    const auto bin = platform::ReadWholeFile(bins[0].path);
    ASSERT_TRUE(bin);
    EXPECT_TRUE(wheels::CheckBinWheel(*bin, scope).good);
  }
  void WriteLibrary(const std::string& name, int pick_size, const std::string& title) {
    testing_support::FixtureLibrary library =
        LibraryOf({Bare(Id(pick_size, 0, 12, 30, 3, pick_size))}, static_cast<uint8_t>(pick_size));
    library.title = title;
    directory_.Write(name, library);
  }

  PlayerConsole script;
  testing_support::LibraryDirectory directory_;
};

TEST_F(GeneratorScreenTest, ShowsItsFieldsWithTheirDefaults) {
  Run({ui::kEscKey});
  const char* rows[] = {"Pick size:          6", "Numbers:           10", "Win:                3",
                        "Right:              3", "Power numbers:      0", "Seconds:           10",
                        "Games:              0"};
  for (int i = 0; i < 7; ++i) EXPECT_NE(RowAtKey(0, 6 + i).find(rows[i]), std::string::npos) << i;
  EXPECT_TRUE(ShownAtKey(0, "Generator From Wheel"));
  EXPECT_TRUE(ShownAtKey(0, "F10-Make the Wheel"));
}

TEST_F(GeneratorScreenTest, MakesAWinThreeWithThreeRightWheelAndAddsItToTheOneLibrary) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  // 10 games is the fewest possible, so the search ends as soon as it has them.
  Run({ui::kF10, 'Y', ui::kEscKey});
  EXPECT_TRUE(
      ShownAtKey(1, "Made: Win 3 with 3 Right, 10 Nrs in 10 Games   (Best Known: 10 Games)"));
  EXPECT_TRUE(ShownAtKey(1, "Add it to a library (Y/N)?"));
  const WheelId id = Id(6, 0, 10, 10, 3, 3);
  const std::string text = FormatWheelId(id);
  EXPECT_TRUE(ShownAtKey(2, ">>> Adding: " + text + ".BIN     as " + text)) << RowAtKey(2, 19);
  EXPECT_TRUE(ShownAtKey(2, "1 Wheels added to Library for a total of 2"));
  EXPECT_TRUE(ShownAtKey(2, "Kept as " + text + ".BIN."));

  ASSERT_TRUE(OpenLibrary("PICK6")) << LibraryErrorMessage(Library().error);
  EXPECT_EQ(Library().wheel_count, 2);
  EXPECT_EQ(WheelIdAt(FindWheel(id)), id);
  const auto bin = platform::ReadWholeFile(text + ".BIN");
  ASSERT_TRUE(bin);
  EXPECT_TRUE(wheels::CheckBinWheel(*bin).good);
}

// Win 3 with 3 right over 22 numbers: the Steiner system S(3,6,22) of 77 games, made by
// construction at once, where a search alone finds well over a hundred.
TEST_F(GeneratorScreenTest, MakesTheWheelOfAConstructionAtTheBestKnownSize) {
  Run({ui::kDownKey, '2', '2', ui::kF10, 'N', ui::kEscKey});
  EXPECT_TRUE(
      ShownAtKey(4, "Made: Win 3 with 3 Right, 22 Nrs in 77 Games   (Best Known: 77 Games)"))
      << RowAtKey(4, 17);
  EXPECT_TRUE(ShownAtKey(4, "Every Draw Checked: the Guarantee Holds."));
  ExpectTheBinFileKept(5, wheels::CheckScope::kEverything);
}

// Win 3 with 3 right over 10 numbers needs 10 games; a budget of 5 wins 3 for a share of the
// draws, and the wheel goes to the library with the guarantee its games really hold.
TEST_F(GeneratorScreenTest, ABudgetOfGamesShowsItsShareAndKeepsTheGuaranteeThatHolds) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  const std::vector<platform::KeyCode> to_games(6, ui::kDownKey);
  std::vector<platform::KeyCode> keys = to_games;
  keys.insert(keys.end(), {'5', ui::kF10, 'Y', ui::kEscKey});
  Run(keys);
  const auto bins = platform::FindFiles("*.BIN");
  ASSERT_EQ(bins.size(), 1u);
  const auto bytes = platform::ReadWholeFile(bins.front().path);
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(wheels::CheckBinWheel(*bytes).good) << "the guarantee it states holds";
  const auto read = wheels::ReadBinWheel(*bytes);
  ASSERT_TRUE(read.wheel);
  const wheels::Wheel& wheel = read.wheel->wheel;
  EXPECT_EQ(wheel.GameCount(), 5);
  const std::string share = wheels::FormatShare(wheels_test::WinningByHand(wheel, 3, 3), 120);
  EXPECT_TRUE(ShownAtKey(8, zazarez::MadeText(wheel) + "   (Win 3: " + share + " %)"))
      << RowAtKey(8, 17);
  EXPECT_TRUE(ShownAtKey(9, "1 Wheels added to Library for a total of 2"));
  ASSERT_TRUE(OpenLibrary("PICK6"));
  const WheelId id = MakeWheelId(6, 0, 10, 5, wheel.win_size, wheel.right_size);
  EXPECT_EQ(WheelIdAt(FindWheel(id)), id);
}

TEST_F(GeneratorScreenTest, ABudgetThatHoldsNoGuaranteeIsNotKept) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  // One game over 40 numbers: a draw of 6 can miss it entirely.
  Run({ui::kDownKey, '4', '0', ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey,
       '1', ui::kF10, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(10, "The Games Hold No Guarantee (Win 3: ")) << RowAtKey(10, 20);
  EXPECT_TRUE(ShownAtKey(10, "They are Not Kept."));
  EXPECT_TRUE(platform::FindFiles("*.BIN").empty());
  ASSERT_TRUE(OpenLibrary("PICK6"));
  EXPECT_EQ(Library().wheel_count, 1);
}

TEST_F(GeneratorScreenTest, ABudgetThatHoldsOnlyTheWinOfItsPowerNumberIsKeptButNotAdded) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  // One game with a power number over 20: five drawn numbers besides it can miss the game, so
  // only the power number's own win 1 with 1 right is sure. The first Esc stops the search;
  // the check of every draw, which shows no "Best So Far", runs to its end.
  script.EscOnceShown("Best So Far");
  Run({ui::kDownKey, '2', '0', ui::kDownKey, '2', ui::kDownKey, '6', ui::kDownKey, '1',
       ui::kDownKey, ui::kDownKey, '1', ui::kF10, ui::kEscKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(14, "Made: Win 1 with 1 Right, 20 Nrs (1 Power) in 1 Game   (Win 2: "))
      << RowAtKey(14, 17);
  EXPECT_TRUE(ShownAtKey(14, "No Win of 2 is Sure: Not for a Library."));
  const std::string name = FormatWheelId(Id(6, 1, 20, 1, 1, 1)) + ".BIN";
  EXPECT_TRUE(ShownAtKey(14, "Kept as " + name + "."));
  EXPECT_EQ(platform::FindFiles("*.BIN").size(), 1u);
  ASSERT_TRUE(OpenLibrary("PICK6"));
  EXPECT_EQ(Library().wheel_count, 1);
}

TEST_F(GeneratorScreenTest, OffersTheLibrariesOfThePickSizeFirst) {
  WriteLibrary("AFIVE.WLB", 5, "Pick 5 Test Wheels");
  WriteLibrary("BSIX.WLB", 6, "Pick 6 Test Wheels");
  WriteLibrary("CSIX.WLB", 6, "Pick 6 More Wheels");
  Run({ui::kF10, 'Y', '3', ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(2, "Add to Which Library"));
  EXPECT_TRUE(ShownAtKey(2, "1. BSIX.WLB  Pick 6 Test Wheels"));
  EXPECT_TRUE(ShownAtKey(2, "2. CSIX.WLB  Pick 6 More Wheels"));
  EXPECT_TRUE(ShownAtKey(2, "3. AFIVE.WLB  Pick 5 Test Wheels"));
  ASSERT_TRUE(OpenLibrary("AFIVE"));
  EXPECT_EQ(Library().wheel_count, 2);
}

TEST_F(GeneratorScreenTest, EscStopsTheSearchAndNKeepsTheBestWheelSoFarAsABinFileOnly) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  // Down to Numbers, 16 numbers, Enter to Win and Right, 3 and 5, then make it. Esc as soon as
  // the first wheel is shown stops the search; N leaves the library as it is and keeps the
  // wheel as a BIN file only.
  script.EscOnceShown("Best So Far");
  Run({ui::kDownKey, '1', '6', ui::kEnterKey, '3', ui::kEnterKey, '5', ui::kEnterKey, ui::kF10,
       ui::kEscKey, 'N', ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(10, "Made: Win 3 with 5 Right, 16 Nrs in "));
  EXPECT_TRUE(ShownAtKey(10, "Every Draw Checked: the Guarantee Holds."));
  ExpectTheBinFileKept(11, wheels::CheckScope::kEverything);
  ASSERT_TRUE(OpenLibrary("PICK6"));
  EXPECT_EQ(Library().wheel_count, 1);
}

TEST_F(GeneratorScreenTest, EscStopsTheCheckOfEveryDrawAndKeepsNoFileThatWouldFailIt) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  // 16 numbers, win 3 with 5 right, for 1 second: a check long enough to be stopped. Its file
  // would hold no prize counts, and fail its own check: none is written.
  script.EscOnceShown("Checking Every Draw");
  Run({ui::kDownKey, '1', '6', ui::kEnterKey, '3', ui::kEnterKey, '5', ui::kEnterKey, ui::kEnterKey,
       '1', ui::kF10, ui::kEscKey, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(11, "Checking Every Draw ..."));
  EXPECT_TRUE(ShownAtKey(12, "The Check of Every Draw Was Stopped."));
  EXPECT_TRUE(ShownAtKey(12, "The Wheel is Not Kept."));
  EXPECT_FALSE(ShownAtKey(12, "Add it to a library"));
  EXPECT_TRUE(platform::FindFiles("*.BIN").empty());
  ASSERT_TRUE(OpenLibrary("PICK6"));
  EXPECT_EQ(Library().wheel_count, 1);
}

TEST_F(GeneratorScreenTest, AFormThatCannotBeMadeIsToldAndNothingIsSearched) {
  // Right 2 below Win 3.
  Run({ui::kDownKey, ui::kDownKey, ui::kDownKey, '2', ui::kF10, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(5, "Right must be at least Win (3)."));
  EXPECT_FALSE(ShownAtKey(6, "Made:"));
}

TEST_F(GeneratorScreenTest, AReadOnlyLibraryIsNamedAsSuchAndLeftAsItIsAndTheWheelIsKept) {
  WriteLibrary("PICK6.WLB", 6, "Pick 6 Test Wheels");
  const auto before = platform::ReadWholeFile("PICK6.WLB");
  std::filesystem::permissions("PICK6.WLB", std::filesystem::perms::owner_read |
                                                std::filesystem::perms::group_read |
                                                std::filesystem::perms::others_read);
  Run({ui::kF10, 'Y', ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(2, "PICK6.WLB is read-only.")) << RowAtKey(2, 19);
  EXPECT_FALSE(ShownAtKey(2, "Unable to write"));
  EXPECT_EQ(platform::ReadWholeFile("PICK6.WLB"), before);
  EXPECT_TRUE(ShownAtKey(2, "Kept as " + FormatWheelId(Id(6, 0, 10, 10, 3, 3)) + ".BIN."));
}

TEST_F(GeneratorScreenTest, WithNoLibraryHereTheWheelIsKeptAsABinFile) {
  Run({ui::kF10, 'Y', ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(2, "No Wheel Library Here to Add the Wheel to."));
  EXPECT_TRUE(ShownAtKey(3, "Kept as " + FormatWheelId(Id(6, 0, 10, 10, 3, 3)) + ".BIN."));
  EXPECT_EQ(platform::FindFiles("*.BIN").size(), 1u);
}

}  // namespace
