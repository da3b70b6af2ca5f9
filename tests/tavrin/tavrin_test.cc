#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <thread>

#include "platform/file_faults.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "support/tool_test_support.h"
#include "tavrin/tavrin_command.h"
#include "wheellib/game_storage.h"
#include "wheellib/library_append.h"
#include "wheellib/wheel_id.h"

namespace {

using testing_support::TempDir;
using namespace tool_test;
using namespace wheellib;

// A short-form BIN file: 76-byte header, then the games. `prize_words` maps T1..T30 to values.
Bytes ShortBin(uint8_t numbers, uint8_t pick_power, uint16_t games, uint8_t win_right,
               const std::map<int, uint16_t>& prize_words, const Bytes& game_bytes) {
  Bytes bin(76, 0);
  bin[0] = 'C';
  bin[1] = numbers;
  bin[3] = pick_power;
  Put16(bin, 4, games);
  bin[6] = win_right;
  for (auto [t, value] : prize_words) Put16(bin, 15 + 2 * (t - 1), value);
  return Concat({bin, game_bytes});
}

// A record-form BIN file: the 82-byte version-2 record, then the games. `prize_words` maps the
// version-2 words 1..30 to values.
Bytes RecordBin(uint8_t pick, uint8_t numbers, uint16_t games, uint8_t power_win_right,
                const std::map<int, uint16_t>& prize_words, const Bytes& game_bytes) {
  Bytes bin(82, 0);
  bin[0] = 0x05;
  bin[1] = 'X';
  bin[6] = pick;
  bin[7] = numbers;
  Put16(bin, 8, games);
  bin[21] = power_win_right;
  for (auto [word, value] : prize_words) Put16(bin, 22 + 2 * (word - 1), value);
  return Concat({bin, game_bytes});
}

// The library every append starts from: one pick-5 wheel (63103 hex 4321C003) whose 3-byte
// block lies at 91, and its directory entry at 94.
const Bytes kOldData = Hex("AA BB CC");
const Bytes kOldEntry = Hex("0A  03 C0 21 43  01  34 12  03 00  5B");
Bytes StartingLibrary() { return Concat({Header(1, 94, 11, 0x0400, 5), kOldData, kOldEntry}); }

// Wheel 32105: k 3, N 5, G 2, win 2 with 3 right; T1 = 1, T2 = 20, T17 = 300, T20 = 5.
Bytes Wheel32105() {
  return ShortBin(5, 0x30, 2, 0x23, {{1, 1}, {2, 20}, {17, 300}, {20, 5}},
                  Hex("01 02 03 03 04 05"));
}

struct Fixture {
  TempDir dir;
  Fixture() {
    dir.Write("Lib.wlb", StartingLibrary());
    std::filesystem::create_directory(dir.path() / "bins");
  }
  void Bin(const std::string& name, const Bytes& bytes) const { dir.Write("bins/" + name, bytes); }
  int Run(std::ostringstream& out) const {
    // The library argument's extension is ignored and the BIN pattern's replaced.
    return RunTavrin({dir / "LIB.xyz", dir / "BINS/*.txt"}, out);
  }
};

TEST(Tavrin, AppendsWheelsOfBothHeaderFormsAsWorkedOutByHand) {
  Fixture f;
  f.Bin("32105.BIN", Wheel32105());
  // Record form, k 4 with 1 power number, N 6, G 2, win 3 with 4 right. Version-2 words: min
  // (r4,h4) = 7; max row 7 column 3 = 2 (without jackpot, h = k - 1); max (r3,h3) = 1000;
  // min (r7,h7) = 9 lies outside the rows of a pick-4 wheel.
  f.Bin("43106.bin", RecordBin(4, 6, 2, 0x5C, {{13, 7}, {20, 2}, {30, 1000}, {1, 9}},
                               Hex("01 02 03 04  01 04 05 06")));
  f.Bin("dup.bin", Wheel32105());
  // Full wheel 33004: its games are not looked at.
  f.Bin("full.bin", ShortBin(4, 0x30, 4, 0x33, {}, Bytes(12, 0)));
  // Stored games 12 13 .. 1A 24 over N' 10 (one power number): index gaps win.
  f.Bin("gapsmethod.bin",
        ShortBin(11, 0x31, 10, 0x23, {},
                 Hex("01 02 03 01 02 04 01 02 05 01 02 06 01 02 07 01 02 08 01 02 09 01 02 0A "
                     "01 02 0B 01 03 05")));
  // Stored games 12 13 14 16: offsets 4 bytes, bitmaps 5, gaps 5.
  f.Bin("m1.bin", ShortBin(11, 0x31, 4, 0x22, {}, Hex("01 02 03 01 02 04 01 02 05 01 02 07")));
  f.Bin("short.bin", Bytes(81, 0));
  f.Bin("mismatch.bin", Concat({Wheel32105(), Hex("00")}));
  f.Bin("many.bin", ShortBin(6, 0x40, 16400, 0x33, {}, Bytes(64, 0)));  // 4 x 16400 = 64 in 16 bits
  f.Bin("defect.bin", ShortBin(9, 0x70, 9370, 0x33, {}, Bytes(54, 0)));  // 7 x 9370 = 54 in 16 bits
  f.Bin("pick8.bin", ShortBin(8, 0x80, 1, 0x88, {}, Hex("01 02 03 04 05 06 07 08")));
  f.Bin("notabin.txt", Wheel32105());

  std::ostringstream out;
  EXPECT_EQ(f.Run(out), 0);
  EXPECT_EQ(out.str(),
            "Adding Wheels:\n"
            ">>> Adding: 32105.BIN     as 32105\n"
            ">>> Adding: 43106.bin     as 43106-1\n"
            "*** defect.bin -- Wheel is defective.\n"
            "*** dup.bin -- Already in Library.\n"
            ">>> Adding: full.bin      as 33004\n"
            ">>> Adding: gapsmethod.bin as 32111-1\n"
            ">>> Adding: m1.bin        as 32011-1\n"
            "*** many.bin -- Wheel has too many combinations.\n"
            "***  pick8.bin -- Wheel has wrong bet size for Spindra program.\n"
            "5 Wheels added to Library for a total of 6\n");

  Bytes expected = Concat({
      Header(6, 107, 82, 0x0400, 5),
      kOldData,
      Hex("87 03"),           // 94: 32105, bitmaps (offsets 2 bytes too: the tie goes to bitmaps)
      Hex("87 03"),           // 96: 43106-1, its stored games 123 345 as bitmaps
      Hex("01 01 00 40 00"),  // 98: 32111-1, width 1, base 1, gaps 1 x 9 then 2
      Hex("00 01 02 04"),     // 103: 32011-1, offsets of 4 bits
      // 107: the directory in identifier order.
      Hex("04  04 40 00 01"),                               // 33004 full wheel, method 0
      Hex("15  02 80 20 02  02  CF FA  02 00  5E 00 00 00"  // 32105
          "    14 46 00 00 B0 C4 00 15"),
      Hex("0A  04 00 02 0A  01  F4 12  04 00  67"),         // 32011-1
      Hex("0A  0A 00 22 0A  03  8A 99  05 00  62"),         // 32111-1
      Hex("15  02 C0 20 2A  02  CF FA  02 00  60 00 00 00"  // 43106-1
          "    00 5C 48 00 33 00 00 E8"),
      kOldEntry,
  });
  EXPECT_EQ(f.dir.Read("Lib.wlb"), expected);
  // Only the library was written: no temporary file is left beside it.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(f.dir.path())) {
    names.insert(entry.path().filename().string());
  }
  EXPECT_EQ(names, (std::set<std::string>{"Lib.wlb", "bins"}));
}

