// The printer settings screens as the player sees them: values, the modify mode's keys, the
// undo of Esc, and the keys that begin printing.
#include "print/printer_settings_screen.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "print/print_fixture.h"
#include "print/print_output.h"
#include "print/printer_settings.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace {

using platform::KeyCode;
// Short names for the arrow keys, used in the key scripts below.
constexpr KeyCode kDown = ui::kDownKey;
constexpr KeyCode kUp = ui::kUpKey;

// Screen rows of the full screen's items 1..10, and of its prompt line.
constexpr int kFullRow[] = {0, 10, 11, 12, 13, 14, 15, 16, 18, 19, 20};
constexpr int kPromptRow = 22;
// Screen columns of the marks (boxes 1-3) and of a number's three places.
constexpr int kMark[] = {0, 32, 48, 63};
// Number reads three characters from this column, so a one- or two-digit value keeps its leading
// blanks, e.g. " 60".
constexpr int kNumber = 30;

// Builds a run of one key; for example, Repeat(kDown, 5) moves from item 1 to item 6.
std::vector<KeyCode> Repeat(KeyCode key, int times) { return std::vector<KeyCode>(times, key); }

// Joins the parts in order into one script, so a test can mix runs of one key with single keys.
std::vector<KeyCode> Keys(std::initializer_list<std::vector<KeyCode>> parts) {
  std::vector<KeyCode> keys;
  for (const auto& part : parts) keys.insert(keys.end(), part.begin(), part.end());
  return keys;
}

// As the tests use them, key k names the screen as it stood when the script's key k was read. For
// the script F3, Up, Down, key 1 shows item 1 current after F3, and key 2 shows the item Up moved
// to.
class SettingsScreenTest : public print_testing::PrintTest {
 protected:
  // One character at the box's column: "x" when that box is chosen, a blank otherwise.
  std::string Mark(size_t key, int row, int box) { return RowAtKey(key, row, kMark[box], 1); }
  std::string Number(size_t key, int row) { return RowAtKey(key, row, kNumber, 3); }
  // An item counts as current when column 7 of its row has the box colour.
  bool Current(size_t key, int row) { return AttrAtKey(key, 7, row) == ui::Colour(ui::kBoxColour); }
};

// The zero bet_numbers_on shows Off, while zero spacing and line counts are replaced by 2 and 60
// before the screen is drawn.
TEST_F(SettingsScreenTest, FullScreenShowsZeroValuesAsTwoAndSixty) {
  UseSettings([](print::PrinterSettings& s) {
    s.column_spacing = 0;
    s.lines_per_page = 0;
    s.bet_numbers_on = 0;
  });
  script.AddKeys({ui::kEscKey});
  // Esc leaves the screen without printing, so the result is false.
  EXPECT_FALSE(print::PrinterSettingsFull());
  EXPECT_NE(RowAtKey(0, 9).find(" PRINTER SETTINGS "), std::string::npos);
  EXPECT_EQ(RowAtKey(0, kFullRow[1], 15, 39), "Page Headings:  (x) On          ( ) Off");
  EXPECT_EQ(RowAtKey(0, kFullRow[2], 17, 37), "Bet Numbers:  ( ) On          (x) Off");
  // The 2 shown here is already the replaced value, and the Settings checks at the end find it
  // stored.
  EXPECT_EQ(RowAtKey(0, kFullRow[4], 9, 32), "Spaces Between Cols:   2  Spaces");
  EXPECT_EQ(Number(0, kFullRow[9]), " 60");
  EXPECT_EQ(RowAtKey(0, kFullRow[10], 20, 14), "Print to:  WIN");
  EXPECT_NE(RowAtKey(0, kPromptRow).find("Make sure printer is ON and READY to PRINT."),
            std::string::npos);
  EXPECT_NE(RowAtKey(0, 25).find("F2-Begin Printing"), std::string::npos);
  // The full screen writes the replacements back into the stored settings.
  EXPECT_EQ(print::Settings().column_spacing, 2);
  EXPECT_EQ(print::Settings().lines_per_page, 60);
}

TEST_F(SettingsScreenTest, ShortScreenHasTheLastFiveItems) {
  UseSettings([](print::PrinterSettings& s) {
    s.column_spacing = 0;
    s.lines_per_page = 0;
  });
  // Up on the first item goes to "Print to:", Down there back to the first.
  script.AddKeys({ui::kF3, kUp, kDown, ui::kF10, ui::kEscKey});
  EXPECT_FALSE(print::PrinterSettingsShort());
  EXPECT_NE(RowAtKey(0, 13).find(" PRINTER SETTINGS "), std::string::npos);
  EXPECT_EQ(RowAtKey(0, 15, 17, 24), "Left Margin:   0  Spaces");
  EXPECT_EQ(RowAtKey(0, 16, 9, 20), "Use Form Feed Codes:");
  EXPECT_EQ(RowAtKey(0, 17, 35, 25), "Page            Last Page");
  EXPECT_EQ(Number(0, 19), " 60");
  // At key 2 (Down), Up has just wrapped from the first item, on row 15, to "Print to:" on row 20.
  // Key 3 then sees Down's wrap back to row 15.
  EXPECT_TRUE(Current(2, 20));
  EXPECT_TRUE(Current(3, 15));
  EXPECT_EQ(print::Settings().column_spacing, 0);  // only the full screen replaces it
}

