#include "shell/selection_screen.h"

#include <string>
#include <utility>
#include <vector>

#include "play/play_state.h"
#include "shell/configuration.h"
#include "shell/startup.h"
#include "support/library_fixture.h"
#include "ui/help.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "wincheck/win_check_file.h"

namespace {

using testing_support::Bare;
using testing_support::FixtureLibrary;
using testing_support::Id;
using testing_support::LibraryOf;

constexpr size_t kLastPickSize = 34;

// Group 1 (no power numbers): win types 5/6, 4/5 and 3/6 over 10..30 numbers, a table.
// Group 2 (one power number): win types 4/6 and 3/6, a list.
FixtureLibrary TwoGroupLibrary() {
  return LibraryOf({Bare(Id(6, 0, 10, 40, 5, 6)), Bare(Id(6, 0, 30, 500, 5, 6)),
                    Bare(Id(6, 0, 12, 30, 4, 5)), Bare(Id(6, 0, 10, 8, 3, 6)),
                    Bare(Id(6, 1, 12, 20, 4, 6)), Bare(Id(6, 1, 14, 25, 3, 6))});
}

// Pick-6 wheels and one pick-7 group, so the pick-6 group has pick-7 power variants.
FixtureLibrary PowerVariantLibrary() {
  return LibraryOf(
      {Bare(Id(6, 0, 10, 20, 3, 6)), Bare(Id(6, 0, 14, 30, 3, 6)), Bare(Id(7, 0, 12, 36, 7, 7))});
}

FixtureLibrary NumbersLibrary() {
  return LibraryOf(
      {Bare(Id(6, 0, 10, 20, 3, 6)), Bare(Id(6, 0, 12, 22, 3, 6)), Bare(Id(6, 0, 14, 30, 3, 6))});
}

// As NumbersLibrary, with the 12-number wheel stored so that it can be played: two games.
FixtureLibrary StoredNumbersLibrary() {
  return LibraryOf({Bare(Id(6, 0, 10, 20, 3, 6)),
                    testing_support::StoredWheel(Id(6, 0, 12, 2, 3, 6), 1,
                                                 {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}}),
                    Bare(Id(6, 0, 14, 30, 3, 6))});
}

FixtureLibrary OneWheelLibrary(int pick, const std::string& title) {
  FixtureLibrary library = LibraryOf({Bare(Id(pick, 0, 10, 20, pick - 2, pick))}, pick);
  library.title = title;
  return library;
}

// A help file whose one entry (area 999) answers no area the screens ask for, so that the
// message names the area asked for.
std::vector<uint8_t> HelpForAnotherArea() {
  return {0x1A, 'V',  'A', 'R', 'N', 6, 0, 2, 0, 1, 0,  // magic, A = 6, B = 2, one entry
          0xE7, 0x03, 1,   0,   1,   1,                 // area 999, first line 1, 1 line
          1,    'T'};
}

class SelectionScreenTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetShell();
    shell::StartUpState().show_title = false;
  }
  void TearDown() override {
    ResetShell();
    UiTest::TearDown();
  }

  static void ResetShell() {
    shell::ResetStartUp();
    wincheck::ResetWinCheckFile();
    play::ResetPlay();
  }

  // Writes each library as <name>.WLB, lists them in this order and opens the first.
  void UseLibraries(const std::vector<std::pair<std::string, FixtureLibrary>>& libraries) {
    for (const auto& [name, library] : libraries) {
      directory_.Write(name + ".WLB", library);
      shell::Libraries().entries.push_back({0, 0, library.pick_size, library.title, name});
    }
    shell::Libraries().selected = 1;
    shell::OpenSelectedLibrary();
  }
  void UseLibrary(const FixtureLibrary& library) { UseLibraries({{"TEST", library}}); }

  void Run(const std::vector<platform::KeyCode>& keys) {
    script.AddKeys(keys);
    shell::SelectionScreen();
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
  void StartInMode(int mode) {
    shell::SetConfigValue(shell::Config(), shell::ConfigByte::LastListMode,
                          static_cast<uint8_t>(mode));
  }

  // `text` stands on screen row `row` where WriteCentredAbs puts it.
  void ExpectCentred(size_t key, int row, const std::string& text) {
    const int cells = static_cast<int>(text.size());
    EXPECT_EQ(RowAtKey(key, row, (81 - cells) / 2, cells), text)
        << "row " << row << " at key " << key;
  }
  static std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of(' '));
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  testing_support::LibraryDirectory directory_;
};

