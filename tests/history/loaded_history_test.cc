// History files on disk: the older layout converted in place (and left alone when the new one
// cannot be written), loading a history and its drawings, and files that cannot be read.
#include "history/loaded_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "history_files/history_file.h"
#include "history_files/history_format.h"
#include "history_fixture.h"
#include "platform/console_screen.h"
#include "platform/file_locks.h"
#include "platform/script_console.h"
#include "support/file_fault_sweep.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"

using wheellib::PutWord;

namespace history {
namespace {

using history_testing::Bytes;
using history_testing::Date;
using history_testing::Drawing;
using history_testing::Field;
using history_testing::GameHeader;
using history_testing::HistoryTest;
using history_testing::Joined;
using history_testing::MsbFirst;

const Bytes kOlderDrawings = Joined({Drawing(Date(1998, 5, 2), {1, 2, 3, 4, 5, 6, 7}),
                                     Drawing(Date(1998, 5, 6), {10, 20, 30, 40, 49, 9, 8}, 7)});

// An older-layout file: bytes 4-76 of a header (flags 93h, two drawings of 6 + 1), then the
// drawings unpacked.
Bytes OlderFile(const Bytes& drawings, int count) {
  HistoryHeader header = GameHeader(6, 1, 49, count, 0x93, "Old Lotto");
  header.bytes[6] = 0xAB;  // reserved, kept
  header.set_range_entry(1, {Date(1998, 1, 1), 49});
  Bytes file(header.bytes.begin() + 4, header.bytes.begin() + 77);
  file.insert(file.end(), drawings.begin(), drawings.end());
  return file;
}

bool Shows(const platform::Frame& frame, const std::string& text) {
  for (int row = 1; row <= platform::kScreenRows; ++row) {
    if (platform::RowText(frame, row).find(text) != std::string::npos) return true;
  }
  return false;
}

class HistoryFiles : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ui::ResetUiState();
    ui::InitScreen({"CO80"});
    SetHistoryDirectory(Prefix());
  }
  void TearDown() override {
    ui::ResetUiState();
    HistoryTest::TearDown();
  }
  size_t FilesInDirectory() const {
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                             std::filesystem::directory_iterator()));
  }
  void WriteHistory(const std::string& name, HistoryHeader header, const Bytes& drawings) {
    dir_.Write(name + ".SLH", EncodeHistory(header, drawings).value());
  }
};

TEST_F(HistoryFiles, OlderLayoutIsRewrittenInTheCurrentOneAtItsFirstRead) {
  dir_.Write("OLD.SLH", OlderFile(kOlderDrawings, 2));
  ASSERT_EQ(OpenHistoryHeader("OLD").version, 2);

  const Bytes file = dir_.Read("OLD.SLH");
  ASSERT_GE(file.size(), 256u);
  Bytes expected(256, 0);
  const Bytes older = OlderFile(kOlderDrawings, 2);
  std::copy(older.begin(), older.begin() + 73, expected.begin() + 4);
  expected[0] = 'S', expected[1] = 'L', expected[2] = 'H', expected[3] = 2;
  expected[42] = 0x81;                      // bit 7 kept, bit 0 for the extra byte 7
  PutWord(&expected[8], Date(1998, 5, 2));  // first and last dates from the drawings
  PutWord(&expected[10], Date(1998, 5, 6));
  PutWord(&expected[47], Date(1998, 5, 2));  // range entry 1 starts at the first date
  PutWord(&expected[77], 1);
  PutWord(&expected[79], 32767);
  std::fill(expected.begin() + 243, expected.begin() + 251, 1);
  PutWord(&expected[251], 14);  // 2 × 9 fields of 6 bits
  expected[255] = 0x86;         // width 6, extra byte stored
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 256), expected);

  std::string bits;
  for (int value : {0, 0, 1, 2, 3, 4, 5, 6, 7, 4, 7, 10, 20, 30, 40, 49, 9, 8})
    bits += Field(value, 6);
  EXPECT_EQ(Bytes(file.begin() + 256, file.end()), MsbFirst(bits));

  // The second read takes the file as it is.
  ASSERT_TRUE(LoadHistory("OLD", true));
  EXPECT_EQ(dir_.Read("OLD.SLH"), file);
  EXPECT_EQ(Bytes(LoadedHistory().drawings.begin(), LoadedHistory().drawings.begin() + 20),
            kOlderDrawings);
}

TEST_F(HistoryFiles, SeventyTwoBytesAreNoHistoryAndSeventyThreeAreAnEmptyOne) {
  const Bytes older = OlderFile({}, 0);
  ASSERT_EQ(older.size(), 73u);
  dir_.Write("SHORT.SLH", Bytes(older.begin(), older.end() - 1));
  dir_.Write("EMPTY.SLH", older);

  EXPECT_EQ(OpenHistoryHeader("SHORT").version, 0);
  EXPECT_EQ(dir_.Read("SHORT.SLH").size(), 72u);
  EXPECT_EQ(CurrentGame().name, "");

  EXPECT_EQ(OpenHistoryHeader("EMPTY").version, 2);
  const Bytes file = dir_.Read("EMPTY.SLH");
  ASSERT_EQ(file.size(), 256u);
  EXPECT_EQ(Bytes(file.begin(), file.begin() + 4), (Bytes{'S', 'L', 'H', 2}));
  EXPECT_EQ(file[255], 0);
  EXPECT_EQ(CurrentGame().name, "EMPTY");
}

