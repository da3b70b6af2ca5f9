// Menus, questions, message boxes, the Press Enter strip, the status line and the two
// navigation helpers, driven through the script console.
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/navigation.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace {

using platform::KeyCode;
using ui_testing::UiTest;

class DialogTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A background unlike anything the dialogues draw, so that shadows and leftovers show.
    for (int row = 1; row <= 25; ++row) ui::FillCellsAbs(1, row, 80, 'x', 0x2A);
    background = platform::Screen();
  }
  platform::Frame background;
};

// Eleven items of 10 characters: a menu of two pages, 6 rows, box at columns 33-47 and rows
// 7-16; item rows 10-15, item text from column 35, bar from column 34.
constexpr const char* kElevenItems =
    "1. Item 01|2. Item 02|3. Item 03|4. Item 04|5. Item 05|6. Item 06|7. Item 07|"
    "8. Item 08|9. Item 09|A. Item 10|B. Item 11";

TEST_F(DialogTest, ElevenItemMenuHasTwoPages) {
  script.AddKeys({ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey,
                  ui::kDownKey, ui::kEnterKey});
  EXPECT_EQ(ui::PickMenu(0, 0, 1, "Choose", kElevenItems), 7);

  // First page: items 1-6, bar on item 1, title and divider above them.
  EXPECT_EQ(RowAtKey(0, 7, 33, 15), "┌─────────────┐");
  EXPECT_EQ(RowAtKey(0, 8, 33, 15), "│    Choose   │");  // column (13 + 3 - 6) div 2
  EXPECT_EQ(RowAtKey(0, 9, 33, 15), "├─────────────┤");
  EXPECT_EQ(RowAtKey(0, 10, 34, 13), " 1. Item 01  ");
  EXPECT_EQ(RowAtKey(0, 15, 34, 13), " 6. Item 06  ");
  EXPECT_EQ(RowAtKey(0, 16, 33, 15), "└─────────────┘");
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 34, 10), 0x70);
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 34, 11), 0x1E);
  // Down from item 6: the second page, bar on its first row, its sixth row blank.
  EXPECT_EQ(RowAtKey(6, 10, 34, 13), " 7. Item 07  ");
  EXPECT_EQ(RowAtKey(6, 14, 34, 13), " B. Item 11  ");
  EXPECT_EQ(RowAtKey(6, 15, 34, 13), std::string(13, ' '));
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(6), 34, 10), 0x70);
  // The menu is gone afterwards and the caller sees no Esc.
  EXPECT_EQ(platform::Screen(), background);
  EXPECT_EQ(ui::LastKey(), ui::kEnterKey);
}