TEST_F(SettingsScreenTest, SpaceCyclesTheFormFeedItem) {
  // F3 enters the modify mode, and six Downs reach item 7. Key 7 is the first Space, read with
  // item 7 current; keys 8 to 10 are each read after one more Space.
  script.AddKeys(Keys({{ui::kF3}, Repeat(kDown, 6), Repeat(' ', 3), {ui::kF10, ui::kEscKey}}));
  EXPECT_FALSE(print::PrinterSettingsFull());
  const int row = kFullRow[7];
  EXPECT_TRUE(Current(7, row));
  EXPECT_NE(RowAtKey(7, kPromptRow).find("Press SPACEBAR to Change Setting."), std::string::npos);
  // Keys 7-10 see After Each, Not After, Never, and After Each again.
  const int marked[] = {1, 2, 3, 1};
  for (size_t i = 0; i < 4; ++i) {
    for (int box = 1; box <= 3; ++box) {
      EXPECT_EQ(Mark(7 + i, row, box), box == marked[i] ? "x" : " ") << i << " " << box;
    }
  }
  // Three Spaces cycle the three boxes once and end on box 1, which the stored 0 matches.
  EXPECT_EQ(print::Settings().form_feed_mode, 0);
}

TEST_F(SettingsScreenTest, EscUndoesAChangedLeftMargin) {
  // Key 6 is the '5', typed on the left margin item. Enter stores it and moves to the form feed
  // item. The first Esc undoes the change and ends the modify mode, and the second Esc leaves the
  // screen.
  script.AddKeys(
      Keys({{ui::kF3}, Repeat(kDown, 5), {'5', ui::kEnterKey, ui::kEscKey, ui::kEscKey}}));
  EXPECT_FALSE(print::PrinterSettingsFull());
  const int row = kFullRow[6];
  EXPECT_NE(RowAtKey(6, kPromptRow).find("Enter New Value."), std::string::npos);
  EXPECT_EQ(Number(8, row), "  5");  // stored, while the form feed item waits
  EXPECT_EQ(Number(9, row), "  0");  // back on the screen after Esc
  EXPECT_EQ(print::Settings().left_margin, 0);
}

TEST_F(SettingsScreenTest, UpAndDownWrapAround) {
  script.AddKeys({ui::kF3, kUp, kDown, ui::kF10, ui::kEscKey});
  EXPECT_FALSE(print::PrinterSettingsFull());
  EXPECT_TRUE(Current(1, kFullRow[1]));
  // After the first item, Up lands on the last item, and that item alone is shown current.
  EXPECT_TRUE(Current(2, kFullRow[10]));
  EXPECT_FALSE(Current(2, kFullRow[1]));
  EXPECT_TRUE(Current(3, kFullRow[1]));
}

TEST_F(SettingsScreenTest, EnterOnPrintToEndsTheModifyMode) {
  // Up from the first item reaches "Print to:", the typed letters replace the destination, and
  // Enter ends the modify mode, so key 7 (Esc) already sees the printing prompt.
  script.AddKeys({ui::kF3, kUp, 'f', 'i', 'l', 'e', ui::kEnterKey, ui::kEscKey});
  EXPECT_FALSE(print::PrinterSettingsFull());
  EXPECT_NE(RowAtKey(7, kPromptRow).find("Make sure printer is ON"), std::string::npos);
  EXPECT_EQ(RowAtKey(7, kFullRow[10], 31, 5), "FILE ");
  // The destination is upper-cased and held apart from the stored print_to, which stays "WIN".
  EXPECT_EQ(print::PrintDestination(), "FILE");
  EXPECT_EQ(print::Settings().print_to, "WIN");
}

TEST_F(SettingsScreenTest, ModifyModeResultTellsAChangedSettingWithTheSameDestination) {
  struct Case {
    std::vector<KeyCode> keys;
    bool result;
    uint8_t left_margin;
    const char* destination;
  } cases[] = {
      {Keys({Repeat(kDown, 5), {'5', ui::kEnterKey, ui::kF10}}), true, 5, "WIN"},
      {Keys({Repeat(kDown, 5), {'5', ui::kEnterKey, ui::kEscKey}}), true, 0, "WIN"},
      {{kUp, 'X', ui::kEnterKey}, false, 0, "X"},
      {{' ', ui::kEscKey}, true, 0, "WIN"},
      {{ui::kF10}, false, 0, "WIN"},
  };
  // The result is true when a setting was changed, even one Esc then undid, and false when nothing
  // changed (the F10 case) or the destination changed (the "X" case).
  for (const Case& c : cases) {
    // Each case starts afresh, so the margin of 5 stored by the first case is 0 again in the
    // second.
    UseSettings([](print::PrinterSettings&) {});
    script.AddKeys(c.keys);
    EXPECT_EQ(print::ModifySettingsFull(), c.result);
    EXPECT_EQ(print::Settings().left_margin, c.left_margin);
    EXPECT_EQ(print::PrintDestination(), c.destination);
    // Every case ends the modify mode on its last key.
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
}

TEST_F(SettingsScreenTest, EnterF2AndPBeginPrinting) {
  // Each key begins printing: the screen returns true and the printer opens the destination under
  // its upper-cased name.
  for (KeyCode key : {KeyCode{ui::kEnterKey}, KeyCode{ui::kF2}, KeyCode{'p'}}) {
    script.AddKeys({key});
    print::SetPrintDestination("begin.txt");
    ASSERT_TRUE(print::PrinterSettingsShort()) << key;
    print::ClosePrinter();
    EXPECT_TRUE(dir_.Exists("BEGIN.TXT"));
    // Removing the file keeps the next key's check from passing on an earlier run's file.
    std::filesystem::remove(dir_ / "BEGIN.TXT");
  }
}

}  // namespace