TEST(Tavrin, RunThatAddsNothingLeavesTheFileUntouched) {
  Fixture f;
  f.Bin("short.bin", Bytes(40, 1));
  f.Bin("pick8.bin", ShortBin(8, 0x80, 1, 0x88, {}, Hex("01 02 03 04 05 06 07 08")));
  struct stat before;
  ASSERT_EQ(::stat((f.dir / "Lib.wlb").c_str(), &before), 0);

  std::ostringstream out;
  EXPECT_EQ(f.Run(out), 0);
  EXPECT_EQ(out.str(),
            "Adding Wheels:\n"
            "***  pick8.bin -- Wheel has wrong bet size for Spindra program.\n"
            "*** No Wheels Added to Library\n");
  struct stat after;
  ASSERT_EQ(::stat((f.dir / "Lib.wlb").c_str(), &after), 0);
  EXPECT_EQ(after.st_ino, before.st_ino);
  EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
  EXPECT_EQ(f.dir.Read("Lib.wlb"), StartingLibrary());
}

TEST(Tavrin, FatalLibraryProblemsEndTheRunAndLeaveTheFileAlone) {
  Bytes header = Header(1, 94, 11, 0x0400, 5);
  struct Case {
    const char* what;
    Bytes library;  // empty: no library file
    const char* message;
  } cases[] = {
      {"missing", {}, "Unable to open Wheel Library File."},
      {"short header", Bytes(header.begin(), header.begin() + 90), "Invalid Wheel Library."},
      {"version 3", Concat({Header(1, 94, 11, 0x0300, 5), kOldData, kOldEntry}),
       "This program can only add wheels to Version 4 WLB files."},
      {"version 2", Concat({Header(0, 91, 0, 0, 5)}),
       "This program can only add wheels to Version 4 WLB files."},
      {"directory past the end", Concat({header, kOldData, Hex("0A 03 C0")}),
       "Library is defective."},
      {"length byte 0", Concat({header, kOldData, Hex("00"), Bytes(10, 1)}),
       "Library is defective."},
      {"length byte 54", Concat({header, kOldData, Hex("36"), Bytes(10, 1)}),
       "Library is defective."},
      {"entries short of the directory size",
       Concat({Header(1, 94, 12, 0x0400, 5), kOldData, kOldEntry, Hex("01")}),
       "Library is defective."},
      {"directory inside the header", Concat({Header(0, 50, 0, 0x0400, 5), kOldData}),
       "Library is defective."},
  };
  for (const auto& c : cases) {
    Fixture f;
    if (c.library.empty()) {
      std::filesystem::remove(f.dir.path() / "Lib.wlb");
    } else {
      f.dir.Write("Lib.wlb", c.library);
    }
    f.Bin("32105.bin", Wheel32105());
    std::ostringstream out;
    EXPECT_EQ(f.Run(out), 1) << c.what;
    // A library that is not there is named.
    const std::string named =
        c.library.empty() ? "There is no file " + (f.dir / "LIB.WLB") + ".\n" : "";
    EXPECT_EQ(out.str(), std::string(c.message) + "\n" + named + "Program Terminated\n") << c.what;
    if (!c.library.empty()) {
      EXPECT_EQ(f.dir.Read("Lib.wlb"), c.library) << c.what;
    }
  }
}