TEST_F(SelectionScreenTest, ThreeWinTypesShowATableAndTwoAList) {
  UseLibrary(TwoGroupLibrary());
  Run({'+', '-', ui::kEscKey});
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const uint8_t box = ui::Colour(ui::kBoxColour);

  // The table of group 1, bar on 10 numbers and win type 5/6.
  ExpectCentred(0, 4, " Pick 6 NO Power Number Wheels ");
  EXPECT_EQ(CharAtKey(0, 1, 4), 0xC9);
  EXPECT_EQ(CharAtKey(0, 80, 23), 0xBC);
  EXPECT_EQ(RowAtKey(0, 4, 77, 3), "[↓]");  // 21 rows, 15 on the page
  EXPECT_EQ(RowAtKey(0, 5, 2, 25), "        651    641    633");
  EXPECT_EQ(RowAtKey(0, 6, 2, 25), "  ##    5/6    4/5    3/6");
  EXPECT_EQ(RowAtKey(0, 7, 2, 25), "  10     40      -      8");
  EXPECT_EQ(RowAtKey(0, 9, 2, 25), "  12      -     30      -");
  EXPECT_EQ(RowAtKey(0, 21, 2, 25), "  24      -      -      -");  // the 15th row
  EXPECT_EQ(AttrAtKey(0, 6, 7), highlight);
  EXPECT_EQ(AttrAtKey(0, 12, 7), highlight);
  EXPECT_EQ(AttrAtKey(0, 13, 7), box);
  EXPECT_EQ(Trimmed(RowAtKey(0, 22, 2, 78)), "65110 Win 5 with 6 Right, 10 Nrs in 40 Games");
  EXPECT_EQ(AttrAtKey(0, 79, 22), highlight);
  EXPECT_EQ(Trimmed(RowAtKey(0, 24)),
            "Highlight GAMES, press ENTER to make. (+*- for Power #s/Other Pick Sizes)");
  EXPECT_EQ(RowAtKey(0, 25),
            "F1-Help F3-AltMenu F9-WinInfo F10-WinCheck" + std::string(30, ' ') + "ESC-Quit");

  // + shows group 2 as a list.
  ExpectCentred(1, 4, " Pick 6 ONE Power Number Wheels ");
  EXPECT_EQ(CharAtKey(1, 1, 4), ' ');
  EXPECT_EQ(CharAtKey(1, 19, 4), 0xC9);
  EXPECT_EQ(CharAtKey(1, 61, 23), 0xBC);
  EXPECT_EQ(RowAtKey(1, 4, 58, 3), "[■]");
  EXPECT_EQ(RowAtKey(1, 5, 20, 41), "  ID NRS PWR  GAMES   WIN GUARANTEE      ");
  EXPECT_EQ(RowAtKey(1, 6, 20, 41), "  642 12  1     20    Win 4 with 6 Right ");
  EXPECT_EQ(RowAtKey(1, 7, 20, 41), "  633 14  1     25    Win 3 with 6 Right ");
  EXPECT_EQ(RowAtKey(1, 8, 20, 41), std::string(41, ' '));
  EXPECT_EQ(AttrAtKey(1, 20, 6), highlight);
  EXPECT_EQ(AttrAtKey(1, 60, 6), highlight);
  EXPECT_EQ(AttrAtKey(1, 20, 7), box);
  EXPECT_EQ(Trimmed(RowAtKey(1, 24)), "Highlight GAMES, press ENTER to make.");

  // - goes back to the table.
  ExpectCentred(2, 4, " Pick 6 NO Power Number Wheels ");
  EXPECT_EQ(RowAtKey(2, 7, 2, 25), "  10     40      -      8");
}

