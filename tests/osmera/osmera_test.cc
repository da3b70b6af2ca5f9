/*
 * Tests OSMERA, which rewrites Lumora wheel library files into Version 4. Small libraries are
 * built byte by byte in memory and written into temporary directories, and the converted bytes are
 * compared with versions worked out by hand. RunOsmera drives the whole command with given
 * arguments and streams, ConvertLibrary converts one file and records failure in a ConversionRun,
 * and RunTool runs the built executable. Fault and kill sweeps repeat one conversion under each
 * failing or killed file operation, with LayOut restoring the directory before every attempt. A
 * forked process that holds the library's lock checks that a conversion waits for it.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <set>
#include <sstream>

#include "osmera/library_conversion.h"
#include "osmera/osmera_command.h"
#include "platform/locked_change.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "support/tool_test_support.h"

namespace {

using testing_support::TempDir;
using namespace tool_test;

// An 82-byte version-2 directory record; `prize_words` maps words 1..30 to values.
Bytes Version2Record(uint8_t pick, uint8_t numbers, uint16_t games, uint16_t stored_size,
                     uint32_t data_offset, uint8_t power_win_right,
                     const std::map<int, uint16_t>& prize_words = {}) {
  // Fields sit at fixed offsets. Bytes that are not written stay zero, except byte 1, which is set
  // to 'A'.
  Bytes record(82, 0);
  record[1] = 'A';
  record[6] = pick;
  record[7] = numbers;
  Put16(record, 8, games);
  Put16(record, 12, stored_size);
  Put32(record, 14, data_offset);
  record[21] = power_win_right;
  // Prize word n lands at 22 + 2(n-1), so word 1 takes bytes 22-23 and word 30 takes bytes 80-81,
  // the last two of the record; a word outside 1..30 would lie outside the 82 bytes.
  for (auto [word, value] : prize_words) Put16(record, 22 + 2 * (word - 1), value);
  return record;
}

// A scrambled title block and a key, which a conversion carries over unchanged.
Bytes Version2Header(uint16_t wheels, uint32_t directory_offset) {
  // The result is 91 bytes long, since the refusal test cuts one byte to get a 90-byte header. It
  // then gets a four-byte value at 10 and a filler title at 14..89.
  Bytes header = Header(wheels, directory_offset, 0xEEEE, 0, 6);
  Put32(header, 10, 0x12345678);
  // Each title byte is its offset times seven, cut to eight bits, so byte 89 holds 623 mod 256 =
  // 111; a conversion that touched the title would show up in the byte comparison.
  for (size_t i = 14; i < 90; ++i) header[i] = static_cast<uint8_t>(i * 7);
  return header;
}

// Three wheels, not in identifier order:
//   2220C002  k 4, N 6, G 2, win 3 with 4 right; games 1234 3456 in 3-bit numbers at 91
//   0100800A  k 3, N 5, G 10, full wheel (data offset 0; its stored size is not looked at)
//   0A220002  k 3 with 1 power number, N 11, G 2, win 2 with 3; stored 2 5, 7 10 at 94
Bytes Version2Library() {
  // The data blocks take bytes 91-93 and 94-95 and the stray byte sits at 96, so the directory
  // begins at 97 as the header says. It holds three 82-byte records in the order listed above.
  return Concat({
      Version2Header(3, 97),
      Hex("05 34 E5"),
      Hex("14 69"),
      Hex("FF"),  // a byte no wheel uses
      // min (r4,h4) 1, min (r4,h3) 2, max row 7 column 3 (without jackpot) 3, max (r3,h3) 4;
      // min (r7,h7) lies outside a pick-4 wheel's rows.
      Version2Record(4, 6, 2, 3, 91, 0x1C, {{13, 1}, {14, 2}, {20, 3}, {30, 4}, {1, 9}}),
      Version2Record(3, 5, 10, 7, 0, 0x1B),
      Version2Record(3, 11, 2, 2, 94, 0x53, {{15, 5}, {30, 6}}),
  });
}

Bytes Version2LibraryConverted() {
  // After conversion the data shrinks to 4 bytes (91-94) and the directory moves to 95; the title
  // block and key stay as Version2Header made them.
  Bytes header = Version2Header(3, 95);
  Put16(header, 6, 47);
  // 0x0400 is the version word that the converted version-3 library passes to Header, so both
  // kinds of converted file carry the same version mark.
  Put16(header, 8, 0x0400);
  return Concat({
      header,
      Hex("0F 0F"),  // 91: 2220C002 as bitmaps (offsets 2 bytes too: the tie goes to bitmaps)
      Hex("13 68"),  // 93: 0A220002 as offsets of 4 bits (bitmaps 3 bytes)
      Hex("04  0A 80 00 01"),
      Hex("13  02 00 22 0A  01  0A ED  02 00  5D 00 00 00  00 54 01 00 00 60"),
      Hex("15  02 C0 20 22  02  DE FC  02 00  5B 00 00 00  20 45 04 00 01 C0 00 40"),
  });
}

// Two wheels with version-3 identifiers (numbers used one bit higher).
Bytes Version3Library(uint16_t version) {
  // The version word is a parameter so that AnyOtherVersionWordIsVersion3 can vary it. The two
  // data bytes at 91-92 put the directory at 93.
  return Concat({
      Header(2, 93, 16, version, 6),
      Hex("0F 0F"),
      Hex("04  0A 00 01 01"),
      Hex("0A  02 80 21 22  02  34 12  02 00  5B"),
  });
}

Bytes Version3LibraryConverted() {
  // This differs from Version3Library only in the version word and in bytes inside the two
  // directory records, so a converted version-3 library keeps its length and offsets.
  return Concat({
      Header(2, 93, 16, 0x0400, 6),
      Hex("0F 0F"),
      Hex("04  0A 80 00 01"),
      Hex("0A  02 C0 20 22  02  34 12  02 00  5B"),
  });
}

// An interactive run prints this before it reads the answer; a /q run prints none of it.
const std::string kBanner =
    "OSMERA January 2000 - Converts Lumora Wheel Library files to Version 4.\n"
    "Press ENTER to begin or Q to cancel: \n";

// Names are kept as stored on disk, so a test can tell old2.BAK from old2.bak; the set orders them
// by byte value.
std::set<std::string> FilesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

struct Libraries {
  // One directory holds a version-2 library, a version-3 library and one already in Version 4. It
  // also holds an older backup, which a conversion overwrites, and a .tmp file sharing a library's
  // base name, which it must leave alone.
  TempDir dir;
  Libraries() {
    dir.Write("old2.wlb", Version2Library());
    dir.Write("old2.bak", Hex("01 02 03"));  // an earlier backup, replaced
    dir.Write("old2.tmp", Hex("04 05"));
    dir.Write("Old3.WLB", Version3Library(0x0300));
    dir.Write("new4.wlb", Version3LibraryConverted());
  }
};

TEST(Osmera, ConvertsVersion2AndVersion3AsWorkedOutByHand) {
  Libraries libs;
  std::istringstream in("\n");
  std::ostringstream out;
  // Only the directory is given, so every library in it is handled one at a time, in the byte
  // order of the names: Old3.WLB, new4.wlb, old2.wlb.
  EXPECT_EQ(RunOsmera({libs.dir.path().string()}, in, out), 0);

  const std::string dir = libs.dir.path().string() + "/";
  // The version-2 library prints a counter over its three wheels, each step overwriting the last
  // with a carriage return. No newline follows the final 3, so its message continues on that line.
  // The version-3 library prints no counter.
  EXPECT_EQ(out.str(), kBanner + dir + "Old3.WLB converted from Version 3 to Version 4.\n" + dir +
                           "new4.wlb is already Version 4 format. Ignoring.\n" +
                           "    0 of 3 Processed\r    1\r    2\r    3" + dir +
                           "old2.wlb converted from Version 2 to Version 4.\n");
  // The converted library and the backup take the places of the old files under their names.
  EXPECT_EQ(FilesIn(libs.dir), (std::set<std::string>{"Old3.WLB", "Old3.bak", "new4.wlb",
                                                      "old2.bak", "old2.wlb", "old2.tmp"}));
  EXPECT_EQ(libs.dir.Read("old2.wlb"), Version2LibraryConverted());
  // The earlier old2.bak has been overwritten with the whole original library.
  EXPECT_EQ(libs.dir.Read("old2.bak"), Version2Library());
  EXPECT_EQ(libs.dir.Read("old2.tmp"), Hex("04 05"));  // the player's own file
  EXPECT_EQ(libs.dir.Read("Old3.WLB"), Version3LibraryConverted());
  // Old3.WLB had no backup, so a new one is made with a lowercase extension; where old2.wlb gets a
  // new backup, it is old2.BAK.
  EXPECT_EQ(libs.dir.Read("Old3.bak"), Version3Library(0x0300));
  EXPECT_EQ(libs.dir.Read("new4.wlb"), Version3LibraryConverted());
}

TEST(Osmera, ArgumentsNameFilesOrPaths) {
  struct Case {
    std::string argument;  // relative to the test directory
    std::set<std::string> files_after;
    int exit_code = 0;  // 1: the argument found no library
  } cases[] = {
      {"OLD2.WLB", {"old2.wlb", "old2.BAK", "Old3.WLB", "new4.wlb"}},
      {"*3.wlb", {"old2.wlb", "Old3.WLB", "Old3.bak", "new4.wlb"}},
      {"", {"old2.wlb", "old2.BAK", "Old3.WLB", "Old3.bak", "new4.wlb"}},
      {"missing", {"old2.wlb", "Old3.WLB", "new4.wlb"}, 1},
      {"missing.wlb", {"old2.wlb", "Old3.WLB", "new4.wlb"}, 1},
  };
  // Each case gets a fresh directory, because a library converted in one case would be skipped as
  // Version 4 in the next. OLD2.WLB finds old2.wlb in another case, *3.wlb finds only Old3.WLB,
  // and new4.wlb never gets a backup.
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("old2.wlb", Version2Library());
    dir.Write("Old3.WLB", Version3Library(0x0300));
    dir.Write("new4.wlb", Version3LibraryConverted());
    // As a path, the test directory is given with and without a closing separator.
    std::string argument = dir.path().string() + (c.argument.empty() ? "/" : "/" + c.argument);
    std::istringstream in;
    std::ostringstream out;
    // With /q nothing is printed, not even for a name that finds no library; only the exit code
    // tells the run apart.
    EXPECT_EQ(RunOsmera({"/q", argument}, in, out), c.exit_code) << c.argument;
    EXPECT_EQ(out.str(), "") << c.argument;
    EXPECT_EQ(FilesIn(dir), c.files_after) << c.argument;
  }
}

TEST(Osmera, ANameThatFindsNoLibraryIsNamed) {
  TempDir dir;
  dir.Write("old2.wlb", Version2Library());
  std::istringstream in("\n");
  std::ostringstream out;
  // The missing name comes first, yet the run goes on to the second name and still ends with exit
  // code 1.
  EXPECT_EQ(RunOsmera({dir / "nofile.wlb", dir / "old2.wlb"}, in, out), 1);
  const std::string text = out.str();
  EXPECT_NE(text.find("Unable to find " + (dir / "nofile.wlb") + "\n"), std::string::npos) << text;
  // The other library is converted all the same.
  EXPECT_EQ(dir.Read("old2.wlb"), Version2LibraryConverted());
}

TEST(Osmera, DotInADirectoryNameDoesNotCutTheBaseName) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "libs.v2");
  dir.Write("libs.v2/old2.wlb", Version2Library());
  std::istringstream in;
  std::ostringstream out;
  // The ".v2" in the directory name must not be taken for an extension: without .WLB the argument
  // is a path searched for libraries.
  EXPECT_EQ(RunOsmera({"/q", dir / "libs.v2"}, in, out), 0);
  EXPECT_EQ(dir.Read("libs.v2/old2.wlb"), Version2LibraryConverted());
  EXPECT_EQ(dir.Read("libs.v2/old2.BAK"), Version2Library());
}

TEST(Osmera, PromptAnswers) {
  struct Case {
    std::string input;
    bool converts;
  } cases[] = {
      {"\n", true},       {"q\n", false}, {"Q\n\n", false}, {"yes\nmore\n\n", true},
      {"q   \n\n", true},  // not Q alone
      {"", true},          // the end of the input answers like an empty line
  };
  // Only a first line of exactly q or Q cancels; trailing spaces, other words or the end of input
  // start the conversion.
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("old2.wlb", Version2Library());
    std::istringstream in(c.input);
    std::ostringstream out;
    EXPECT_EQ(RunOsmera({dir.path().string()}, in, out), 0) << c.input;
    // A backup exists only when the conversion ran, so it separates the answers that convert from
    // those that cancel.
    EXPECT_EQ(dir.Exists("old2.BAK"), c.converts) << c.input;
    // A cancelled run still exits 0, prints only the banner and leaves the library as it was.
    if (!c.converts) {
      EXPECT_EQ(out.str(), kBanner) << c.input;
      EXPECT_EQ(dir.Read("old2.wlb"), Version2Library()) << c.input;
    }
  }
}

// Libraries that cannot be converted faithfully are reported and left exactly as they were.
TEST(ConvertLibrary, RefusesLibrariesItCannotConvertFaithfully) {
  // Version2Header(1, 94) means one wheel, three data bytes at 91-93 and the record at 94.
  Bytes header = Version2Header(1, 94);
  Bytes short_header(header.begin(), header.end() - 1);
  // 2048 groups of three bytes make 6144 bytes holding 4096 games, all present in the file, so
  // only the limit on the games' work area can refuse that case.
  Bytes games_1234;  // 4,096 games 1 2 3 4 in 3-bit numbers: 24 bits for two
  for (int i = 0; i < 2048; ++i) games_1234.insert(games_1234.end(), {0x05, 0x30, 0x53});
  struct Case {
    const char* what;
    Bytes library;
  } cases[] = {
      {"header of 90 bytes", short_header},
      {"directory past the end", Concat({header, Hex("05 34 E5"), Bytes(81, 0)})},
      {"block past the end",
       Concat({header, Hex("05 34 E5"), Version2Record(4, 6, 2, 10, 170, 0x1C)})},
      {"block offset past the end",
       Concat({header, Hex("05 34 E5"), Version2Record(4, 6, 2, 3, 0xFFFFFFFF, 0x1C)})},
      {"block beyond its work area",
       Concat({Version2Header(1, 91 + 16384), Hex("05 34 E5"), Bytes(16381, 0),
               Version2Record(4, 6, 2, 16384, 91, 0x1C)})},
      {"games beyond their work area", Concat({Version2Header(1, 91 + 6144), games_1234,
                                               Version2Record(4, 6, 4096, 6144, 91, 0x1C)})},
      {"a number repeated in a game",
       Concat({header, Hex("04 B4 E5"), Version2Record(4, 6, 2, 3, 91, 0x1C)})},  // 1224
      {"pick size beyond the identifier",
       Concat({header, Hex("05 34 E5"), Version2Record(11, 16, 1, 0, 0, 0x3F)})},
      {"right size below win size",
       Concat({header, Hex("05 34 E5"), Version2Record(4, 6, 2, 3, 91, 0x1A)})},
      {"prize table beyond 40 bytes",
       Concat({header, Hex("05 34 E5"),
               Version2Record(6, 6, 1, 0, 0, 0x36,
                              {{6, 999},  {7, 999},  {8, 999},  {9, 999},  {10, 999}, {11, 999},
                               {12, 999}, {13, 999}, {14, 999}, {15, 999}, {18, 999}, {19, 999},
                               {20, 999}, {21, 999}, {22, 999}, {23, 999}, {24, 999}, {25, 999},
                               {26, 999}, {27, 999}, {28, 999}, {29, 999}, {30, 999}})})},
      {"version-3 mark with a broken directory",
       Concat({Header(1, 91, 5, 0x0300, 6), Hex("00 01 02 03 04")})},
  };
  // "directory past the end" cuts the record to 81 bytes. "block past the end" claims 10 bytes at
  // 170 in a 176-byte file (91+3+82). The 0xFFFFFFFF offset checks that offset plus size does not
  // wrap. The work-area block stores all 16384 bytes (3 + 16381), so it is refused for its size
  // alone.
  for (const auto& c : cases) {
    TempDir dir;
    dir.Write("lib.wlb", c.library);
    ConversionRun run;
    std::ostringstream out;
    ConvertLibrary(dir / "lib.wlb", run, out);
    std::string line = dir / "lib.wlb" + " could not be converted. Library left unchanged.\n";
    EXPECT_TRUE(out.str().ends_with(line)) << c.what << ": " << out.str();
    EXPECT_TRUE(run.failed) << c.what;
    EXPECT_EQ(dir.Read("lib.wlb"), c.library) << c.what;
    // Refusal comes before any file is written: the library keeps every byte, and neither a backup
    // nor a temporary file appears.
    EXPECT_EQ(FilesIn(dir), std::set<std::string>{"lib.wlb"}) << c.what;  // no backup either
  }
}

TEST(Osmera, ExecutableQuietRunAndUsage) {
  Libraries libs;
  // Runs the built executable in the library directory with /q as its only argument.
  ToolRun quiet = RunTool("osmera", libs.dir.path().string(), "/q");
  EXPECT_EQ(quiet.exit_code, 0);
  EXPECT_EQ(quiet.output, "");
  EXPECT_EQ(libs.dir.Read("old2.wlb"), Version2LibraryConverted());
  EXPECT_EQ(libs.dir.Read("Old3.WLB"), Version3LibraryConverted());

  const std::string usage =
      "OSMERA Conversion program January 2000 --------------------\n"
      "  Converts Lumora Wheel Libraries to Version 4 format.\n"
      " usage:\n"
      "   osmera ? or /? Shows this Screen.\n"
      "   osmera         Converts all Wheel Libraries in current\n"
      "                 directory to Version 4 format. same as *.wlb\n"
      "   osmera wlbfile Must have .WLB extension. Converts all\n"
      "                 matching files.\n"
      "   osmera path    Without .WLB extension. Adds \\*.wlb and converts\n"
      "                 all libraries found in path.\n"
      "   /q flag can be added to suppress all messages.\n";
  // Both ? and /? print the usage and exit 1 without converting anything.
  for (const char* argument : {"'?'", "'/?'"}) {
    ToolRun run = RunTool("osmera", libs.dir.path().string(), argument);
    EXPECT_EQ(run.exit_code, 1) << argument;
    EXPECT_EQ(run.output, usage) << argument;
  }

  // A second run with no argument finds all three libraries already in Version 4. The names print
  // as found in the current directory, without a path.
  ToolRun again = RunTool("osmera", libs.dir.path().string(), "", "\n");
  EXPECT_EQ(again.exit_code, 0);
  EXPECT_EQ(again.output, kBanner + "Old3.WLB is already Version 4 format. Ignoring.\n" +
                              "new4.wlb is already Version 4 format. Ignoring.\n" +
                              "old2.wlb is already Version 4 format. Ignoring.\n");
}

TEST(Osmera, DirectoryTypedInAnotherCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "LIBS");
  dir.Write("LIBS/old2.wlb", Version2Library());
  dir.Write("LIBS/Old3.WLB", Version3Library(0x0300));
  std::istringstream in;
  std::ostringstream out;
  // "libs" finds the LIBS directory, and the files inside keep their stored names.
  EXPECT_EQ(RunOsmera({"/q", dir / "libs"}, in, out), 0);
  EXPECT_EQ(dir.Read("LIBS/old2.wlb"), Version2LibraryConverted());
  EXPECT_EQ(dir.Read("LIBS/old2.BAK"), Version2Library());
  EXPECT_EQ(dir.Read("LIBS/Old3.WLB"), Version3LibraryConverted());
  EXPECT_EQ(dir.Read("LIBS/Old3.bak"), Version3Library(0x0300));
}

// Every version word but 0 and 0400h is version 3 here.
TEST(ConvertLibrary, AnyOtherVersionWordIsVersion3) {
  // Besides 0400h, only 0 is handled differently: it is the word Version2Header writes.
  for (uint16_t word : {0x0300, 0x0401, 0x0500, 0xFFFF}) {
    TempDir dir;
    dir.Write("lib.wlb", Version3Library(word));
    ConversionRun run;
    std::ostringstream out;
    ConvertLibrary(dir / "lib.wlb", run, out);
    EXPECT_EQ(out.str(), dir / "lib.wlb" + " converted from Version 3 to Version 4.\n") << word;
    EXPECT_FALSE(run.failed) << word;
    EXPECT_EQ(dir.Read("lib.wlb"), Version3LibraryConverted()) << word;
    // The backup keeps the original version word byte for byte.
    EXPECT_EQ(dir.Read("lib.bak"), Version3Library(word)) << word;
  }
}

// A wheel the reader would refuse is named, and its library is left as it was.
TEST(ConvertLibrary, RefusesALibraryWithAWheelTheReaderWouldRefuse) {
  struct Case {
    const char* what;
    Bytes record;
    std::string why;
  } cases[] = {
      // No data block, so a full wheel, but 9 games where 3 of 5 make 10.
      {"full wheel with a wrong count", Version2Record(3, 5, 9, 0, 0, 0x1B),
       "Wheel 33005 is defective"},
      {"101 numbers", Version2Record(3, 101, 1, 1, 91, 0x13),
       "Wheel 321101 uses more than 100 numbers"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // One wheel with three data bytes before its record at 94, so only the record differs between
    // cases.
    const Bytes library = Concat({Version2Header(1, 94), Hex("05 34 E5"), c.record});
    dir.Write("lib.wlb", library);
    ConversionRun run;
    std::ostringstream out;
    ConvertLibrary(dir / "lib.wlb", run, out);
    // The message names the wheel and the reason between the file name and "Library left
    // unchanged".
    EXPECT_TRUE(out.str().ends_with(dir / "lib.wlb" + " could not be converted: " + c.why +
                                    ". Library left unchanged.\n"))
        << c.what << ": " << out.str();
    EXPECT_TRUE(run.failed) << c.what;
    EXPECT_EQ(dir.Read("lib.wlb"), library) << c.what;
    EXPECT_EQ(FilesIn(dir), std::set<std::string>{"lib.wlb"}) << c.what;
  }
}

TEST(ConvertLibrary, ALibraryThatCannotBeReadFailsTheRun) {
  TempDir dir;
  ConversionRun run;
  std::ostringstream out;
  // A name with no file behind it prints "Unable to find" and marks the run failed.
  ConvertLibrary(dir / "gone.wlb", run, out);
  EXPECT_EQ(out.str(), "Unable to find " + dir / "gone.wlb" + "\n");
  EXPECT_TRUE(run.failed);
}

// One library in its old and converted forms, with the version number its success message names.
struct ConversionCase {
  int version;
  Bytes old_library;
  Bytes new_library;
};

const ConversionCase kConversions[] = {
    {2, Version2Library(), Version2LibraryConverted()},
    {3, Version3Library(0x0300), Version3LibraryConverted()},
};

const Bytes kEarlierBackup = Hex("01 02 03");
// After any attempt, successful or failed, exactly these three names must exist: no temporary file
// is left and the earlier backup's name is kept.
const std::set<std::string> kFilesAfter = {"lib.wlb", "lib.bak", "lib.tmp"};

// The files of a conversion directory: the library, an earlier backup and a player's file.
void LayOut(const TempDir& dir, const ConversionCase& c) {
  // Clears the whole directory, subdirectories included, so each attempt of a sweep starts from
  // the same three files whatever the last attempt left.
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    std::filesystem::remove_all(entry.path());
  }
  dir.Write("lib.wlb", c.old_library);
  dir.Write("lib.bak", kEarlierBackup);
  dir.Write("lib.tmp", Hex("04 05"));
}

// The library's name holds the old library or the new one, the backup is the earlier one or a
// copy of the old library, and nothing else is left on disk.
void ExpectWholeFiles(const TempDir& dir, const ConversionCase& c, const std::string& where) {
  const Bytes library = dir.Read("lib.wlb");
  EXPECT_TRUE(library == c.old_library || library == c.new_library) << where;
  const Bytes backup = dir.Read("lib.bak");
  // The backup may already hold the old library while the name still holds it too, as when a run
  // stops after making the backup.
  EXPECT_TRUE(backup == kEarlierBackup || backup == c.old_library) << where;
  // A new library without the old one as its backup would leave no copy of the original, so the
  // two may only change together.
  if (library == c.new_library) {
    EXPECT_EQ(backup, c.old_library) << where;
  }
  EXPECT_EQ(dir.Read("lib.tmp"), Hex("04 05")) << where;
}

TEST(ConvertLibrary, EveryFailureLeavesTheLibraryOldOrNewAndTheMessageSaysWhich) {
  for (const ConversionCase& c : kConversions) {
    TempDir dir;
    ConversionRun run;
    std::ostringstream out;
    const std::string converted = dir / "lib.wlb" + " converted from Version " +
                                  std::to_string(c.version) + " to Version 4.\n";
    const std::string unchanged =
        dir / "lib.wlb" + " could not be converted. Library left unchanged.\n";
    // The sweep lays out the files, runs the conversion with one file operation failing at a time,
    // then checks the result; an empty fault marks the run without a failure. It returns how many
    // runs it made.
    const int tried = testing_support::SweepFileFaults(
        [&] { LayOut(dir, c); },
        [&] {
          // run and out outlive the attempts, so each is reset; otherwise the failure flag and
          // text of an earlier attempt would carry over.
          run = ConversionRun{};
          out.str("");
          ConvertLibrary(dir / "lib.wlb", run, out);
        },
        [&](const std::optional<testing_support::FaultPoint>& fault) {
          const std::string where = "version " + std::to_string(c.version) + ", " +
                                    (fault ? fault->Describe() : "no fault");
          ExpectWholeFiles(dir, c, where);
          // The right message follows from the bytes on disk: "converted" when the name holds the
          // new library, "left unchanged" otherwise.
          const bool is_new = dir.Read("lib.wlb") == c.new_library;
          EXPECT_TRUE(out.str().ends_with(is_new ? converted : unchanged))
              << where << ": " << out.str();
          EXPECT_EQ(run.failed, !is_new) << where;
          EXPECT_EQ(FilesIn(dir), kFilesAfter) << where;
          if (!fault) {
            EXPECT_TRUE(is_new);
          }
        });
    EXPECT_GT(tried, 10) << c.version;
  }
}

// Killed at any file operation, a conversion leaves whole files; the next run converts the
// library and clears what the killed one left.
TEST(ConvertLibrary, KilledAnywhereItLeavesWholeFilesAndTheNextRunFinishes) {
  for (const ConversionCase& c : kConversions) {
    TempDir dir;
    // Each run of the second function is killed at its nth file operation; the third function then
    // checks the files and runs a fresh conversion over them.
    const int tried = testing_support::SweepKills(
        [&] { LayOut(dir, c); },
        [&] {
          ConversionRun run;
          // The killed run is not wanted to print any message lines.
          run.messages = false;
          std::ostringstream out;
          ConvertLibrary(dir / "lib.wlb", run, out);
        },
        [&](int nth) {
          const std::string where =
              "version " + std::to_string(c.version) + ", killed at " + std::to_string(nth);
          ExpectWholeFiles(dir, c, where);
          // The run after a kill must succeed whatever was left. Afterwards only the three
          // laid-out names remain and the library is in its converted form.
          ConversionRun run;
          std::ostringstream out;
          ConvertLibrary(dir / "lib.wlb", run, out);
          EXPECT_FALSE(run.failed) << where;
          EXPECT_EQ(dir.Read("lib.wlb"), c.new_library) << where;
          EXPECT_EQ(FilesIn(dir), kFilesAfter) << where;
        });
    EXPECT_GT(tried, 5) << c.version;
  }
}

// The lines a conversion writes; the first flush (which follows the line that says it waits)
// writes a byte to `fd`.
class LinesThatSignal : public std::stringbuf {
 public:
  explicit LinesThatSignal(int fd) : fd_(fd) {}

 protected:
  // An ostream flushes its buffer through sync. The first call writes one byte to fd_; later calls
  // only return 0, which reports success so that the stream records no error.
  int sync() override {
    if (!signalled_) {
      const char byte = 1;
      [[maybe_unused]] ssize_t told = ::write(fd_, &byte, 1);
    }
    signalled_ = true;
    return 0;
  }

 private:
  int fd_;
  bool signalled_ = false;
};

// Another program holds the library and replaces it meanwhile: OSMERA says it waits, then
// converts what that program left and keeps that as the backup.
TEST(ConvertLibrary, WaitsForAnotherProgramAndConvertsWhatItWrote) {
  TempDir dir;
  LayOut(dir, kConversions[0]);
  int held[2];
  int go[2];
  ASSERT_EQ(::pipe(held), 0);
  ASSERT_EQ(::pipe(go), 0);
  // The child takes the library's lock and reports it through held. It keeps the lock until the
  // parent's first flush arrives on go, replaces the library with a version-3 one, then leaves by
  // _exit so no test teardown runs in it.
  const pid_t other = ::fork();
  if (other == 0) {
    platform::LockedChange change = platform::LockedChange::Wait(dir / "lib.wlb", {});
    char byte = change.outcome() == platform::LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
    [[maybe_unused]] ssize_t heard = ::read(go[0], &byte, 1);
    ::_exit(change.Replace(Version3Library(0x0300)) ? 0 : 1);
  }
  char byte = 0;
  // Until the child holds the lock, the conversion could take it first and nothing would wait.
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  // The conversion flushes the waiting line while it is blocked, and that flush releases the
  // child; without a flushed line before waiting, both processes would wait forever.
  LinesThatSignal lines(go[1]);
  std::ostream out(&lines);
  ConversionRun run;
  ConvertLibrary(dir / "lib.wlb", run, out);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // One waiting line appears, then the conversion of what the child wrote: Version 3, not the
  // version-2 library laid out first.
  EXPECT_EQ(lines.str(), dir / "lib.wlb" + " is in use by another program; waiting for it.\n" +
                             dir / "lib.wlb" + " converted from Version 3 to Version 4.\n");
  EXPECT_FALSE(run.failed);
  EXPECT_EQ(dir.Read("lib.wlb"), Version3LibraryConverted());
  // The backup is the library as the child left it, not the one LayOut wrote.
  EXPECT_EQ(dir.Read("lib.bak"), Version3Library(0x0300));
  EXPECT_EQ(FilesIn(dir), kFilesAfter);
  for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