TEST(Tavrin, ABinNameThatFindsNoFileIsNamedAndFailsARunThatAddsNothing) {
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  const std::string missing = f.dir / "BINS/NOFILE";
  std::ostringstream out;
  EXPECT_EQ(RunTavrin({f.dir / "LIB", missing}, out), 1);
  EXPECT_EQ(out.str(), "Adding Wheels:\n*** " + missing +
                           ".BIN -- No such file.\n*** No Wheels Added to Library\n");
  EXPECT_EQ(f.dir.Read("Lib.wlb"), StartingLibrary());

  std::ostringstream added;
  EXPECT_EQ(RunTavrin({f.dir / "LIB", missing, f.dir / "BINS/32105"}, added), 0);
  EXPECT_EQ(added.str(), "Adding Wheels:\n*** " + missing +
                             ".BIN -- No such file.\n>>> Adding: 32105.bin     as 32105\n"
                             "1 Wheels added to Library for a total of 2\n");
}

TEST(Tavrin, UsageScreenWithFewerThanTwoArguments) {
  const std::string usage =
      std::string(24, '\n') +
      "----------------- Tavrin Version 4 -------------------\n"
      "Appends one or more BIN format Wheels to WLB Version 4\n"
      "Format Wheel Libraries.\n"
      "\n"
      "Syntax:  TAVRIN LIBNAME BINFNAME [BINFNAME] [...]\n"
      "  LIBNAME is name of Version 4 library File with drive/path.\n"
      "  BINFNAME is complete path of BIN file (may include wild cards).\n"
      "examples:\n"
      "  tavrin varnw a:*     appends all Custom Wheels on disk in A.\n"
      "  Tavrin varnw5 a:5*   appends only Pick-5 wheels to Spindra Five\n"
      "  ONLY PICK-4 through PICK-7 Wheels can be added to Spindra programs.\n"
      "  Invalid custom wheels are ignored.\n";
  TempDir dir;
  for (const char* arguments : {"", "varnw"}) {
    ToolRun run = RunTool("tavrin", dir.path().string(), arguments);
    EXPECT_EQ(run.exit_code, 1) << arguments;
    EXPECT_EQ(run.output, usage) << arguments;
  }
}

TEST(Tavrin, ExecutableAppendsAndReportsFatalErrors) {
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  ToolRun added = RunTool("tavrin", f.dir.path().string(), "lib.wlb 'bins/3*'");
  EXPECT_EQ(added.exit_code, 0);
  EXPECT_EQ(added.output,
            "Adding Wheels:\n"
            ">>> Adding: 32105.bin     as 32105\n"
            "1 Wheels added to Library for a total of 2\n");

  ToolRun missing = RunTool("tavrin", f.dir.path().string(), "other 'bins/*'");
  EXPECT_EQ(missing.exit_code, 1);
  EXPECT_EQ(
      missing.output,
      "Unable to open Wheel Library File.\nThere is no file other.WLB.\nProgram Terminated\n");
}