// While another program changes the history (an add holds its lock), the older file is read
// and converted in memory only: a rewrite from what was read before the add wrote would lose
// the added drawing. Nothing is told; the file is rewritten at a later read.
TEST_F(HistoryFiles, OlderFileHeldByAnotherProgramIsConvertedInMemoryOnly) {
  const Bytes older = OlderFile(kOlderDrawings, 2);
  dir_.Write("OLD.SLH", older);
  {
    const platform::LockAttempt other = platform::TryLockFile(dir_ / "OLD.SLH");
    ASSERT_EQ(other.outcome, platform::LockOutcome::kLocked);
    ASSERT_TRUE(LoadHistory("OLD", true));
    EXPECT_EQ(dir_.Read("OLD.SLH"), older);
    EXPECT_EQ(Bytes(LoadedHistory().drawings.begin(), LoadedHistory().drawings.begin() + 20),
              kOlderDrawings);
  }
  ASSERT_TRUE(LoadHistory("OLD", true));
  const Bytes rewritten = dir_.Read("OLD.SLH");
  ASSERT_GE(rewritten.size(), 3u);
  EXPECT_EQ(Bytes(rewritten.begin(), rewritten.begin() + 3), (Bytes{'S', 'L', 'H'}));
}

TEST_F(HistoryFiles, OlderFileStaysWhenItsConversionCannotBeWritten) {
  // A name this long leaves no room for the temporary file of the safe replace, so the
  // conversion cannot be written.
  const std::string name = std::string(240, 'A') + "OLD";
  const Bytes older = OlderFile(kOlderDrawings, 2);
  dir_.Write(name + ".SLH", older);

  platform::ScriptConsole script({ui::kEnterKey});
  ASSERT_TRUE(LoadHistory(name, true));
  EXPECT_EQ(dir_.Read(name + ".SLH"), older);
  EXPECT_EQ(LoadedHistory().header.packing(), 0x86);
  EXPECT_EQ(Bytes(LoadedHistory().drawings.begin(), LoadedHistory().drawings.begin() + 20),
            kOlderDrawings);
  EXPECT_EQ(LoadedDrawingCount(), 2);
  // The player is told, once, and the program goes on (the message itself is shown whole
  // in the sweep below, whose file has a name of a usual length).
  ASSERT_EQ(script.KeysRead(), 1u);
  EXPECT_TRUE(Shows(script.FrameAtKey(0), "Press ENTER to Acknowledge"));
}

// Whatever write of the conversion fails, the file is whole under its name, in the older
// layout or the current one, no temporary file is left, the drawings are read all the same,
// and the player is told exactly when the file stays in the older layout.
TEST_F(HistoryFiles, EveryFailedConversionLeavesTheFileWholeAndTellsThePlayer) {
  const Bytes older = OlderFile(kOlderDrawings, 2);
  Bytes converted;
  std::optional<platform::ScriptConsole> script;
  bool loaded = false;
  const int tried = testing_support::SweepFileFaults(
      [&] { dir_.Write("OLD.SLH", older); },
      [&] {
        script.reset();
        script.emplace(std::vector<platform::KeyCode>{ui::kEnterKey});
        loaded = LoadHistory("OLD", true);
      },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        const Bytes file = dir_.Read("OLD.SLH");
        if (!fault) converted = file;
        EXPECT_TRUE(file == older || file == converted) << where;
        EXPECT_EQ(FilesInDirectory(), 1u) << where;
        ASSERT_TRUE(loaded) << where;
        EXPECT_EQ(Bytes(LoadedHistory().drawings.begin(), LoadedHistory().drawings.begin() + 20),
                  kOlderDrawings)
            << where;
        EXPECT_EQ(script->KeysRead(), file == older ? 1u : 0u) << where;
        if (script->KeysRead() == 1) {
          EXPECT_TRUE(
              Shows(script->FrameAtKey(0), "Unable to write OLD.SLH in the current layout."))
              << where;
        }
      });
  EXPECT_NE(converted, older);
  EXPECT_GT(tried, 4);
}

