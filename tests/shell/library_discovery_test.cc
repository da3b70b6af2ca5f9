// The libraries found at start: edition titles, order, the choice of the library to use, the
// preset play and the generator.
#include "shell/library_discovery.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/configuration.h"
#include "shell_fixture.h"
#include "support/temp_dir.h"
#include "wincheck/winning_numbers.h"

namespace shell {
namespace {

using shell_testing::LibraryOfSize;
using shell_testing::ShellTest;

// A title of "Wheels" is replaced by an edition name chosen by pick size and, for picks 5 and 6,
// by wheel count: 401 gives one name and 400 the other. Pick 7 has no edition and keeps "Wheels".
// Any other title is kept as it is, whatever the size.
TEST(EditionTitle, ReplacesTitlesWithoutPickByTheEditionOfThePickSize) {
  struct Case {
    int pick_size;
    int wheels;
    std::string title;
    std::string listed;
  } cases[] = {
      {5, 401, "Wheels", "Pick 5 - Spindra Five"}, {5, 400, "Wheels", "Pick 5 - Calverin Five"},
      {6, 401, "Wheels", "Pick 6 - Spindra Six"},  {6, 400, "Wheels", "Pick 6 - Calverin"},
      {4, 12, "Wheels", "Pick 4 - Spindra Four"},  {7, 900, "Wheels", "Wheels"},
      {6, 900, "My Pick 6 Set", "My Pick 6 Set"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EditionTitle(c.pick_size, c.wheels, c.title), c.listed)
        << c.pick_size << " " << c.wheels;
  }
}

// sort_byte is 20 minus the pick size, so pick 4 gets 16, pick 5 gets 15 and pick 6 gets 14. The
// title and the base name are both the given name.
LibraryEntry Entry(const std::string& name, int pick_size, int wheels) {
  return {.wheel_count = wheels,
          .sort_byte = static_cast<uint8_t>(20 - pick_size),
          .pick_size = pick_size,
          .title = name,
          .base_name = name};
}

TEST(ChooseLibrary, TakesTheRememberedLibraryElseTheLastOfThePickSize) {
  std::vector<LibraryEntry> table = {Entry("LIBB", 6, 300), Entry("SIX", 6, 20),
                                     Entry("FIVE", 5, 50), Entry("LIBA", 6, 500),
                                     Entry("FOUR", 4, 10)};
  // Sorting puts pick 4 first, then pick 5, then the three pick-6 entries. The test builds them
  // out of order so the sort is what places them.
  SortLibraryTable(table);
  std::vector<std::string> order;
  for (const LibraryEntry& entry : table) order.push_back(entry.base_name);
  EXPECT_EQ(order, (std::vector<std::string>{"FOUR", "FIVE", "LIBA", "LIBB", "SIX"}));

  // A remembered name that is in the table is chosen even when the wanted size is 7, and its case
  // is ignored. An empty or unknown name falls back to the last entry of the wanted size, as SIX
  // for 6. Sizes with no entries give SIX for 7 and FOUR for 9.
  struct Case {
    int wanted;
    std::string remembered;
    std::string chosen;
  } cases[] = {
      {6, "", "SIX"}, {6, "LIBA", "LIBA"}, {6, "liba", "LIBA"}, {6, "GONE", "SIX"},
      {7, "", "SIX"}, {7, "LIBB", "LIBB"}, {5, "", "FIVE"},     {9, "", "FOUR"},
  };
  for (const Case& c : cases) {
    // ChooseLibrary returns a 1-based index, hence the minus one.
    EXPECT_EQ(table[ChooseLibrary(table, c.wanted, c.remembered) - 1].base_name, c.chosen)
        << c.wanted << " " << c.remembered;
  }
}

class Discovery : public ShellTest {};

TEST_F(Discovery, TwoPickSixLibrariesWithAndWithoutARememberedName) {
  Write("LIBA.WLB", LibraryOfSize(500));
  Write("LIBB.WLB", LibraryOfSize(300));
  // Both files are pick 6. Their titles differ only because 500 wheels and 300 wheels fall on
  // either side of the edition split.
  DiscoverLibraries({});
  ASSERT_EQ(Libraries().entries.size(), 2u);
  EXPECT_EQ(Libraries().entries[0].base_name, "LIBA");
  EXPECT_EQ(Libraries().entries[0].title, "Pick 6 - Spindra Six");
  EXPECT_EQ(Libraries().entries[1].title, "Pick 6 - Calverin");
  // With no remembered name, the last pick-6 entry, LIBB, is selected.
  EXPECT_EQ(Libraries().selected, 2);

  // Storing LIBA as the pick-6 name in the configuration makes the next discovery select it over
  // the last entry.
  SetLibraryName(Config(), 6, "LIBA");
  DiscoverLibraries({});
  EXPECT_EQ(Libraries().selected, 1);

  DiscoverLibraries({"7"});  // only pick-6 libraries: one of them
  EXPECT_EQ(Libraries().entries[Libraries().selected - 1].pick_size, 6);
}

TEST_F(Discovery, ClearsTheTypedWinningNumbers) {
  Write("LIBA.WLB", LibraryOfSize(5));
  wincheck::DrawingBytes& numbers = wincheck::WinningNumbers();
  // The numbers are filled with 9 so that the reset is visible.
  std::fill(numbers.begin(), numbers.end(), 9);
  DiscoverLibraries({});
  wincheck::DrawingBytes cleared;
  // After discovery the first three bytes are zero and every other byte is 255.
  cleared.fill(255);
  cleared[0] = cleared[1] = cleared[2] = 0;
  EXPECT_EQ(numbers, cleared);
}

TEST_F(Discovery, SkipsFilesThatFailTheCheckAndKeepsAtMostTen) {
  // A file that fails the library check is placed among eleven valid ones, LA to LK, holding 1 to
  // 11 wheels.
  dir_.WriteText("BROKEN.WLB", "not a library");
  for (int i = 0; i < 11; ++i)
    Write(std::string("L") + static_cast<char>('A' + i) + ".wlb", LibraryOfSize(i + 1));
  DiscoverLibraries({});
  // LK, the eleventh by name, is the one left out. That is why the leading entry has 10 wheels and
  // not 11.
  ASSERT_EQ(Libraries().entries.size(), kMaxLibraries);
  for (const LibraryEntry& entry : Libraries().entries) EXPECT_NE(entry.base_name, "BROKEN");
  EXPECT_EQ(Libraries().entries[0].base_name, "LJ");  // the most wheels of the first ten by name
  EXPECT_EQ(Libraries().entries[0].wheel_count, 10);
}

TEST_F(Discovery, PresetPlayChoosesItsPickSizeAndHidesTheTitle) {
  Write("SIX.WLB", LibraryOfSize(5));
  Write("FIVE.WLB", LibraryOfSize(5, 5));
  // An empty file under the generator's name is enough for it to count as installed.
  dir_.WriteText("zazarez.exe", "");
  std::vector<uint8_t> preset(kPresetSize);
  // The preset's pick size is read from byte 10, here 5.
  preset[10] = 5;
  dir_.Write("play.pre", preset);
  // This file is one byte short of kPresetSize, so it is refused. The title stays on and the
  // default pick-6 library is chosen.
  dir_.Write("short.pre", std::vector<uint8_t>(kPresetSize - 1, 6));

  DiscoverLibraries({"/Fshort.pre"});
  EXPECT_FALSE(StartUpState().preset_loaded);
  EXPECT_TRUE(StartUpState().show_title);
  EXPECT_TRUE(StartUpState().generator_installed);
  EXPECT_EQ(Libraries().entries[Libraries().selected - 1].base_name, "SIX");

  ResetStartUp();
  // The option letter is taken in lower case as well as in upper case.
  DiscoverLibraries({"/fplay.pre"});
  EXPECT_TRUE(StartUpState().preset_loaded);
  EXPECT_FALSE(StartUpState().show_title);
  // Once a preset is loaded, generator_installed is false even though the generator file exists.
  EXPECT_FALSE(StartUpState().generator_installed);
  EXPECT_EQ(StartUpState().preset.pick_size(), 5);
  EXPECT_EQ(Libraries().entries[Libraries().selected - 1].base_name, "FIVE");
}

// A preset plays only numbers the numbers entry screen takes: one that holds others is told
// by its name and the play goes on without it.
TEST_F(Discovery, PresetWithNumbersOutsideTheGameIsRefusedByName) {
  Write("SIX.WLB", LibraryOfSize(5));
  struct Case {
    std::vector<uint8_t> numbers;  // count, then the numbers
    std::string told;              // empty: the preset is played
  } cases[] = {
      {{6, 0, 1, 7, 49, 50, 99}, ""},
      {{6, 7, 50, 99, 100, 200, 255}, "It Holds the Number 100, Outside 0-99."},
      {{6, 0, 1, 1, 7, 49, 50}, "It Holds the Number 1 Twice."},
      {{100}, "It Holds 100 Numbers; At Most 99 Fit."},
  };
  for (const Case& c : cases) {
    ResetStartUp();
    // The preset is filled with 255, byte 0 is zeroed and byte 10 is set to pick size 6. The
    // case's count and numbers then go in from byte 11.
    std::vector<uint8_t> preset(kPresetSize, 255);
    preset[0] = 0;
    preset[10] = 6;
    std::copy(c.numbers.begin(), c.numbers.end(), preset.begin() + 11);
    dir_.Write("PLAY.PRE", preset);
    // Enter closes the refusal box. In the accepted case it is never read.
    script.AddKeys({13});
    DiscoverLibraries({"/Fplay.pre"});
    EXPECT_EQ(StartUpState().preset_loaded, c.told.empty()) << c.told;
    if (!c.told.empty()) {
      std::string shown;
      // The whole screen at the last key read, the one that closed the box, is searched row by
      // row.
      for (int row = 1; row <= 25; ++row) shown += RowAtKey(script.KeysRead() - 1, row) + "\n";
      EXPECT_THAT(shown, testing::HasSubstr("Preset File PLAY.PRE Cannot be Used.")) << c.told;
      EXPECT_THAT(shown, testing::HasSubstr(c.told));
    }
  }
}

TEST_F(Discovery, NoLibraryEndsWithExitCode1) {
  script.AddKeys({13});
  // With no library at all, discovery tells the player and ends the program with code 1 once Enter
  // is read.
  EXPECT_EQ(ExitCodeOf([] { DiscoverLibraries({}); }), 1);
  EXPECT_THAT(RowAtKey(0, 21), testing::HasSubstr("  Wheel Library Files are Missing.  "));
}

// Where the sample libraries are, as the line after the restored terminal tells it: beside the
// program in a build, in PREFIX/share/wheeling-suite beside PREFIX/bin in an installation.
TEST(MissingLibrariesAdvice, PointsToTheSampleLibraries) {
  // The directories stand for a build, an installation's bin and share, and a bin with no samples
  // near it.
  testing_support::TempDir dir;
  for (const char* folder : {"build/bin", "usr/bin", "usr/share/wheeling-suite", "elsewhere/bin"}) {
    std::filesystem::create_directories(dir.path() / folder);
  }
  dir.Write("build/bin/PICK6.WLB", {1});
  // A lower-case library name in share still counts as a sample library.
  dir.Write("usr/share/wheeling-suite/pick5.wlb", {1});
  const std::string none = "varnw: there is no wheel library (*.WLB) in this directory.";
  struct Case {
    std::string own_directory;
    std::string advice;
  } cases[] = {
      {dir / "build/bin/",
       none + " The sample libraries are in " + (dir / "build/bin/") +
           ": copy them here, or run \"make demo\" in the source tree to try them."},
      {dir / "usr/bin/",
       none + " The sample libraries are in " + (dir / "usr/share/wheeling-suite/") +
           "; \"varnw-demo\" sets up a directory with them and starts varnw in it."},
      {dir / "elsewhere/bin/", none},
      {"", none},
  };
  // A build directory with a library in it gets the copy advice. An installation's bin gets the
  // share path. Elsewhere and an empty directory get only the first sentence.
  for (const auto& c : cases) EXPECT_EQ(MissingLibrariesAdvice(c.own_directory), c.advice);
}

}  // namespace
}  // namespace shell