TEST(FinishAppend, ReportsAFailedWrite) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "gone");
  dir.Write("gone/lib.wlb", StartingLibrary());
  AppendRun run;
  ASSERT_EQ(OpenLibraryForAppend(dir / "gone/lib.wlb", run, [] {}), OpenResult::kOpened);
  std::ostringstream out;
  AddBinWheel(run, "32105.bin", Wheel32105(), out);
  // The library's directory disappears before the new library can be written beside it.
  std::filesystem::remove_all(dir.path() / "gone");
  EXPECT_EQ(FinishAppend(run, out), FinishResult::kWriteFailed);
}

// Checks of the BIN fields that keep a wheel whose header and games disagree out of the
// library: each of these gets the defective line.
TEST(AddBinWheel, RefusesWheelsThatDoNotHoldTogether) {
  struct Case {
    const char* what;
    Bytes bin;
  } cases[] = {
      {"position above N", ShortBin(5, 0x30, 2, 0x23, {}, Hex("01 02 03 01 02 06"))},
      {"position 0", ShortBin(5, 0x30, 2, 0x23, {}, Hex("00 02 03 01 02 03"))},
      {"positions not ascending", ShortBin(5, 0x30, 2, 0x23, {}, Hex("01 02 03 01 03 03"))},
      {"game position among the power positions",
       ShortBin(6, 0x31, 2, 0x23, {}, Hex("01 02 03 01 01 03"))},
      {"no stored positions (P = k)", ShortBin(5, 0x33, 2, 0x23, {}, Hex("01 02 03 01 02 03"))},
      {"N - P below k - P", ShortBin(3, 0x40, 2, 0x34, {}, Hex("01 02 03 03 01 02 03 03"))},
      {"four power numbers", ShortBin(9, 0x74, 1, 0x67, {}, Hex("01 02 03 04 05 06 07"))},
      {"N beyond the identifier", ShortBin(200, 0x30, 2, 0x23, {}, Hex("01 02 03 01 02 04"))},
      {"right below win", ShortBin(5, 0x30, 2, 0x32, {}, Hex("01 02 03 01 02 04"))},
      {"full wheel of the wrong size", ShortBin(5, 0x30, 3, 0x33, {}, Bytes(9, 1))},
      {"prize table beyond 40 bytes",
       ShortBin(5, 0x30, 2, 0x23, {{1, 999},  {2, 999},  {3, 999},  {4, 999},  {5, 999},  {6, 999},
                                   {7, 999},  {8, 999},  {9, 999},  {10, 999}, {17, 999}, {18, 999},
                                   {19, 999}, {20, 999}, {21, 999}, {22, 999}, {23, 999}, {24, 999},
                                   {25, 999}, {26, 999}, {27, 999}, {28, 999}, {29, 999}},
                Hex("01 02 03 01 02 04"))},
  };
  for (const auto& c : cases) {
    AppendRun run = EmptyAppendRun();
    std::ostringstream out;
    AddBinWheel(run, "x.bin", c.bin, out);
    EXPECT_EQ(out.str(), "*** x.bin -- Wheel is defective.\n") << c.what;
    EXPECT_EQ(run.added, 0) << c.what;
    EXPECT_TRUE(run.new_blocks.empty()) << c.what;
  }
}

TEST(AddBinWheel, NameColumnAndFullLibrary) {
  struct Case {
    std::string name;
    size_t wheels_before;
    size_t directory_before;
    std::string line;
  } cases[] = {
      {"53012.BIN", 0, 0, ">>> Adding: 53012.BIN     as 32105\n"},
      {"ABCDEFGH.BIN", 0, 0, ">>> Adding: ABCDEFGH.BIN  as 32105\n"},
      {"a_very_long_name.bin", 0, 0, ">>> Adding: a_very_long_name.bin as 32105\n"},
      {"x.bin", 1235, 0, ">>> Adding: x.bin         as 32105\n"},
      {"x.bin", 1236, 0, "*** x.bin -- Library is full.\n"},
      // 32105's entry packs into 22 bytes.
      {"x.bin", 0, 0xFFFF - 22, ">>> Adding: x.bin         as 32105\n"},
      {"x.bin", 0, 0xFFFF - 21, "*** x.bin -- Library is full.\n"},
  };
  for (const auto& c : cases) {
    AppendRun run = EmptyAppendRun();
    run.table.resize(c.wheels_before);
    for (auto& record : run.table) record.set_id(0xFFFFFFFF);
    run.packed_directory_size = c.directory_before;
    std::ostringstream out;
    AddBinWheel(run, c.name, Wheel32105(), out);
    EXPECT_EQ(out.str(), c.line) << c.name << " " << c.wheels_before;
  }
}