// Killed at any file operation of the conversion, the file is whole, older or converted, and
// the next read converts it and clears what the killed one left.
TEST_F(HistoryFiles, KilledWhileConvertingTheFileIsWholeAndTheNextReadConverts) {
  const Bytes older = OlderFile(kOlderDrawings, 2);
  ASSERT_TRUE([&] {
    dir_.Write("OLD.SLH", older);
    return LoadHistory("OLD", true);
  }());
  const Bytes converted = dir_.Read("OLD.SLH");
  const int tried = testing_support::SweepKills(
      [&] { dir_.Write("OLD.SLH", older); }, [&] { LoadHistory("OLD", true); },
      [&](int nth) {
        const Bytes file = dir_.Read("OLD.SLH");
        EXPECT_TRUE(file == older || file == converted) << nth;
        ASSERT_TRUE(LoadHistory("OLD", true)) << nth;
        EXPECT_EQ(dir_.Read("OLD.SLH"), converted) << nth;
        EXPECT_EQ(FilesInDirectory(), 1u) << nth;
      });
  EXPECT_GT(tried, 2);
}

TEST_F(HistoryFiles, LoadingSetsTheGameAndHandsOutDrawingsInTheDrawingArea) {
  HistoryHeader header = GameHeader(5, 1, 69, 2, kFlagNumbersFromZero, "Power");
  header.set_pick_size(6);
  WriteHistory("POWER", header,
               Joined({Drawing(Date(2015, 10, 7), {18, 30, 40, 48, 52, 9}),
                       Drawing(Date(2015, 10, 10), {12, 27, 29, 43, 68, 1})}));
  ASSERT_TRUE(LoadHistory("power", true));  // any case finds the file

  const CurrentGameRecord& game = CurrentGame();
  EXPECT_EQ(game.name, "power");
  EXPECT_EQ(game.pick_size, 6);
  EXPECT_EQ(game.drawn_count, 5);
  EXPECT_EQ(game.bonus_count, 1);
  EXPECT_EQ(game.highest_number, 69);
  EXPECT_EQ(game.numbers_per_drawing, 6);
  EXPECT_EQ(game.record_size, 9);
  EXPECT_TRUE(game.numbers_start_at_zero);
  EXPECT_EQ(LoadedHistory().header.description(), "Power");

  DrawingArea last{};
  const Bytes drawing = Drawing(Date(2015, 10, 10), {12, 27, 29, 43, 68, 1});
  std::copy(drawing.begin(), drawing.end(), last.begin());
  EXPECT_EQ(GetDrawing(2), last);
  EXPECT_EQ(GetDrawing(3), DrawingArea{});
  EXPECT_EQ(GetDrawing(0), DrawingArea{});

  // Without drawings only the header is read.
  ASSERT_TRUE(LoadHistory("POWER", false));
  EXPECT_EQ(LoadedDrawingCount(), 0);
  EXPECT_EQ(LoadedHistory().header.drawing_count(), 2);
}

TEST_F(HistoryFiles, AFileThatCannotBeReadLeavesNothingLoaded) {
  HistoryHeader header = GameHeader(6, 1, 49, 2);
  Bytes file = EncodeHistory(header, Joined({Drawing(Date(2000, 1, 1), {1, 2, 3, 4, 5, 6, 7}),
                                             Drawing(Date(2000, 1, 4), {1, 2, 3, 4, 5, 6, 7})}))
                   .value();
  WriteHistory("GOOD", GameHeader(6, 1, 49, 1), Drawing(Date(2000, 1, 1), {1, 2, 3, 4, 5, 6, 7}));
  ASSERT_TRUE(LoadHistory("GOOD", true));

  // Cut short, a count of FFFFh over two drawings, 15-bit fields, and an older-layout file
  // with a number above its game's: each refused and left as it was.
  Bytes cut(file.begin(), file.end() - 1);
  Bytes count = file;
  PutWord(&count[header_offset::kDrawingCount], 0xFFFF);
  Bytes widths = file;
  widths[header_offset::kPacking] = 0x0F;
  const Bytes older = OlderFile(Joined({Drawing(Date(1998, 5, 2), {1, 2, 3, 4, 5, 6, 7}),
                                        Drawing(Date(1998, 5, 6), {10, 20, 30, 40, 50, 9, 8})}),
                                2);
  const struct {
    std::string name;
    const Bytes& bytes;
  } damaged[] = {{"CUT", cut}, {"COUNT", count}, {"WIDTHS", widths}, {"OLDER", older}};
  for (const auto& [name, bytes] : damaged) {
    ASSERT_TRUE(LoadHistory("GOOD", true));
    dir_.Write(name + ".SLH", bytes);
    EXPECT_FALSE(LoadHistory(name, true)) << name;
    EXPECT_EQ(LoadedDrawingCount(), 0) << name;
    EXPECT_EQ(GetDrawing(1), DrawingArea{}) << name;
    EXPECT_EQ(dir_.Read(name + ".SLH"), bytes) << name;
  }
  EXPECT_EQ(UnableToReadMessage("CUT"), "Unable to read CUT.SLH.");

  EXPECT_FALSE(LoadHistory("MISSING", true));
  EXPECT_EQ(CurrentGame().name, "");
}

}  // namespace
}  // namespace history