TEST_F(SelectionScreenTest, TableBarCrossesWinTypesAndF9ShowsItsWheel) {
  UseLibrary(TwoGroupLibrary());
  Run({ui::kRightKey, ui::kF9, ui::kLeftKey, ui::kLeftKey, ui::kF9, ui::kEscKey, ui::kPgDnKey,
       ui::kEscKey});
  const std::string done = "Press ENTER or ESC when Done Viewing.";
  // Right: no wheel of 10 numbers for 4/5, so F9 shows nothing.
  EXPECT_EQ(Trimmed(RowAtKey(1, 22, 2, 78)), "** No 10-Number 4/5 Wheels Available");
  EXPECT_FALSE(ShownAtKey(2, done));
  // Left twice wraps to the last column, and F9 shows the prize table of its wheel.
  EXPECT_EQ(Trimmed(RowAtKey(4, 22, 2, 78)), "63310 Win 3 with 6 Right, 10 Nrs in 8 Games");
  EXPECT_EQ(Trimmed(RowAtKey(5, 12, 6, 70)), "63310 Win 3 with 6 Right, 10 Nrs in 8 Games");
  EXPECT_TRUE(ShownAtKey(5, done));
  EXPECT_FALSE(ShownAtKey(6, done));
  // PgDn: the page from the 16th row on, with nothing below it.
  EXPECT_EQ(RowAtKey(7, 4, 77, 3), "[↑]");
  EXPECT_EQ(RowAtKey(7, 7, 2, 25), "  25      -      -      -");
  EXPECT_EQ(RowAtKey(7, 12, 2, 25), "  30    500      -      -");
  EXPECT_EQ(RowAtKey(7, 13, 2, 78), std::string(78, ' '));
  EXPECT_EQ(Trimmed(RowAtKey(7, 22, 2, 78)), "** No 25-Number 3/6 Wheels Available");
}

TEST_F(SelectionScreenTest, PlusInNumbersModeReachesThePick7PowerVariantsAndMinusReturns) {
  UseLibrary(PowerVariantLibrary());
  StartInMode(1);
  Run({'+', '-', '+', ui::kEscKey});

  ExpectCentred(0, 4, " Pick 6 Wheels by NUMBERS USED ");
  ExpectCentred(0, 23, " 10 to 14 NUMBERS  (2 Wheels) ");
  EXPECT_EQ(RowAtKey(0, 25, 1, 51), "F1-Help F2-Range F3-AltMenu F9-WinInfo F10-WinCheck");

  // Pick 7: the full range of the variants, with the stored pick-7 wheel among them.
  ExpectCentred(1, 4, " Pick 7 Wheels by NUMBERS USED ");
  ExpectCentred(1, 23, " 11 to 15 NUMBERS  (3 Wheels) ");
  EXPECT_EQ(RowAtKey(1, 6, 20, 40), "  743 11  1     20    Win 4 with 7 Right");
  EXPECT_EQ(RowAtKey(1, 7, 20, 40), "  770 12        36    Win 7 with 7 Right");
  EXPECT_EQ(RowAtKey(1, 8, 20, 40), "  743 15  1     30    Win 4 with 7 Right");

  ExpectCentred(2, 4, " Pick 6 Wheels by NUMBERS USED ");
  ExpectCentred(2, 23, " 10 to 14 NUMBERS  (2 Wheels) ");
  EXPECT_EQ(RowAtKey(2, 6, 20, 40), "  633 10        20    Win 3 with 6 Right");

  // Leaving keeps the list mode and the pick size shown.
  EXPECT_EQ(shell::ConfigValue(shell::Config(), shell::ConfigByte::LastListMode), 1);
  EXPECT_EQ(shell::Config().bytes[kLastPickSize], 7);
}