TEST(StoreGames, ChoosesTheMethodAsTheSizesSay) {
  struct Case {
    const char* what;
    int numbers, pick, games;
    Bytes stored;
    int method;
    Bytes block;
  } cases[] = {
      // Gaps (5 bytes) beat bitmaps (8) though not offsets (2): either is enough.
      {"gaps smaller than bitmaps only", 20, 1, 3, Hex("01 02 03"), 3, Hex("01 01 00 00 00")},
      // binomial(49, 5) is above 600,000: gaps (5 bytes) are not tried against bitmaps (7).
      {"gaps not tried", 49, 5, 1, Hex("01 02 03 04 06"), 1, Hex("00 00 00 04")},
      {"offsets smaller", 10, 2, 4, Hex("01 02 01 03 01 04 01 06"), 1, Hex("00 01 02 04")},
      {"tie goes to bitmaps", 5, 3, 2, Hex("01 02 03 03 04 05"), 2, Hex("87 03")},
      // Not ascending, so no gaps (which would take 5 bytes): offsets 2 bytes, bitmaps 8.
      {"gaps fail", 20, 1, 3, Hex("03 02 01"), 1, Hex("10 40")},
  };
  for (const auto& c : cases) {
    StoredBlock block = StoreGames(c.stored, c.numbers, c.pick, c.games);
    EXPECT_EQ(block.method, c.method) << c.what;
    EXPECT_EQ(block.bytes, c.block) << c.what;
  }
}

TEST(WithForcedExtension, CutsOnlyTheFileNameAtItsFirstDot) {
  struct Case {
    const char* path;
    const char* result;
  } cases[] = {
      {"varnw", "varnw.WLB"},
      {"varnw.wlb", "varnw.WLB"},
      {"a.b.c", "a.WLB"},
      {"libs.old/varnw", "libs.old/varnw.WLB"},
      {"/x/v1.2/pick6.txt", "/x/v1.2/pick6.WLB"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithForcedExtension(c.path, ".WLB"), c.result) << c.path;
}

std::set<std::string> NamesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

const char* const kAddedOne =
    "Adding Wheels:\n"
    ">>> Adding: 32105.bin     as 32105\n"
    "1 Wheels added to Library for a total of 2\n";
const char* const kWriteFailed =
    "Adding Wheels:\n"
    ">>> Adding: 32105.bin     as 32105\n"
    "Unable to write Wheel Library File.\n"
    "Program Terminated\n";

// After every failure the library is whole under its name, old or grown, and the lines say
// which: the added line only when the grown library stands.
TEST(Tavrin, EveryFailedWriteLeavesTheLibraryWholeAndSaysSo) {
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  Bytes grown;
  std::ostringstream out;
  int code = -1;
  testing_support::SweepFileFaults(
      [&] { f.dir.Write("Lib.wlb", StartingLibrary()); },
      [&] {
        out.str("");
        code = f.Run(out);
      },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        if (!fault) grown = f.dir.Read("Lib.wlb");
        const Bytes library = f.dir.Read("Lib.wlb");
        ASSERT_NE(grown, StartingLibrary());
        if (library == grown) {
          EXPECT_EQ(code, 0) << where;
          EXPECT_EQ(out.str(), kAddedOne) << where;
        } else {
          EXPECT_EQ(library, StartingLibrary()) << where;
          EXPECT_EQ(code, 1) << where;
          EXPECT_EQ(out.str(), kWriteFailed) << where;
        }
        EXPECT_EQ(NamesIn(f.dir.path()), (std::set<std::string>{"Lib.wlb", "bins"})) << where;
      });
}

// With its standard output closed, TAVRIN's lines must not land in the library: the buffer of
// refusal lines that fills on the way would be written over its first bytes, which are then
// copied into the grown library. It comes out byte for byte as after a run with them open.
TEST(Tavrin, ClosedStandardOutputLeavesTheLibraryAsANormalRunDoes) {
  const auto library_after = [](const std::string& redirection) {
    Fixture f;
    for (int copy = 0; copy < 150; ++copy) f.Bin(std::to_string(copy) + ".bin", Wheel32105());
    const ToolRun run = RunTool("tavrin", f.dir.path().string(), "lib 'bins/*' " + redirection);
    EXPECT_EQ(run.exit_code, 0) << redirection;
    return f.dir.Read("Lib.wlb");
  };
  const Bytes normal = library_after("");
  ASSERT_EQ(normal.size(), StartingLibrary().size() + 2 + 22);
  EXPECT_EQ(library_after(">&-"), normal);
}

