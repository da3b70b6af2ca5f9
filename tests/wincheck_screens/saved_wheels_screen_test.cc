// The saved wheels screen: its list and where it stands, marking, deleting, editing a
// reference in place, viewing a saved wheel on the wheel screen, and the file written when the
// screen is left (only when something changed).
#include "wincheck/saved_wheels_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/play_fixture.h"
#include "play/wheel_screen.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "ui/windows.h"
#include "wincheck/saved_wheel_line.h"

namespace {

using play_testing::FirstCombinations;
using play_testing::Id;
using tickets::WheelRecord;

// 20 numbers in 100 games; SetUp puts this wheel in play with the first 100 combinations, so the
// library holds it and it can be viewed.
constexpr wheellib::WheelId kWheel = Id(6, 0, 20, 100, 3, 6);
// The screen shows a set mark as this character, while FormatSavedWheelLine writes the byte 0xFE
// in that column.
const std::string kMark = "■";

// A saved record of kWheel with numbers 1..20, saved on 1 May 2003.
WheelRecord Saved(const std::string& reference, uint8_t mark = 0) {
  WheelRecord record;
  record.set_mark(mark);
  record.set_identifier(kWheel);
  record.set_saved_date(text::PackDate(2003, 5, 1));
  record.set_reference(reference);
  record.set_number_count(20);
  for (int p = 1; p <= 20; ++p) record.set_number(p, static_cast<uint8_t>(p));
  return record;
}

// A header of kWinCheckHeaderSize zero bytes with the record count in byte 0 and kWinCheckVersion
// in byte 3, then each record's bytes in order. Tests write it as input and compare the file on
// disk with it, so a table left unchanged must read back byte for byte.
std::vector<uint8_t> FileOf(const std::vector<WheelRecord>& records) {
  std::vector<uint8_t> bytes(wincheck::kWinCheckHeaderSize);
  bytes[0] = static_cast<uint8_t>(records.size());
  bytes[3] = wincheck::kWinCheckVersion;
  for (const WheelRecord& record : records) {
    bytes.insert(bytes.end(), record.bytes.begin(), record.bytes.end());
  }
  return bytes;
}

class SavedWheelsTest : public play_testing::PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    UseWheel(kWheel, FirstCombinations(6, 20, 100));
    // View goes through this seam to the play screen's ShowWheel; TearDown clears the seam so no
    // later test inherits it.
    wincheck::SetSavedWheelsSeam({.show_wheel = play::ShowWheel});
  }
  void TearDown() override {
    wincheck::SetSavedWheelsSeam({});
    PlayScreenTest::TearDown();
  }

  // TEST.CKF holding `records`, loaded as the table.
  void Load(const std::vector<WheelRecord>& records) {
    directory_.dir().Write("TEST.CKF", FileOf(records));
    // LoadWinCheckFile takes the name without its .CKF extension and returns 0 on success.
    ASSERT_EQ(wincheck::LoadWinCheckFile("TEST"), 0);
  }
  std::vector<uint8_t> FileOnDisk() { return directory_.dir().Read("TEST.CKF"); }

  void Run(const std::vector<platform::KeyCode>& keys) {
    script.AddKeys(keys);
    wincheck::ShowSavedWheels();
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
  }
  // 76 columns from screen column 3: a record line with its padding.
  std::string Line(size_t key, int row) { return RowAtKey(key, row, 3, 76); }
};

// Columns: record number right-aligned in four, the mark (a given character replaces 0xFE), saved
// date, win type, type number, numbers, power count (blank for 0), games grouped by thousands,
// reference.
TEST(SavedWheelLine, ColumnsOfTheSummary) {
  WheelRecord record = Saved("Lucky", 1);
  EXPECT_EQ(wincheck::FormatSavedWheelLine(1, record),
            "   1  \xFE  5/01/03 3/6  633 20       100  Lucky");
  EXPECT_EQ(wincheck::FormatSavedWheelLine(455, record, 'X'),
            " 455  X  5/01/03 3/6  633 20       100  Lucky");
  record.set_mark(0);
  record.set_identifier(Id(7, 2, 42, 1234, 4, 7));
  EXPECT_EQ(wincheck::FormatSavedWheelLine(12, record),
            "  12     5/01/03 4/7  743 42  2  1,234  Lucky");
}