TEST_F(SelectionScreenTest, RangeDialogKeepsTheRangeWhenLowEndsAboveHigh) {
  UseLibrary(NumbersLibrary());
  StartInMode(1);
  Run({ui::kF2, '1', '4', ui::kEnterKey, '1', '2', ui::kEnterKey,  // low 14, high 12
       ui::kF2, '1', '0', ui::kEnterKey, '1', '0', ui::kEnterKey,  // 10 to 10
       ui::kEscKey});

  EXPECT_EQ(Trimmed(RowAtKey(1, 18, 21, 39)), "Set NUMBERS USED Range");
  // The low value is in its 4-digit field at column 12, the high one right-aligned in 5.
  EXPECT_EQ(RowAtKey(1, 20, 25, 29), "Low:   10    (Min 10 Numbers)");
  EXPECT_EQ(RowAtKey(1, 22, 24, 30), "High:     14  (Max 14 Numbers)");
  EXPECT_EQ(RowAtKey(1, 25, 1, 7), "F1-Help");

  ExpectCentred(7, 23, " 10 to 14 NUMBERS  (3 Wheels) ");
  EXPECT_EQ(RowAtKey(7, 8, 20, 40), "  633 14        30    Win 3 with 6 Right");

  ExpectCentred(14, 23, " 10 to 10 NUMBERS  (1 Wheels) ");
  EXPECT_EQ(RowAtKey(14, 6, 20, 40), "  633 10        20    Win 3 with 6 Right");
  EXPECT_EQ(RowAtKey(14, 7, 20, 41), std::string(41, ' '));
}

TEST_F(SelectionScreenTest, GamesRangeReachesWheelsOfFiveDigitGames) {
  UseLibrary(LibraryOf({Bare(Id(6, 0, 10, 20, 3, 6)), Bare(Id(6, 0, 40, 12345, 3, 6))}));
  StartInMode(2);
  Run({ui::kF2, ui::kEnterKey, ui::kEnterKey, ui::kEscKey});
  EXPECT_EQ(RowAtKey(2, 22, 24, 31), "High:  12345  (Max 12345 Games)");
  ExpectCentred(3, 23, " 20 to 12345 GAMES  (2 Wheels) ");
}

TEST_F(SelectionScreenTest, StartsInTheListModeLeftLastTime) {
  UseLibrary(NumbersLibrary());
  struct Case {
    uint8_t stored;
    std::string title;
  } cases[] = {
      {0, " Pick 6 Wheels "},
      {2, " Pick 6 Wheels by GAMES REQUIRED "},
      {3, " Pick 6 Wheels "},  // mode 3 belongs to a preset play
      {200, " Pick 6 Wheels "},
  };
  for (const auto& c : cases) {
    StartInMode(c.stored);
    const size_t key = script.KeysRead();
    Run({ui::kEscKey});
    ExpectCentred(key, 4, c.title);
  }
}