TEST(Tavrin, LibraryInAReadOnlyDirectoryIsLeftAsItWas) {
  testing_support::FileFaultsCleared cleared;
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  // The temporary file cannot be made beside the library.
  platform::FailFileOperation(platform::FileOperation::kCreate, 1, true);
  std::ostringstream out;
  EXPECT_EQ(f.Run(out), 1);
  EXPECT_EQ(out.str(), kWriteFailed);
  EXPECT_EQ(f.dir.Read("Lib.wlb"), StartingLibrary());
}

TEST(Tavrin, LibraryReachedThroughALinkIsGrownWhereItLies) {
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  std::filesystem::create_symlink("Lib.wlb", f.dir.path() / "link.wlb");
  std::ostringstream out;
  EXPECT_EQ(RunTavrin({f.dir / "link", f.dir / "bins/*"}, out), 0);
  EXPECT_EQ(out.str(), kAddedOne);
  EXPECT_TRUE(std::filesystem::is_symlink(f.dir.path() / "link.wlb"));
  EXPECT_EQ(f.dir.Read("Lib.wlb").size(), StartingLibrary().size() + 2 + 22);
}

// The reader refuses a wheel of more than 100 numbers, so it is never added.
TEST(AddBinWheel, NumbersUsedUpTo100) {
  struct Case {
    uint8_t numbers;
    std::string line;
  } cases[] = {
      {100, ">>> Adding: x.bin         as 321100\n"},
      {101, "*** x.bin -- Wheel uses more than 100 numbers.\n"},
      {120, "*** x.bin -- Wheel uses more than 100 numbers.\n"},
  };
  for (const auto& c : cases) {
    AppendRun run = EmptyAppendRun();
    std::ostringstream out;
    const Bytes bin = ShortBin(c.numbers, 0x30, 2, 0x23, {}, Hex("01 02 03 01 02 04"));
    AddBinWheel(run, "x.bin", bin, out);
    EXPECT_EQ(out.str(), c.line) << int{c.numbers};
  }
}

// Past the file size limit the write fails like a full disk: no signal ends the program, and
// no temporary file is left.
TEST(Tavrin, ExecutableBeyondTheFileSizeLimitFailsCleanly) {
  Fixture f;
  const Bytes big =
      Concat({Header(1, 91 + 2000, 11, 0x0400, 5), kOldData, Bytes(1997, 0xAA), kOldEntry});
  f.dir.Write("Lib.wlb", big);
  f.Bin("32105.bin", Wheel32105());
  ToolRun run = RunTool("tavrin", f.dir.path().string(), "lib 'bins/*'", "", "ulimit -f 2;");
  EXPECT_EQ(run.exit_code, 1);
  EXPECT_EQ(run.output, kWriteFailed);
  EXPECT_EQ(f.dir.Read("Lib.wlb"), big);
  EXPECT_EQ(NamesIn(f.dir.path()), (std::set<std::string>{"Lib.wlb", "bins"}));
}

// Full wheel 33004: 4 games of 4 numbers, whose games are not looked at.
Bytes Wheel33004() { return ShortBin(4, 0x30, 4, 0x33, {}, Bytes(12, 0)); }

// The identifiers of the library's wheels, read as the append reads them; empty when the
// library is not whole.
std::set<std::string> WheelsIn(const std::string& library) {
  AppendRun run;
  if (OpenLibraryForAppend(library, run, [] {}) != OpenResult::kOpened) return {};
  std::set<std::string> wheels;
  for (const wheellib::DirectoryRecord& record : run.table)
    wheels.insert(wheellib::FormatWheelId(record.id()));
  return wheels;
}

std::string TavrinProgram() { return std::string(std::getenv("WHEEL_BINARY_DIR")) + "/bin/tavrin"; }

// Two TAVRIN programs adding a wheel each to one library at once take turns: each wheel that
// one of them reports added is in the library afterwards, and both are.
TEST(Tavrin, TwoRunsAtOnceBothAddTheirWheel) {
  Fixture f;
  f.Bin("32105.bin", Wheel32105());
  std::filesystem::create_directory(f.dir.path() / "other");
  f.dir.Write("other/33004.bin", Wheel33004());
  TempDir outputs;
  const std::string both = "cd '" + f.dir.path().string() + "' && { '" + TavrinProgram() +
                           "' lib 'bins/*' > '" + (outputs / "a") + "' & '" + TavrinProgram() +
                           "' lib 'other/*' > '" + (outputs / "b") + "' & wait; }";
  const std::string waited = "lib.WLB is in use by another program; waiting for it.\n";
  for (int round = 0; round < 30; ++round) {
    f.dir.Write("Lib.wlb", StartingLibrary());
    ASSERT_EQ(std::system(both.c_str()), 0) << round;
    EXPECT_EQ(WheelsIn(f.dir / "Lib.wlb"), (std::set<std::string>{"53110", "32105", "33004"}))
        << round;
    // One of them added its wheel to the other's: a total of 2, then of 3. The second to come
    // may have had to wait.
    const Bytes a = outputs.Read("a");
    const Bytes b = outputs.Read("b");
    std::string lines = std::string(a.begin(), a.end()) + std::string(b.begin(), b.end());
    const size_t waited_at = lines.find(waited);
    if (waited_at != std::string::npos) lines.erase(waited_at, waited.size());
    EXPECT_NE(lines.find("1 Wheels added to Library for a total of 2\n"), std::string::npos)
        << lines;
    EXPECT_NE(lines.find("1 Wheels added to Library for a total of 3\n"), std::string::npos)
        << lines;
    EXPECT_EQ(lines.find("in use"), std::string::npos) << lines;
  }
}

