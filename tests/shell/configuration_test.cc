// VARNW.DEF byte for byte: the defaults, the upgrade of an older file, the display mode rules,
// PRN= on the command line, the draw history program's settings, reading and writing.
#include "shell/configuration.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history_files/history_format.h"
#include "history_files/history_name.h"
#include "shell/command_line.h"
#include "shell_fixture.h"
#include "support/file_fault_sweep.h"
#include "ui/console_writer.h"
#include "ui/keys.h"

namespace shell {
namespace {

using Bytes = std::vector<uint8_t>;
using shell_testing::ShellTest;

// A vector of the record's bytes, so that EXPECT_EQ compares and prints the whole record at once.
Bytes ConfigBytes(const ConfigRecord& config) {
  return Bytes(config.bytes.begin(), config.bytes.end());
}

// A file of an initialised configuration with a byte in every field.
Bytes InitialisedFile() {
  Bytes file(kConfigSize);
  // Byte i holds i*3+1 modulo 256 (byte 35 holds 106, for example), so a field that is moved,
  // cleared or defaulted shows up as a changed value.
  for (size_t i = 0; i < file.size(); ++i) file[i] = static_cast<uint8_t>(i * 3 + 1);
  file[0] = 3;
  // The print destination is a length byte followed by its characters, here 4 and "LPT2".
  file[10] = 4, file[11] = 'L', file[12] = 'P', file[13] = 'T', file[14] = '2';
  // A 1 in byte 80 marks a file that already has the newer fields; the older-file test clears it
  // to 0 and sees those fields reset.
  file[80] = 1;
  return file;
}

// A history file of a pick-5 game of the numbers 1-42, with no drawings.
Bytes PickFiveHistory() {
  history::HistoryHeader game;
  game.set_pick_size(5);
  game.set_drawn_count(5);
  game.set_range_count(1);
  game.set_range_entry(1, {0, 42});
  // A header this simple is expected to encode, so value() is taken without a check.
  return history::EncodeHistory(game, {}).value();
}

// std::nullopt means no file at all, which is not the same as an empty one; any bytes given are
// passed on as a span into the caller's vector.
ConfigRecord Prepare(std::optional<Bytes> file, ConfigSurroundings surroundings = {},
                     const std::vector<std::string>& parameters = {}) {
  std::optional<std::span<const uint8_t>> bytes;
  if (file) bytes = std::span<const uint8_t>(*file);
  return PrepareConfiguration(bytes, surroundings, parameters);
}

TEST(PrepareConfiguration, WithoutAFileTakesTheScreenAndTheDefaults) {
  Bytes expected(kConfigSize);
  expected[0] = 3;
  // Bytes 2-9 hold the colour scheme; with mode 3 and colour in use, a new record takes the CO80
  // scheme.
  std::copy(ui::kColourSchemeCO80.begin(), ui::kColourSchemeCO80.end(), expected.begin() + 2);
  expected[10] = 3, expected[11] = 'W', expected[12] = 'I', expected[13] = 'N';
  expected[26] = 1, expected[27] = 1;
  expected[30] = 2, expected[33] = 60;  // the printer defaults of a new file
  // The game sizes for picks 4 to 7 sit in bytes 72-75, so GameSize(config, 6) reads 49 from byte
  // 74.
  expected[72] = 99, expected[73] = 39, expected[74] = 49, expected[75] = 35;
  // The minimum prizes for picks 4 to 7 sit in bytes 76-79, so MinimumPrize(config, 7) reads 4.
  expected[76] = 1, expected[77] = 2, expected[78] = 3, expected[79] = 4;
  expected[80] = 1;  // a new file has its new fields' defaults already
  EXPECT_EQ(ConfigBytes(Prepare(std::nullopt, {.current_mode = 3, .colour_in_use = true})),
            expected);
}

TEST(PrepareConfiguration, InitialisedFileIsKeptByteForByte) {
  EXPECT_EQ(ConfigBytes(Prepare(InitialisedFile())), InitialisedFile());
}

// With byte 80 at 0 the file counts as older: the history names are cleared, the game sizes,
// prizes and printer bytes 29-33 take their defaults, and byte 80 is set, while every other byte
// is kept.
TEST(PrepareConfiguration, OlderFileGetsTheNewFieldsWhateverTheyHeld) {
  Bytes file = InitialisedFile();
  file[80] = 0;
  Bytes expected = file;
  expected[80] = 1;
  std::fill(expected.begin() + 36, expected.begin() + 72, 0);  // history file names
  expected[72] = 99, expected[73] = 39, expected[74] = 49, expected[75] = 35;
  expected[76] = 1, expected[77] = 2, expected[78] = 3, expected[79] = 4;
  expected[29] = 0, expected[30] = 2, expected[31] = 0, expected[32] = 0, expected[33] = 60;
  EXPECT_EQ(ConfigBytes(Prepare(file)), expected);
}

TEST(PrepareConfiguration, ShortFileKeepsTheStartingDefaultsBeyondWhatWasRead) {
  Bytes file = InitialisedFile();
  file.resize(40);
  const ConfigRecord config = Prepare(file);
  // Only 40 bytes are read; bytes 29-33 are still reset, because an unread byte 80 makes the file
  // an older one.
  EXPECT_TRUE(std::equal(file.begin(), file.begin() + 29, config.bytes.begin()))
      << "bytes 0-28 as read";
  EXPECT_EQ(ConfigValue(config, ConfigByte::LastListMode), file[35]);
  EXPECT_EQ(ConfigValue(config, ConfigByte::LinesPerPage), 60);  // byte 80 unread: an older file
  EXPECT_EQ(GameSize(config, 6), 49);
  EXPECT_EQ(MinimumPrize(config, 7), 4);
  // Bytes 81-511 were never read and no default covers them, so all 431 of them stay zero.
  EXPECT_EQ(std::count(config.bytes.begin() + 81, config.bytes.end(), 0), 512 - 81);
}

TEST(PrepareConfiguration, DisplayModeFollowsTheCommandLineAndTheAdapter) {
  const ui::ColourSchemeTable own = {1, 2, 3, 4, 5, 6, 7, 8};
  struct Case {
    int file_mode;
    int command_line_mode;
    bool colour_adapter;
    int mode;
    ui::ColourSchemeTable scheme;
  } cases[] = {
      {3, 0, true, 3, own},
      {0, 0, true, 2, ui::kMonoScheme},
      {9, 0, false, 7, ui::kMonoScheme},
      {7, 0, true, 2, ui::kMonoScheme},
      {7, 0, false, 7, own},
      {3, 2, true, 2, ui::kMonoScheme},
      {2, 3, true, 3, ui::kColourSchemeCO80},
  };
  // The cases show a mode that is kept also keeping the file's own scheme, while a mode that
  // changes takes the monochrome scheme for 2 or 7 and CO80 for 3; mode 7 becomes 2 on a colour
  // adapter, and a mode from the command line replaces the file's mode.
  for (const Case& c : cases) {
    Bytes file = InitialisedFile();
    file[0] = static_cast<uint8_t>(c.file_mode);
    // The file's own scheme differs from both built-in tables, so a scheme that was kept can be
    // told apart from one that was replaced.
    std::copy(own.begin(), own.end(), file.begin() + 2);
    const ConfigRecord config = Prepare(
        file, {.colour_adapter = c.colour_adapter, .command_line_mode = c.command_line_mode});
    EXPECT_EQ(ConfigValue(config, ConfigByte::DisplayMode), c.mode)
        << c.file_mode << " " << c.command_line_mode;
    EXPECT_EQ(ConfigColourScheme(config), c.scheme) << c.file_mode << " " << c.command_line_mode;
  }
}

TEST(PrepareConfiguration, PrintDestinationFromTheCommandLineLastOneWinning) {
  struct Case {
    std::vector<std::string> parameters;
    std::string print_to;
  } cases[] = {
      {{}, "LPT2"},
      {{"prn=lpt2"}, "LPT2"},
      {{"prn=lpt2", "4", "PRN=LPT1"}, "LPT1"},
      {{"/x Prn = report.txt "}, "REPORT.TXT"},
      {{"PRN=ABCDEFGHIJKLMNOPQ"}, "ABCDEFGHIJKLMN"},
      {{"PRN="}, "WIN"},
  };
  // The cases show the file's LPT2 when no PRN= is given, the last PRN= winning, the value trimmed
  // and upper-cased, names cut to 14 characters, and an empty PRN= giving the default WIN rather
  // than the file's value.
  for (const Case& c : cases) {
    Bytes file = InitialisedFile();
    EXPECT_EQ(PrintTo(Prepare(file, {}, c.parameters)), c.print_to)
        << testing::PrintToString(c.parameters);
  }
}

TEST(PrepareConfiguration, DrawHistoryProgramSettingsReplaceOurOwn) {
  HistorySibling sibling;
  sibling.screen_settings = {3, 1, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  sibling.printer_name = "LPT3";
  sibling.game_name = "LOTTO";
  sibling.game_pick_size = 5;
  sibling.game_highest_number = 42;

  // The sibling's ten screen bytes replace bytes 0-9, its printer replaces the destination, and
  // its pick-5 game with a highest number of 42 sets both the game size and the last pick size.
  const ConfigRecord config = Prepare(InitialisedFile(), {.sibling = &sibling});
  EXPECT_TRUE(std::equal(sibling.screen_settings.begin(), sibling.screen_settings.end(),
                         config.bytes.begin()));
  EXPECT_EQ(PrintTo(config), "LPT3");
  EXPECT_EQ(GameSize(config, 5), 42);
  EXPECT_EQ(ConfigValue(config, ConfigByte::LastPickSize), 5);

  // Without a file, nothing is taken from the screen either.
  const ConfigRecord fresh = Prepare(std::nullopt, {.current_mode = 7, .sibling = &sibling});
  EXPECT_EQ(ConfigValue(fresh, ConfigByte::DisplayMode), 3);
}

TEST(ConfigurationFields, LibraryNameSlotIsClearedWhileOtherTextsKeepTheirTail) {
  ConfigRecord config;
  SetLibraryName(config, 6, "LONGNAME");
  SetLibraryName(config, 6, "AB");
  // The pick-6 library slot is bytes 108-116: a length byte then eight characters, all zeroed
  // beyond a shorter name.
  const Bytes slot(config.bytes.begin() + 108, config.bytes.begin() + 117);
  EXPECT_EQ(slot, (Bytes{2, 'A', 'B', 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(LibraryName(config, 6), "AB");

  SetPrintTo(config, "LPT1");
  SetPrintTo(config, "WIN");
  // The destination keeps the '1' left over from LPT1, but its length byte of 3 means that readers
  // see only "WIN".
  EXPECT_EQ(Bytes(config.bytes.begin() + 10, config.bytes.begin() + 15),
            (Bytes{3, 'W', 'I', 'N', '1'}));

  const Bytes before = ConfigBytes(config);
  // A pick outside 4-7 has no slot, so these setters leave every byte as it was and the reader
  // returns "".
  SetLibraryName(config, 8, "NONE");  // no slot for pick 8
  SetGameSize(config, 3, 10);
  EXPECT_EQ(ConfigBytes(config), before);
  EXPECT_EQ(LibraryName(config, 8), "");
}

class ConfigurationFile : public ShellTest {};

TEST_F(ConfigurationFile, IsReadWhateverItsCaseAndWrittenBackInPlace) {
  Bytes file = InitialisedFile();
  file[0] = 2;
  dir_.Write("varnw.def", file);
  ReadConfiguration({});
  EXPECT_EQ(ConfigBytes(Config()), file);
  // Reading the file also applies its display mode and scheme to the screen and hides the cursor.
  EXPECT_EQ(ui::TextMode(), 2);
  EXPECT_EQ(ui::ColourScheme(), ConfigColourScheme(Config()));
  EXPECT_EQ(ui::CursorShape(), ui::kHiddenCursor);

  SetConfigValue(Config(), ConfigByte::LastListMode, 2);
  WriteConfiguration();
  // Only byte 35 differs, and the file keeps its lower-case name.
  file[35] = 2;
  EXPECT_EQ(dir_.Read("varnw.def"), file);
  EXPECT_FALSE(dir_.Exists("VARNW.DEF"));
}

TEST_F(ConfigurationFile, MissingFileIsCreatedWithFullLength) {
  ReadConfiguration({});
  WriteConfiguration();
  EXPECT_EQ(dir_.Read("VARNW.DEF"), ConfigBytes(Config()));
  // The written file has the full record length, and byte 80 marks it as holding the newer fields.
  EXPECT_EQ(dir_.Read("VARNW.DEF")[80], 1);
}

TEST_F(ConfigurationFile, WhatTheFirstRunChoseSurvivesTheSecondStart) {
  ReadConfiguration({});
  SetHistoryFileName(Config(), 6, "LOTTO");
  SetGameSize(Config(), 6, 45);
  SetMinimumPrize(Config(), 6, 2);
  SetConfigValue(Config(), ConfigByte::LinesPerPage, 66);
  WriteConfiguration();
  const Bytes written = dir_.Read("VARNW.DEF");

  ReadConfiguration({});
  EXPECT_EQ(ConfigBytes(Config()), written);
  EXPECT_EQ(HistoryFileName(Config(), 6), "LOTTO");
  EXPECT_EQ(GameSize(Config(), 6), 45);
}

TEST_F(ConfigurationFile, InstalledDrawHistoryProgramGivesItsSettingsAndIsMarked) {
  // Histavo in a folder of its own, named on the command line as the program is started.
  std::filesystem::create_directory(dir_.path() / "hist");
  history::SiblingConfigRecord sibling;
  const Bytes screen = {3, 1, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18};
  std::copy(screen.begin(), screen.end(), sibling.bytes.begin());
  sibling.set_current_history("LOTTO");
  sibling.set_printer_name(2, "LPT3");
  // Printer slot 2 is the selected one, so its name, LPT3, becomes the print destination.
  sibling.bytes[history::sibling_offset::kSelectedPrinter] = 2;
  dir_.Write("hist/VARN.DEF", Bytes(sibling.bytes.begin(), sibling.bytes.end()));
  dir_.Write("hist/VARN.EXE", {});
  // The history's range of 0-42 gives pick 5 its game size of 42.
  dir_.Write("hist/lotto.slh", PickFiveHistory());
  dir_.Write("VARNW.DEF", InitialisedFile());

  const std::vector<std::string> parameters = {"/ap=" + dir_.path().string() + "/hist/"};
  // The history directory comes from the /ap= option and is set up before the configuration is
  // read, so that the draw history program's settings are found.
  history::InitHistory(ParseCommandLine(parameters).history_directory.value());
  ReadConfiguration(parameters);

  const ConfigRecord& config = Config();
  EXPECT_EQ(Bytes(config.bytes.begin(), config.bytes.begin() + 10), screen);
  EXPECT_EQ(ui::TextMode(), 3);
  EXPECT_EQ(PrintTo(config), "LPT3");
  EXPECT_EQ(GameSize(config, 5), 42);
  EXPECT_EQ(ConfigValue(config, ConfigByte::LastPickSize), 5);
  Bytes marked(sibling.bytes.begin(), sibling.bytes.end());
  // Only the marker byte of VARN.DEF changes once the settings have been taken over.
  marked[history::sibling_offset::kMarker] = 1;
  EXPECT_EQ(dir_.Read("hist/VARN.DEF"), marked);
}

// A marker that cannot be written is told once the screen has its colours; the program goes
// on with the settings read, and VARN.DEF stays as it was.
TEST_F(ConfigurationFile, AMarkerThatCannotBeWrittenIsToldAndStartUpGoesOn) {
  testing_support::FileFaultsCleared cleared;
  history::SiblingConfigRecord sibling;
  sibling.bytes[0] = 3;
  sibling.set_printer_name(1, "LPT3");
  sibling.bytes[history::sibling_offset::kSelectedPrinter] = 1;
  const Bytes file(sibling.bytes.begin(), sibling.bytes.end());
  dir_.Write("VARN.DEF", file);
  dir_.Write("VARN.EXE", {});
  dir_.Write("VARNW.DEF", InitialisedFile());
  history::InitHistory(dir_.path().string() + "/");
  // The first rename fails, so the marker cannot be written; VARN.DEF is then expected unchanged.
  platform::FailFileOperation(platform::FileOperation::kRename, 1, true);
  script.AddKeys({ui::kEnterKey});

  ReadConfiguration({});
  // A single key read means that the failure was shown as a single message that waited for Enter.
  ASSERT_EQ(script.KeysRead(), 1u);
  EXPECT_NE(RowAtKey(0, 21).find("Unable to write VARN.DEF."), std::string::npos)
      << RowAtKey(0, 21);
  EXPECT_EQ(dir_.Read("VARN.DEF"), file);
  EXPECT_EQ(PrintTo(Config()), "LPT3");  // taken over from the draw history program
}

// A history name from VARNW.DEF or VARN.DEF is joined to a directory to make a path: anything
// but 1-8 letters or digits there counts as no name at all.
TEST_F(ConfigurationFile, NamesThatAreNoHistoryNamesAreIgnored) {
  const struct {
    const char* name;
    bool kept;
  } cases[] = {{"LOTTO649", true}, {"ny06", true}, {"../OUT", false}, {"/ETC", false},
               {"A.B", false},     {"A B", false}, {"", false},       {"\xC4", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(history::IsHistoryName(c.name), c.kept) << c.name;
    SetHistoryFileName(Config(), 6, c.name);
    // A name that is refused reads back as "", so it never reaches a path.
    EXPECT_EQ(HistoryFileName(Config(), 6), c.kept ? c.name : "") << c.name;
  }

  // Histavo's current file "../OUT" names a history beside its folder: it is not loaded.
  std::filesystem::create_directory(dir_.path() / "hist");
  history::SiblingConfigRecord sibling;
  sibling.set_current_history("../OUT");
  dir_.Write("hist/VARN.DEF", Bytes(sibling.bytes.begin(), sibling.bytes.end()));
  dir_.Write("hist/VARN.EXE", {});
  dir_.Write("OUT.SLH", PickFiveHistory());
  history::InitHistory(dir_.path().string() + "/hist/");
  // The program still counts as installed, but "../OUT" is dropped as a history name, so no game
  // is loaded even though OUT.SLH exists.
  EXPECT_TRUE(history::HistavoInstalled());
  EXPECT_EQ(history::SiblingConfig().current_history(), "");
  EXPECT_EQ(history::CurrentGame().name, "");
  EXPECT_EQ(history::CurrentGame().pick_size, 0);
}

// Files the player made read-only are left as they are, and named: VARN.DEF when its marker
// cannot be written, VARNW.DEF once, however often it is written.
TEST_F(ConfigurationFile, ReadOnlyFilesAreNamedAndLeftAsTheyAre) {
  history::SiblingConfigRecord sibling;
  const Bytes sibling_file(sibling.bytes.begin(), sibling.bytes.end());
  dir_.Write("VARN.DEF", sibling_file);
  dir_.Write("VARN.EXE", {});
  dir_.Write("VARNW.DEF", InitialisedFile());
  for (const char* name : {"VARN.DEF", "VARNW.DEF"}) {
    std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_read |
                                                  std::filesystem::perms::group_read |
                                                  std::filesystem::perms::others_read);
  }
  history::InitHistory(dir_.path().string() + "/");
  // Two Enters are queued, but reading takes only one; the second is left for the writes.
  script.AddKeys({ui::kEnterKey, ui::kEnterKey});
  ReadConfiguration({});
  ASSERT_EQ(script.KeysRead(), 1u);
  EXPECT_NE(RowAtKey(0, 21).find("VARN.DEF is read-only."), std::string::npos) << RowAtKey(0, 21);
  EXPECT_EQ(dir_.Read("VARN.DEF"), sibling_file);

  SetConfigValue(Config(), ConfigByte::LastListMode, 2);
  WriteConfiguration();
  WriteConfiguration();
  // Two writes show only one message between them, and the read-only file keeps its bytes.
  ASSERT_EQ(script.KeysRead(), 2u);
  EXPECT_NE(RowAtKey(1, 21).find("VARNW.DEF is read-only."), std::string::npos) << RowAtKey(1, 21);
  EXPECT_EQ(dir_.Read("VARNW.DEF"), InitialisedFile());
}

}  // namespace
}  // namespace shell
