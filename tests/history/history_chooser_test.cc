// The history file list screen: its lines, the keys that move and choose, and the search by
// typed name.
#include "history/history_chooser.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "history/sibling_config.h"
#include "history_files/history_format.h"
#include "history_fixture.h"
#include "platform/console_screen.h"
#include "platform/script_console.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace history {
namespace {

using history_testing::Bytes;
using history_testing::Date;
using history_testing::Drawing;
using history_testing::GameHeader;

// Each case starts from an empty typed text and its selection, then feeds the keys one at a time
// and checks where the selection ends and what text is left. A key that matches nothing, such as Q
// or the 7 after NY, leaves index 2 selected and the text empty.
TEST(HistoryNameSearch, TypedLettersAndDigitsFindTheName) {
  const std::vector<std::string> names = {"CA05", "NY06", "TX06"};
  struct Case {
    const char* keys;
    int selected;
    int found;
    const char* typed;
  } cases[] = {
      {"T", 0, 2, "T"},  {"NY6", 0, 1, "NY06"},  // the 0 goes in before the 6
      {"C", 2, 0, "C"},  // one letter before the selection starts from the top
      {"Q", 0, 2, ""},   // nothing begins with Q: the text is emptied
      {"NY7", 0, 2, ""},
  };
  for (const Case& c : cases) {
    std::string typed;
    int selected = c.selected;
    for (const char* key = c.keys; *key != '\0'; ++key)
      selected = SearchHistoryName(typed, *key, names, selected);
    EXPECT_EQ(selected, c.found) << c.keys;
    EXPECT_EQ(typed, c.typed) << c.keys;
  }
}

// With a 17-line list, bar equals found − top + 1 in every case. Index 7 still fits at bar 8 with
// top 0, while index 8 moves the top to 1 and index 30 moves it to 23, holding the bar at 8.
TEST(HistoryNameSearch, FoundNameStandsOnItsLineOrTheMiddleOne) {
  const std::tuple<int, int, int> cases[] = {{0, 0, 1}, {7, 0, 8}, {8, 1, 8}, {30, 23, 8}};
  for (const auto& [found, top, bar] : cases) {
    int list_top = -1;
    int list_bar = -1;
    PlaceFoundName(found, 17, list_top, list_bar);
    EXPECT_EQ(list_top, top) << found;
    EXPECT_EQ(list_bar, bar) << found;
  }
}

class HistoryChooser : public history_testing::HistoryTest {
 protected:
  // An empty VARN.EXE and a 1285-byte VARN.DEF make histavo count as installed; without them no
  // history file is listed.
  void SetUp() override {
    HistoryTest::SetUp();
    ui::ResetUiState();
    ui::InitScreen({"CO80"});
    dir_.Write("VARN.EXE", {});
    dir_.Write("VARN.DEF", Bytes(1285, 0));
  }
  void TearDown() override {
    ui::ResetUiState();
    HistoryTest::TearDown();
  }
  void History(const std::string& name, int highest, const std::string& description) {
    HistoryHeader header = GameHeader(6, 1, highest, 1, 0, description);
    dir_.Write(name + ".SLH",
               EncodeHistory(header, Drawing(Date(2003, 5, 1), {1, 2, 3, 4, 5, 6, 7})).value());
  }
  // The list box's inside on `row` (columns 9-72) as it was when key `key` was read.
  std::string ListRowAtKey(size_t key, int row) const {
    return platform::RowText(script_.FrameAtKey(key), row, 9, 64);
  }
  // The keys are queued before the chooser reads any. ChooseHistoryFile writes its answer into
  // `name`, which is what comes back.
  std::string Choose(int lowest, std::string name, std::vector<int> keys) {
    script_.AddKeys(keys);
    InitHistory(Prefix());
    ChooseHistoryFile(lowest, name);
    return name;
  }

  platform::ScriptConsole script_;
};

// With lowest 40, CA05 (highest 39) is left out, so two files show. The frames show the bar in
// kBoxColour and the other lines in kHighlightColour: at key 0 the bar is on NY06 on row 6, and
// after Down it is on TX06 on row 7.
TEST_F(HistoryChooser, ShowsTheFilesWithEnoughNumbersAndTakesTheHighlightedOne) {
  History("CA05", 39, "California Fantasy 5");
  History("NY06", 59, "New York Lotto");
  History("TX06", 54, "Texas Lotto");
  const std::string chosen = Choose(40, "", {ui::kDownKey, ui::kEnterKey});
  EXPECT_EQ(chosen, "TX06");
  EXPECT_EQ(ui::LastKey(), ui::kEnterKey);

  EXPECT_NE(platform::RowText(script_.FrameAtKey(0), 4).find(" 2 History Files Available "),
            std::string::npos);
  EXPECT_EQ(ListRowAtKey(0, 5), " FILE     DESCRIPTION                   DRAW BONUS NRS LAST DRAW");
  EXPECT_EQ(ListRowAtKey(0, 6), " NY06     New York Lotto                  6    1    59   5/01/03");
  EXPECT_EQ(ListRowAtKey(0, 7), " TX06     Texas Lotto                     6    1    54   5/01/03");
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(0), 10, 6), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(0), 10, 7), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(1), 10, 7), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(platform::RowText(script_.FrameAtKey(0), 25, 1, 7), "F1-Help");
  // The window is gone again.
  EXPECT_EQ(platform::RowText(platform::Screen(), 6), std::string(80, ' '));
}

// 't' moves the bar from NY06 on row 7 to TX06 on row 8, yet Esc returns the name given. Then
// "ny6" chooses NY06, and 'c' goes back up from TX06 to CA05.
TEST_F(HistoryChooser, EscLeavesTheNameAndTypingSearches) {
  History("CA05", 39, "");
  History("NY06", 59, "");
  History("TX06", 54, "");
  EXPECT_EQ(Choose(1, "NY06", {'t', ui::kEscKey}), "NY06");
  EXPECT_EQ(ui::LastKey(), ui::kEscKey);
  EXPECT_EQ(ListRowAtKey(0, 7).substr(0, 6), " NY06 ");
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(0), 10, 7), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(1), 10, 8), ui::Colour(ui::kBoxColour));

  EXPECT_EQ(Choose(1, "", {'n', 'y', '6', ui::kEnterKey}), "NY06");
  EXPECT_EQ(Choose(1, "TX06", {'c', ui::kEnterKey}), "CA05");
}

// H28 is index 18 of H10 to H29. It starts on the last of the 17 list rows (rows 6 to 22), not at
// PlaceFoundName's bar 8, so H12, index 2, is on top.
TEST_F(HistoryChooser, StartingFileBeyondTheFirstPageStandsOnTheLastLine) {
  for (int i = 10; i < 30; ++i) History("H" + std::to_string(i), 49, "");
  EXPECT_EQ(Choose(1, "H28", {ui::kEnterKey}), "H28");
  EXPECT_EQ(ListRowAtKey(0, 22).substr(0, 5), " H28 ");  // line 17 of the list
  EXPECT_EQ(platform::AttrAt(script_.FrameAtKey(0), 10, 22), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(ListRowAtKey(0, 6).substr(0, 5), " H12 ");
}

}  // namespace
}  // namespace history