// What the second TAVRIN says when it waited for a library that holds `total` wheels with its
// own once it has added it.
std::string SecondAddedLines(const Fixture& f, int total) {
  return f.dir / "lib" + ".WLB is in use by another program; waiting for it.\n" +
         "Adding Wheels:\n>>> Adding: 33004.bin     as 33004\n" +
         "1 Wheels added to Library for a total of " + std::to_string(total) + "\n";
}

// A second TAVRIN, the real program, adding the wheel of other/33004.bin to the fixture's
// library beside a first writer; its lines go to a file of `out_dir`.
class SecondTavrin {
 public:
  SecondTavrin(const Fixture& f, const TempDir& out_dir)
      : output_(out_dir / "second.out"), waiting_line_(SecondAddedLines(f, 0)) {
    waiting_line_.resize(waiting_line_.find('\n') + 1);
    const std::string program = TavrinProgram();
    const std::string library = f.dir / "lib";
    const std::string pattern = f.dir / "other/*";
    pid_ = ::fork();
    if (pid_ == 0) {
      const int fd = ::open(output_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
      if (fd < 0 || ::dup2(fd, 1) < 0) ::_exit(126);
      ::execl(program.c_str(), "tavrin", library.c_str(), pattern.c_str(), nullptr);
      ::_exit(127);
    }
  }
  // Whether it says it waits for the library, within 30 seconds.
  bool Waits() const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (Lines() == waiting_line_) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
  }
  // Its exit code once it has ended; its lines in `lines`.
  int Finish(std::string& lines) const {
    int status = 0;
    if (::waitpid(pid_, &status, 0) != pid_ || !WIFEXITED(status)) return -1;
    lines = Lines();
    return WEXITSTATUS(status);
  }

 private:
  std::string Lines() const {
    std::ifstream in(output_);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::string output_;
  std::string waiting_line_;
  pid_t pid_ = -1;
};

// The first writer's part, as TAVRIN runs it after its first line: from the library held and
// read to the grown library written and reported, with `beside` run while it holds the library.
FinishResult FirstWriter(const Fixture& f, std::ostream& out, const std::function<void()>& beside) {
  AppendRun run;
  if (OpenLibraryForAppend(f.dir / "lib.wlb", run, [] {}) != OpenResult::kOpened) {
    return FinishResult::kWriteFailed;
  }
  beside();
  AddBinFile(run, f.dir / "bins/32105.bin", "32105.bin", out);
  return FinishAppend(run, out);
}

const char* const kFirstAdded =
    ">>> Adding: 32105.bin     as 32105\n"
    "1 Wheels added to Library for a total of 2\n";

// A first writer of wheel 32105 and a second TAVRIN of wheel 33004 waiting for it.
struct TwoWriters : Fixture {
  TempDir outputs;
  Bytes both;         // the library after the first and then the second
  Bytes second_only;  // the library after the second alone
  TwoWriters() {
    Bin("32105.bin", Wheel32105());
    std::filesystem::create_directory(dir.path() / "other");
    dir.Write("other/33004.bin", Wheel33004());
    std::ostringstream out;
    dir.Write("Lib.wlb", StartingLibrary());
    EXPECT_EQ(RunTavrin({dir / "lib", dir / "other/*"}, out), 0);
    second_only = dir.Read("Lib.wlb");
    dir.Write("Lib.wlb", StartingLibrary());
    EXPECT_EQ(FirstWriter(*this, out, [] {}), FinishResult::kWritten);
    EXPECT_EQ(RunTavrin({dir / "lib", dir / "other/*"}, out), 0);
    both = dir.Read("Lib.wlb");
    EXPECT_EQ(WheelsIn(dir / "Lib.wlb"), (std::set<std::string>{"53110", "32105", "33004"}));
  }
  // After the first ended, reporting its wheel added or not, and the second ended too: the
  // library holds the first's wheel exactly when it was reported, always the second's, and is
  // whole, with nothing left beside it; the second says it waited and added its wheel.
  void Check(bool first_reported, int second_code, const std::string& second_lines,
             const std::string& where) const {
    EXPECT_EQ(dir.Read("Lib.wlb"), first_reported ? both : second_only) << where;
    EXPECT_EQ(second_code, 0) << where;
    EXPECT_EQ(second_lines, SecondAddedLines(*this, first_reported ? 3 : 2)) << where;
    EXPECT_EQ(NamesIn(dir.path()), (std::set<std::string>{"Lib.wlb", "bins", "other"})) << where;
  }
};

// Whatever write of a first writer fails, a second TAVRIN that waited for it adds its wheel to
// what the first left.
TEST(Tavrin, EveryFailedWriteOfAFirstWriterLeavesTheSecondItsTurn) {
  TwoWriters f;
  std::ostringstream out;
  FinishResult first = FinishResult::kNothingAdded;
  int second_code = -1;
  std::string second_lines;
  const int tried = testing_support::SweepFileFaults(
      [&] { f.dir.Write("Lib.wlb", StartingLibrary()); },
      [&] {
        out.str("");
        std::optional<SecondTavrin> second;
        first = FirstWriter(f, out, [&] {
          second.emplace(f, f.outputs);
          EXPECT_TRUE(second->Waits());
        });
        second_code = second ? second->Finish(second_lines) : -1;
      },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        const bool reported = first == FinishResult::kWritten;
        EXPECT_EQ(out.str(), reported ? kFirstAdded : ">>> Adding: 32105.bin     as 32105\n")
            << where;
        f.Check(reported, second_code, second_lines, where);
      });
  EXPECT_GT(tried, 8);
}