TEST_F(SavedWheelsTest, ListsTheRecordsWithTheLastOneHighlighted) {
  Load({Saved("First", 1), Saved("Second"), Saved("Third")});
  Run({ui::kEscKey});
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  EXPECT_EQ(RowAtKey(0, 4, 26, 28), " WHEELS SAVED FOR WIN CHECK ");
  EXPECT_EQ(RowAtKey(0, 5, 3, 49), wincheck::kSavedWheelsHeading);
  EXPECT_EQ(Line(0, 6),
            "   1  " + kMark + "  5/01/03 3/6  633 20       100  First" + std::string(31, ' '));
  EXPECT_EQ(RowAtKey(0, 8, 3, 45), "   3     5/01/03 3/6  633 20       100  Third");
  EXPECT_EQ(RowAtKey(0, 23, 30, 20), " SAVED WHEELS:    3 ");
  EXPECT_EQ(RowAtKey(0, 25, 1, 61),
            "F1-Help  F2-Print  F3-Edit F4-View  F5-Mark  F6-Del  F7-Check");
  // The bar on the last record in the Box colour, the other lines and the frame in Highlight.
  EXPECT_EQ(AttrAtKey(0, 3, 8), ui::Colour(ui::kBoxColour));
  // With the check above, this shows the bar spans screen columns 3 to 78 of the highlighted row.
  EXPECT_EQ(AttrAtKey(0, 78, 8), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(AttrAtKey(0, 3, 7), highlight);
  EXPECT_EQ(AttrAtKey(0, 2, 4), highlight);
  EXPECT_EQ(CharAtKey(0, 2, 4), 0xC9);
  // Nothing changed: nothing written.
  EXPECT_EQ(FileOnDisk(), FileOf({Saved("First", 1), Saved("Second"), Saved("Third")}));
}

TEST_F(SavedWheelsTest, ALongListOpensAtItsLastPageAndMarksAreToggled) {
  std::vector<WheelRecord> records;
  for (int r = 1; r <= 20; ++r) records.push_back(Saved("Wheel " + std::to_string(r)));
  Load(records);
  // Key k's frame is the screen as key k is read. The first space marks record 19 (frame 2), the
  // second unmarks it (frame 3) and the third marks it again. F5 then opens the mark menu: '2'
  // marks all, '3' unmarks all, and the last F5 '1' leaves record 19 marked.
  Run({ui::kUpKey, ' ', ' ', ' ', ui::kF5, '2', ui::kF5, '3', ui::kF5, '1', ui::kEscKey});
  // Seventeen lines: records 4..20, the bar on the last.
  EXPECT_EQ(RowAtKey(0, 6, 3, 4), "   4");
  EXPECT_EQ(RowAtKey(0, 22, 3, 4), "  20");
  EXPECT_EQ(AttrAtKey(0, 3, 22), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(RowAtKey(2, 21, 3, 7), "  19  " + kMark);
  EXPECT_EQ(RowAtKey(3, 21, 3, 7), "  19   ");
  EXPECT_TRUE(ShownAtKey(5, "Mark for Win Check"));
  EXPECT_EQ(RowAtKey(6, 6, 3, 7), "   4  " + kMark);  // all marked
  EXPECT_EQ(RowAtKey(6, 22, 3, 7), "  20  " + kMark);
  EXPECT_EQ(RowAtKey(8, 22, 3, 7), "  20   ");  // all unmarked
  // Only record 19 ends marked; that change is written on leaving.
  records[18].set_mark(1);
  EXPECT_EQ(FileOnDisk(), FileOf(records));
}

TEST_F(SavedWheelsTest, DeletingClosesTheGapAndTheLastDeletionClosesTheScreen) {
  Load({Saved("One"), Saved("Two"), Saved("Three")});
  // Up moves the bar to record 2. F6 asks, 'N' keeps the record, and F6 with 'Y' deletes it.
  // Ctrl-Y then deletes the highlighted record without asking. The last deletion leaves the screen
  // with no Esc, and the empty table is still written.
  Run({ui::kUpKey, ui::kF6, 'N', ui::kF6, 'Y', ui::kCtrlY, ui::kCtrlY});
  EXPECT_TRUE(ShownAtKey(2, "Verify: Delete System (Y/N)?"));
  // Record 2 went; the bar stays on its line, now record 2 (Three).
  EXPECT_EQ(RowAtKey(5, 7, 3, 45), "   2     5/01/03 3/6  633 20       100  Three");
  EXPECT_EQ(RowAtKey(5, 23, 30, 20), " SAVED WHEELS:    2 ");
  EXPECT_EQ(AttrAtKey(5, 3, 7), ui::Colour(ui::kBoxColour));
  // Ctrl-Y deleted Three at once; the bar moved up to One, deleted next.
  EXPECT_EQ(AttrAtKey(6, 3, 6), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(wincheck::SavedWheelCount(), 0);
  EXPECT_EQ(FileOnDisk(), FileOf({}));
}

TEST_F(SavedWheelsTest, DeletionZeroesTheSlotTheLastRecordLeft) {
  Load({Saved("One"), Saved("Two"), Saved("Three")});
  // Numbers are 1-based: deleting record 1 moves the others down one slot and zeroes the slot the
  // last record left; a number past the count changes nothing.
  wincheck::DeleteSavedWheel(1);
  const wincheck::WinCheckTable& table = wincheck::WinCheckFileTable();
  EXPECT_EQ(table.count, 2);
  EXPECT_EQ(table.slots[0], Saved("Two"));
  EXPECT_EQ(table.slots[1], Saved("Three"));
  EXPECT_EQ(table.slots[2], WheelRecord{});
  wincheck::DeleteSavedWheel(3);  // no such record
  EXPECT_EQ(table.count, 2);
}

TEST_F(SavedWheelsTest, AReferenceIsEditedInPlace) {
  Load({Saved("Old")});
  // 'e' edits the highlighted reference and Ctrl-Y empties it. Inside the edit, F1 shows the help
  // message and Esc closes that message. Enter stores the text, and the last Esc leaves the list.
  Run({'e', ui::kCtrlY, 'n', 'e', 'w', ' ', 'o', 'n', 'e', ui::kF1, ui::kEscKey, ui::kEnterKey,
       ui::kEscKey});
  EXPECT_EQ(RowAtKey(1, 25, 1, 8), "F1-Help ");
  EXPECT_EQ(AttrAtKey(1, 3, 6), ui::Colour(ui::kHighlightColour));
  EXPECT_TRUE(ShownAtKey(10, "Help Information is Not Available."));
  // The typed "new one" is shown and stored as "New One".
  EXPECT_EQ(RowAtKey(12, 6, 41, 12), "  New One   ");
  EXPECT_EQ(RowAtKey(12, 25, 1, 7), "F1-Help");
  EXPECT_EQ(wincheck::SavedWheel(1).reference(), "New One");
}

TEST_F(SavedWheelsTest, AViewedWheelIsItsRecordAndSavingItAgainMovesTheListToItsEnd) {
  Load({Saved("First"), Saved("Second")});
  tickets::WheelRecord before;
  before.set_reference("Being played");
  wincheck::CurrentWheelRecord() = before;
  // Enter views record 1 on the wheel screen. F5 there warns that the wheel is already saved, and
  // 'Y' saves it again under the typed reference. The two Esc keys leave the wheel screen and then
  // the list.
  Run({ui::kUpKey, ui::kEnterKey, ui::kF5, 'Y', 'a', 'g', 'a', 'i', 'n', ui::kEnterKey, ui::kEscKey,
       ui::kEscKey});
  // The wheel screen shows the first record as it was saved.
  EXPECT_EQ(RowAtKey(2, 5, 3, 9), "01 02 03 ");
  EXPECT_EQ(RowAtKey(2, 6, 3, 32), "Saved:  5/01/03  REF: First     ");
  EXPECT_TRUE(ShownAtKey(3, "This Wheel is already Saved."));
  // Back on the list, the new third record is highlighted at the end.
  EXPECT_EQ(RowAtKey(11, 8, 3, 45).substr(0, 4), "   3");
  EXPECT_EQ(AttrAtKey(11, 3, 8), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(wincheck::SavedWheel(3).reference(), "Again");
  // Viewing borrows the current wheel record and puts back the one being played.
  EXPECT_EQ(wincheck::CurrentWheelRecord(), before);
  // Three records of 144 bytes each follow the header.
  EXPECT_EQ(FileOnDisk().size(), wincheck::kWinCheckHeaderSize + 3 * 144);
}

TEST_F(SavedWheelsTest, AWheelTheLibraryDoesNotHoldIsNotShown) {
  WheelRecord stranger = Saved("Elsewhere");
  stranger.set_identifier(Id(6, 0, 21, 5, 3, 6));
  Load({stranger});
  // The first Enter asks to view the record; the second dismisses the message.
  Run({ui::kEnterKey, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(ShownAtKey(1, "Wheel Not in Library."));
}

TEST_F(SavedWheelsTest, ViewPrintAndCheckGoThroughTheSeamOrBeep) {
  Load({Saved("One"), Saved("Two")});
  // With an empty seam, view (Enter), print ('p') and check (F7) each only beep.
  wincheck::SetSavedWheelsSeam({});
  Run({ui::kEnterKey, 'p', ui::kF7, ui::kEscKey});
  EXPECT_EQ(Beeps(), 3);

  // Static, so the captureless lambdas given to the seam can reach them.
  static int printed;
  static int checked_from;
  wincheck::SetSavedWheelsSeam({.print_saved_wheels = [] { ++printed; },
                                .check_marked_wheels = [](int number) { checked_from = number; }});
  // Up moves the bar from record 2 to record 1, and the check gets that record's number. Beeps
  // counts over the whole script, so 3 still means no new beep.
  Run({ui::kF2, ui::kUpKey, 'c', ui::kEscKey});
  EXPECT_EQ(printed, 1);
  EXPECT_EQ(checked_from, 1);
  EXPECT_EQ(Beeps(), 3);
}

}  // namespace