TEST_F(SelectionScreenTest, F1ShowsTheHelpOfTheScreenInForce) {
  ui::LoadHelpBytes(HelpForAnotherArea());
  UseLibrary(NumbersLibrary());
  StartInMode(1);
  Run({ui::kF1, ui::kEnterKey,                        // the list
       ui::kF2, ui::kF1, ui::kEnterKey, ui::kEscKey,  // the range dialog
       ui::kF9, ui::kF1, ui::kEnterKey, ui::kEscKey,  // the prize table
       ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(1, "No Help is Available for area 226."));
  EXPECT_TRUE(ShownAtKey(4, "No Help is Available for area 201."));
  EXPECT_TRUE(ShownAtKey(8, "No Help is Available for area 175."));
}

TEST_F(SelectionScreenTest, EscAsksFirstOnlyWhenTheTitleScreenWasShown) {
  UseLibrary(NumbersLibrary());
  // Without the title screen (/NS) the one Esc ends the screen: a question would want a key
  // the script does not have.
  Run({ui::kEscKey});

  shell::StartUpState().show_title = true;
  Run({ui::kEscKey, 'N', ui::kEscKey, 'Y'});
  EXPECT_TRUE(ShownAtKey(2, "Exit Program (Y/N)?"));
  EXPECT_FALSE(ShownAtKey(3, "Exit Program (Y/N)?"));  // N went back to the list
  EXPECT_TRUE(ShownAtKey(4, "Exit Program (Y/N)?"));
}

TEST_F(SelectionScreenTest, F7SwitchesBetweenTwoLibrariesWithoutAMenu) {
  UseLibraries({{"LIBA", OneWheelLibrary(6, "Alpha")}, {"LIBB", OneWheelLibrary(5, "Beta")}});
  Run({ui::kF7, ui::kF7, ui::kEscKey});
  EXPECT_NE(RowAtKey(0, 25).find("F7-MoreWheels"), std::string::npos);
  ExpectCentred(1, 4, " Pick 5 Wheels ");
  EXPECT_EQ(RowAtKey(1, 6, 20, 40), "  532 10        20    Win 3 with 5 Right");
  ExpectCentred(2, 4, " Pick 6 Wheels ");
  // Each switch draws the header again with the title of the library now open.
  ExpectCentred(1, 2, "Beta");
  ExpectCentred(2, 2, "Alpha");
}

TEST_F(SelectionScreenTest, F7WithThreeLibrariesOffersThemInAMenu) {
  UseLibraries({{"LIBA", OneWheelLibrary(6, "Alpha")},
                {"LIBB", OneWheelLibrary(5, "Beta")},
                {"LIBC", OneWheelLibrary(4, "Gamma")}});
  Run({ui::kF7, '3', ui::kF7, ui::kEscKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(1, "Wheels Available"));
  EXPECT_TRUE(ShownAtKey(1, "2. Beta"));
  ExpectCentred(2, 4, " Pick 4 Wheels ");
  // Esc in the menu keeps the library.
  ExpectCentred(4, 4, " Pick 4 Wheels ");
  EXPECT_EQ(shell::Libraries().selected, 3);
}

TEST_F(SelectionScreenTest, F8RunsTheGeneratorOnlyWhenItIsInstalled) {
  UseLibrary(NumbersLibrary());
  Run({ui::kF8, ui::kEscKey});
  EXPECT_FALSE(ShownAtKey(1, "Generator From Wheel Program"));

  // Installed at start, but gone from the directory since: the start fails and says so.
  shell::StartUpState().generator_installed = true;
  Run({ui::kF8, ui::kEnterKey, ui::kEscKey});
  EXPECT_NE(RowAtKey(2, 25).find("F3-AltMenu F8-Generator F9-WinInfo"), std::string::npos);
  EXPECT_TRUE(ShownAtKey(3, "Generator From Wheel Program NOT Installed"));
}

TEST_F(SelectionScreenTest, F10SaysWhenNoWheelHasBeenSavedAndOtherwiseListsThem) {
  UseLibrary(NumbersLibrary());
  Run({ui::kF10, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(1, "No Wheels have been saved for Win Checking."));
  EXPECT_EQ(Beeps(), 0);

  tickets::WheelRecord saved{};
  saved.set_identifier(Id(6, 0, 12, 22, 3, 6));
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(wincheck::AppendSavedWheel(saved));
  const size_t key = script.KeysRead();
  Run({ui::kF10, ui::kEscKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(key + 1, " WHEELS SAVED FOR WIN CHECK "));
  EXPECT_TRUE(ShownAtKey(key + 1, " SAVED WHEELS:    3 "));
  // The list is back as it was.
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowAtKey(key + 2, row), RowAtKey(key, row));
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(SelectionScreenTest, EnterPlaysTheWheelUnderTheBar) {
  UseLibrary(StoredNumbersLibrary());
  StartInMode(1);
  Run({ui::kDownKey, ui::kEnterKey, ui::kF6, '2', ui::kEscKey, ui::kF10, ui::kEscKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(2, " Enter Your Best 12 Numbers "));
  EXPECT_TRUE(ShownAtKey(6, "63312 Win 3 with 6 Right, 12 Nrs in 2 Games"));
  EXPECT_TRUE(ShownAtKey(6, "01-02-03-04-05-06 ( 21)"));
  EXPECT_TRUE(ShownAtKey(6, "07-08-09-10-11-12 ( 57)"));
  EXPECT_EQ(wincheck::CurrentWheelRecord().identifier(), Id(6, 0, 12, 2, 3, 6));
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(RowAtKey(7, row), RowAtKey(1, row));
}

TEST_F(SelectionScreenTest, F3ChangesTheWayOfListing) {
  UseLibrary(NumbersLibrary());
  Run({ui::kF3, '3', ui::kF3, ui::kEscKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(1, "Choose Wheels"));
  ExpectCentred(2, 4, " Pick 6 Wheels by GAMES REQUIRED ");
  ExpectCentred(2, 23, " 20 to 30 GAMES  (3 Wheels) ");
  EXPECT_EQ(RowAtKey(2, 6, 20, 40), "  633 10        20    Win 3 with 6 Right");
  // Esc in the menu keeps mode 2.
  EXPECT_EQ(shell::ConfigValue(shell::Config(), shell::ConfigByte::LastListMode), 2);
}

// A preset play of pick 6 with history file LOTTO and the numbers 51, 52, ... on the positions.
shell::PresetRecord& LoadPreset(uint8_t number_count) {
  shell::StartUpState().preset_loaded = true;
  shell::PresetRecord& preset = shell::StartUpState().preset;
  preset.bytes[0] = 5;
  std::copy_n("LOTTO", 5, preset.bytes.begin() + 1);
  preset.bytes[10] = 6;
  preset.bytes[11] = number_count;
  for (int p = 1; p <= number_count; ++p) preset.bytes[11 + p] = static_cast<uint8_t>(50 + p);
  return preset;
}

TEST_F(SelectionScreenTest, PresetPlayWithOneWheelPlaysItAtOnceAndEnds) {
  UseLibrary(StoredNumbersLibrary());
  shell::PresetRecord& preset = LoadPreset(12);
  struct Case {
    uint8_t numbers;
    std::vector<platform::KeyCode> keys;
  } cases[] = {
      {11, {ui::kEnterKey}},  // none: the message, then the end
      {12, {ui::kEscKey}},    // one: its wheel screen, then the end
  };
  for (const auto& c : cases) {
    preset.bytes[11] = c.numbers;
    script.AddKeys(c.keys);
    shell::SelectionScreen();
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
  EXPECT_TRUE(ShownAtKey(0, "Sorry... No Pick 6 11-Number Wheels Are Available"));
  // No numbers entry: the preset's numbers are on the wheel screen at once.
  EXPECT_EQ(RowAtKey(1, 5, 3, 36), "51 52 53 54 55 56 57 58 59 60 61 62 ");
  EXPECT_TRUE(ShownAtKey(1, "51-52-53-54-55-56 (321)"));
  EXPECT_EQ(shell::HistoryFileName(shell::Config(), 6), "LOTTO");
  EXPECT_EQ(Beeps(), 0);
  // A preset play leaves the list mode alone.
  EXPECT_EQ(shell::ConfigValue(shell::Config(), shell::ConfigByte::LastListMode), 0);
  EXPECT_EQ(shell::Config().bytes[kLastPickSize], 0);
}

TEST_F(SelectionScreenTest, PresetPlayWithSeveralWheelsPlaysTheChosenOneWithThePresetNumbers) {
  // Two 12-number wheels: the list stays, and the wheel chosen shows the preset's numbers at
  // once, with no numbers entry.
  UseLibrary(
      LibraryOf({testing_support::StoredWheel(Id(6, 0, 12, 1, 3, 6), 1, {{1, 2, 3, 4, 5, 6}}),
                 testing_support::StoredWheel(Id(6, 0, 12, 2, 3, 6), 1,
                                              {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}})}));
  LoadPreset(12);
  Run({ui::kDownKey, ui::kEnterKey, ui::kEscKey, ui::kEscKey});
  ExpectCentred(0, 4, " Pick 6 12-Number Wheels ");
  EXPECT_TRUE(ShownAtKey(2, "63312 Win 3 with 6 Right, 12 Nrs in 2 Games"));
  EXPECT_EQ(RowAtKey(2, 5, 3, 36), "51 52 53 54 55 56 57 58 59 60 61 62 ");
  EXPECT_TRUE(ShownAtKey(2, "57-58-59-60-61-62 (357)"));
  EXPECT_FALSE(ShownAtKey(2, "Numbers Entered"));
  EXPECT_EQ(shell::HistoryFileName(shell::Config(), 6), "LOTTO");
  EXPECT_EQ(wincheck::CurrentWheelRecord().number_count(), 12);
}

}  // namespace