TEST_F(DialogTest, MenuNavigationAcrossPages) {
  struct Case {
    int initial;
    std::vector<KeyCode> keys;
    int chosen;
  } cases[] = {
      {1,
       {ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kPgDnKey,
        ui::kEnterKey},
       11},                                               // bar kept below the last item
      {1, {ui::kPgDnKey, ui::kUpKey, ui::kEnterKey}, 6},  // row 1 of page 2 up to row 6
      {1, {ui::kUpKey, ui::kEnterKey}, 1},                // nothing above item 1
      {11, {ui::kDownKey, ui::kEnterKey}, 11},            // nothing below item 11
      {9, {ui::kPgUpKey, ui::kEnterKey}, 3},              // page 1, same row
      {0, {ui::kEnterKey}, 1},                            // out-of-range initial item
      {4, {'z', 'b'}, 11},                                // hot keys, upper-cased
  };
  for (const Case& c : cases) {
    script.AddKeys(c.keys);
    EXPECT_EQ(ui::PickMenu(0, 0, c.initial, "Choose", kElevenItems), c.chosen) << c.initial;
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
}

TEST_F(DialogTest, MenuHotKeySelectsAtOnceAndStraySeparatorsVanish) {
  script.AddKeys({'2'});
  EXPECT_EQ(ui::PickMenu(0, 0, 1, "Saved Wheels Print Options",
                         "|1. Print LAST FULL PAGE.||2. Print ALL Saved Wheels.|"
                         "3. Print ONLY MARKED Wheels.|4. Print ONLY UNMARKED Wheels.|"),
            2);
  const platform::Frame& shown = script.FrameAtKey(0);
  // Four item rows between the divider and the bottom line, and no separator anywhere.
  int divider_row = 0;
  for (int row = 1; row <= 25; ++row) {
    std::string text = platform::RowText(shown, row);
    EXPECT_EQ(text.find('|'), std::string::npos) << row;
    if (text.find("├") != std::string::npos) divider_row = row;
  }
  ASSERT_NE(divider_row, 0);
  EXPECT_NE(platform::RowText(shown, divider_row + 4).find("4. Print ONLY UNMARKED"),
            std::string::npos);
  EXPECT_NE(platform::RowText(shown, divider_row + 5).find("└"), std::string::npos);
}

TEST_F(DialogTest, MenuEscReturnsZeroAndHidesTheEsc) {
  script.AddKeys({ui::kEscKey});
  EXPECT_EQ(ui::PickMenu(10, 5, 1, "Fill Options", "1. Random Fill|2. Sequential Fill"), 0);
  EXPECT_FALSE(ui::EscPressed());
  EXPECT_EQ(ui::LastKey(), ui::kEnterKey);
  EXPECT_EQ(platform::Screen(), background);
}

TEST_F(DialogTest, YesNoQuestionShadowRuleAndAnswers) {
  struct Case {
    const char* text;
    std::vector<KeyCode> keys;
    bool answer;
    int beeps;
    int shadow_column, shadow_row;  // a cell the shadow would cover
    bool shadow;
  } cases[] = {
      // "Exit Program (Y/N)? " is 20 wide: box at columns 27-53, rows 20-22.
      {"Exit Program", {ui::kEnterKey, 'y'}, true, 1, 54, 21, false},
      {"Exit Program", {ui::kEscKey}, false, 0, 54, 21, false},
      // 28 wide: box at columns 23-57, rows 20-23, shadow to its right and below.
      {"This Wheel is already Saved.|Save it Again", {'n'}, false, 0, 58, 21, true},
  };
  for (const Case& c : cases) {
    int beeps_before = Beeps();
    size_t first_key = script.KeysRead();
    script.AddKeys(c.keys);
    EXPECT_EQ(ui::AskYesNo(20, c.text), c.answer) << c.text;
    EXPECT_EQ(Beeps() - beeps_before, c.beeps);
    const platform::Frame& shown = script.FrameAtKey(first_key);
    EXPECT_EQ(platform::AttrAt(shown, c.shadow_column, c.shadow_row) == 0x07, c.shadow);
    EXPECT_NE(platform::RowText(shown, 20 + (c.shadow ? 2 : 1)).find(" (Y/N)? "),
              std::string::npos);
    EXPECT_EQ(platform::Screen(), background);
  }
}

TEST_F(DialogTest, MessageBoxWithLeadingSeparatorShowsOnlyTheSecondLine) {
  script.AddKeys({ui::kF10, 'q', ui::kEnterKey});
  ui::MessageBox(20, "|Second line only");
  // Width 26 + 5 = 31: box at columns 24-55, rows 20-23.
  EXPECT_EQ(RowAtKey(0, 20, 24, 32), "┌──────────────────────────────┐");
  EXPECT_EQ(RowAtKey(0, 21, 24, 32), "│       Second line only       │");
  EXPECT_EQ(RowAtKey(0, 22, 24, 32), "│  Press ENTER to Acknowledge  │");
  EXPECT_EQ(RowAtKey(0, 23, 24, 32), "└──────────────────────────────┘");
  EXPECT_EQ(script.KeysLeft(), 0u);  // F10 and other keys did not close it
  EXPECT_EQ(platform::Screen(), background);

  script.AddKeys({ui::kEscKey});
  ui::MessageBox(20, "Help Information is Not Available.");
  EXPECT_FALSE(ui::EscPressed());
}

TEST_F(DialogTest, PressEnterStripBlinksOnRow24) {
  script.AddKeys({'x', ui::kEscKey});
  ui::PressEnterStrip(ui::StripKind::kToBegin);
  const platform::Frame& shown = script.FrameAtKey(0);
  EXPECT_EQ(platform::RowText(shown, 24, 26, 28), "»»  Press Enter to Begin  ««");
  for (int column : {26, 27, 52, 53}) EXPECT_EQ(platform::AttrAt(shown, column, 24), 0x9E);
  EXPECT_EQ(platform::AttrAt(shown, 28, 24), 0x1E);
  EXPECT_EQ(Beeps(), 1);
  EXPECT_TRUE(ui::EscPressed());
  EXPECT_EQ(platform::Screen(), background);
}

TEST_F(DialogTest, StatusLineEnablesExactlyItsFunctionKeys) {
  ui::SetStatusLine("F1-Help         F3-Clear     F10-Done", ui::kEscQuit | 1);
  EXPECT_EQ(Row(25), "F1-Help         F3-Clear     F10-Done" + std::string(35, ' ') + "ESC-Quit");
  for (int column : {1, 3, 17, 30, 33, 73, 76}) EXPECT_EQ(Attr(column, 25), 0x17) << column;
  for (int column : {4, 20, 34, 77, 80}) EXPECT_EQ(Attr(column, 25), 0x1B) << column;

  script.AddKeys({ui::kF1, ui::kF3, ui::kF10, ui::kF2, ui::kF4});
  EXPECT_EQ(ui::GetKey(), ui::kEnterKey);
  EXPECT_EQ(ui::GetKey(), ui::kEnterKey);
  EXPECT_EQ(ui::GetKey(), ui::kEnterKey);
  EXPECT_EQ(ui::GetKey(), ui::kF2);  // an ordinary key on this screen
  EXPECT_EQ(ui::GetKey(), ui::kF4);

  // A placement past column 1 adds to the line and to the live keys.
  ui::SetStatusLine("F5-Sort", 60);
  EXPECT_EQ(Row(25, 60, 7), "F5-Sort");
  EXPECT_TRUE(ui::IsActiveFunctionKey(ui::kF1));
  EXPECT_TRUE(ui::IsActiveFunctionKey(ui::kF5));
  // A fresh line starts a fresh set.
  ui::SetStatusLine("F7-Check", 1);
  EXPECT_FALSE(ui::IsActiveFunctionKey(ui::kF1));
  EXPECT_TRUE(ui::IsActiveFunctionKey(ui::kF7));
}

TEST_F(DialogTest, ListKeyOnThirtyItems) {
  struct Case {
    KeyCode key;
    int top_before, bar_before;
    int top, bar;
  } cases[] = {
      {ui::kEndKey, 0, 1, 0, 10},     // bar to the last row of the page
      {ui::kEndKey, 0, 10, 20, 10},   // then to the last page
      {ui::kHomeKey, 20, 10, 20, 1},  // bar to the first row
      {ui::kHomeKey, 20, 1, 0, 1},    // then back to items 1-10
      {ui::kUpKey, 5, 1, 4, 1},       {ui::kUpKey, 0, 1, 0, 1},    {ui::kDownKey, 0, 10, 1, 10},
      {ui::kDownKey, 20, 10, 20, 10}, {ui::kPgUpKey, 15, 3, 5, 3}, {ui::kPgUpKey, 4, 3, 3, 3},
      {ui::kPgUpKey, 0, 3, 0, 2},     {ui::kPgDnKey, 0, 4, 10, 4}, {ui::kPgDnKey, 20, 4, 21, 4},
      {ui::kPgDnKey, 25, 8, 26, 4},  // the bar never stays below the last item
  };
  for (const Case& c : cases) {
    script.AddKeys({c.key});
    int top = c.top_before;
    int bar = c.bar_before;
    EXPECT_EQ(ui::ListKey(top, bar, 10, 30), 0);
    EXPECT_EQ(top, c.top) << c.key << " from " << c.top_before << "/" << c.bar_before;
    EXPECT_EQ(bar, c.bar) << c.key << " from " << c.top_before << "/" << c.bar_before;
  }
  // Fewer items than a page: End puts the bar on the last item.
  script.AddKeys({ui::kEndKey});
  int top = 0, bar = 1;
  ui::ListKey(top, bar, 10, 4);
  EXPECT_EQ(bar, 4);
}

TEST_F(DialogTest, ScrollKeyOnThirtyLines) {
  struct Case {
    KeyCode key;
    int top_before, top;
  } cases[] = {
      {ui::kDownKey, 24, 25},  // lines 26-30 and five empty rows
      {ui::kDownKey, 25, 25}, {ui::kEndKey, 3, 20}, {ui::kHomeKey, 17, 0}, {ui::kUpKey, 0, 0},
      {ui::kPgUpKey, 12, 2},  {ui::kPgUpKey, 2, 1}, {ui::kPgDnKey, 0, 10}, {ui::kPgDnKey, 20, 21},
  };
  for (const Case& c : cases) {
    script.AddKeys({c.key});
    int top = c.top_before;
    EXPECT_EQ(ui::ScrollKey(top, 10, 30), 0);
    EXPECT_EQ(top, c.top) << c.key << " from " << c.top_before;
  }
  struct Other {
    KeyCode key;
    uint8_t result;
  } others[] = {{ui::kEnterKey, 13}, {ui::kEscKey, 27}, {'h', 'H'}, {ui::kF1, ui::kF1}};
  for (const Other& o : others) {
    script.AddKeys({o.key});
    int top = 3;
    EXPECT_EQ(ui::ScrollKey(top, 10, 30), o.result);
    EXPECT_EQ(top, 3);
  }
}

}  // namespace