// Killed at any file operation, a first writer leaves the library whole, and the second TAVRIN
// that waited for it adds its wheel.
TEST(Tavrin, AFirstWriterKilledAnywhereLeavesTheSecondItsTurn) {
  TwoWriters f;
  int calls = 0;
  {
    testing_support::FileFaultsCleared cleared;
    f.dir.Write("Lib.wlb", StartingLibrary());
    std::ostringstream out;
    FirstWriter(f, out, [] {});
    calls = platform::AllFileOperationCalls();
  }
  ASSERT_GT(calls, 3);
  for (int nth = 1; nth <= calls; ++nth) {
    f.dir.Write("Lib.wlb", StartingLibrary());
    int held[2];
    int go[2];
    int report[2];
    ASSERT_EQ(::pipe2(held, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(report, O_CLOEXEC), 0);
    const pid_t first = ::fork();
    if (first == 0) {
      platform::ResetFileFaults();
      platform::EndProcessAtFileOperation(nth, 9);
      std::ostringstream out;
      char byte = 1;
      const FinishResult result = FirstWriter(f, out, [&] {
        [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
        [[maybe_unused]] ssize_t heard = ::read(go[0], &byte, 1);
      });
      const std::string said = out.str();
      [[maybe_unused]] ssize_t reported = ::write(report[1], said.data(), said.size());
      ::_exit(result == FinishResult::kWritten ? 0 : 1);
    }
    ::close(held[1]);
    ::close(report[1]);
    char byte = 0;
    ASSERT_EQ(::read(held[0], &byte, 1), 1) << nth;
    const SecondTavrin second(f, f.outputs);
    EXPECT_TRUE(second.Waits()) << nth;
    ASSERT_EQ(::write(go[1], &byte, 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(first, &status, 0), first);
    std::string first_lines(256, '\0');
    first_lines.resize(static_cast<size_t>(
        std::max<ssize_t>(0, ::read(report[0], first_lines.data(), first_lines.size()))));
    std::string second_lines;
    const int second_code = second.Finish(second_lines);
    // Killed, it said nothing; the kill may have come after its rename all the same.
    const bool reported = first_lines == kFirstAdded;
    EXPECT_TRUE(reported || first_lines.empty()) << nth << ": " << first_lines;
    if (WIFEXITED(status) && WEXITSTATUS(status) == 9) {
      EXPECT_TRUE(first_lines.empty()) << nth;
      const bool first_landed = f.dir.Read("Lib.wlb") == f.both;
      f.Check(first_landed, second_code, second_lines, "kill #" + std::to_string(nth));
    } else {
      f.Check(reported, second_code, second_lines, "ended #" + std::to_string(nth));
    }
    for (int fd : {held[0], go[0], go[1], report[0]}) ::close(fd);
  }
}

}  // namespace
