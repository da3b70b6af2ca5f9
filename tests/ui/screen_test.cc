// The screen layer: start-up modes, clipping, frames, shadows, the window stack and GetKey.
#include "ui/screen.h"

#include <gtest/gtest.h>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "ui_fixture.h"

namespace {

using ui_testing::UiTest;

class ScreenTest : public UiTest {};

// Every cell gets its own character and attribute, so that any cell left unrestored shows.
void FillWithPattern() {
  // Characters cycle through 90 codes from '!' and attributes through 251 values. Neither period
  // is a multiple of the 80-column row, so cells beside or above each other always differ.
  platform::Frame& screen = platform::Screen();
  for (int i = 0; i < platform::kScreenColumns * platform::kScreenRows; ++i) {
    screen.cells[i] = {static_cast<uint8_t>('!' + i % 90), static_cast<uint8_t>(i % 251)};
  }
}

// A mode word is matched in any case and anywhere in a parameter, and a later parameter overrides
// an earlier one. A parameter without a mode keeps a usable mode from before, an unused mode 5
// falls back to 2, and only the first 10 characters of a parameter are searched.
TEST_F(ScreenTest, CommandLineChoosesTheMode) {
  struct Case {
    std::vector<std::string> parameters;
    int mode_before;
    int mode;
    bool given;
  } cases[] = {
      {{"bw80"}, 3, 2, true},
      {{"xxCO80yy"}, 7, 3, true},
      {{"BW80", "CO80"}, 7, 3, true},
      {{"/NS"}, 7, 7, false},
      {{}, 5, 2, false},                  // not a mode the program uses
      {{"0123456789CO80"}, 7, 7, false},  // only the first 10 characters count
  };
  for (const Case& c : cases) {
    // InitScreen keeps its results in shared state, so each case starts from a reset.
    ui::ResetUiState();
    ui::SetTextMode(c.mode_before);
    ui::InitScreen(c.parameters);
    EXPECT_EQ(ui::TextMode(), c.mode) << c.parameters.size();
    EXPECT_EQ(ui::ModeGivenOnCommandLine(), c.given);
    EXPECT_EQ(ui::ColourInUse(), c.mode == 3);
    EXPECT_EQ(ui::ColourScheme(), c.mode == 3 ? ui::kColourSchemeCO80 : ui::kMonoScheme);
  }
}

// FillCells takes window-relative positions. The window spans columns 11-20 and rows 5-8, so (3,
// 1) is screen column 13 of row 5, and a count of 50 stops after 8 cells at column 20.
TEST_F(ScreenTest, CellWritesClipToTheWindow) {
  struct Case {
    int x, y, count;
    std::string row;  // screen columns 10-21 of screen row 5 (the window is columns 11-20)
  } cases[] = {
      {3, 1, 50, " ..######## "},  // cut at the window's right edge, not wrapped to row 6
      {0, 1, 5, " .......... "},   // starts left of the window: nothing
      {11, 1, 5, " .......... "},  // starts right of it: nothing
      {3, 0, 5, " .......... "},   // above it: nothing
      {3, 5, 5, " .......... "},   // below it: nothing
      {4, 1, 0, " .......... "},   // a count of 0
  };
  for (const Case& c : cases) {
    platform::Screen() = platform::Frame{};
    ui::SetWindow(11, 5, 20, 8);
    ui::FillCells(1, 1, 10, '.', 0x07);
    ui::FillCells(c.x, c.y, c.count, '#', 0x4E);
    EXPECT_EQ(Row(5, 10, 12), c.row) << c.x << "," << c.y;
    // Rows 4, 6 and 9 must stay blank, which shows that nothing lands outside the window or wraps
    // onto the next row.
    for (int row : {4, 6, 9}) EXPECT_EQ(Row(row), std::string(80, ' ')) << row;
  }
}

TEST_F(ScreenTest, PutTextAbsIgnoresTheWindow) {
  ui::SetWindow(30, 10, 40, 12);
  // Column 78 of row 25 leaves room for three characters, so "ABC" is written and the rest is
  // dropped at column 80.
  ui::PutTextAbs(78, 25, "ABCDEF", 0x1F);
  EXPECT_EQ(Row(25, 77, 4), " ABC");
  EXPECT_EQ(Attr(80, 25), 0x1F);
}

// After DrawFrame the current window shrinks by one cell on every side. With a height or width of
// two, the inside rectangle comes out empty, for example y2 3 below y1 4.
TEST_F(ScreenTest, FramesOfEverySize) {
  struct Case {
    int x1, y1, x2, y2, style;
    std::vector<std::string> rows;  // the window's rows as drawn
    ui::WindowRect inside;
  } cases[] = {
      {5, 3, 9, 5, ui::kDoubleFrame, {"╔═══╗", "║   ║", "╚═══╝"}, {6, 4, 8, 4}},
      {5, 3, 9, 4, ui::kSingleFrame, {"┌───┐", "└───┘"}, {6, 4, 8, 3}},  // no sides
      {5, 3, 6, 5, ui::kSingleFrame, {"┌┐", "││", "└┘"}, {6, 4, 5, 4}},  // no lines
  };
  for (const Case& c : cases) {
    platform::Screen() = platform::Frame{};
    ui::SetWindow(c.x1, c.y1, c.x2, c.y2);
    ui::DrawFrame(c.style, 0x1E);
    for (size_t i = 0; i < c.rows.size(); ++i) {
      EXPECT_EQ(Row(c.y1 + static_cast<int>(i), c.x1, c.x2 - c.x1 + 1), c.rows[i]) << c.x2;
    }
    EXPECT_EQ(ui::CurrentWindow(), c.inside);
  }
}

TEST_F(ScreenTest, DividerJunctionsSitOnTheFrame) {
  ui::SetWindow(10, 5, 20, 9);
  ui::DrawFrame(ui::kDoubleFrame, 0x1E);
  // Row 2 of the inside window, which starts at screen row 6 after DrawFrame, is screen row 7. The
  // junction characters replace the frame's sides at columns 10 and 20.
  ui::DrawDivider(2, ui::kSingleInDouble, 0x1E);
  EXPECT_EQ(Row(7, 10, 11), "╟─────────╢");
}

TEST_F(ScreenTest, ShadowStylesAndLimits) {
  struct Case {
    bool colour;
    int x1, y1, x2, y2;
  } cases[] = {{false, 10, 5, 20, 9}, {true, 10, 5, 20, 9}};
  for (const Case& c : cases) {
    FillWithPattern();
    platform::Frame before = platform::Screen();
    // In colour the shadow keeps each character and sets only its attribute to 0x07; in monochrome
    // it also writes character 0xB0.
    ui::SetColourInUse(c.colour);
    ui::OpenWindow(c.x1, c.y1, c.x2, c.y2);
    ui::DrawFrame(ui::kSingleFrame, 0x1E);
    ui::DrawShadow();
    // Right of the frame from its second row to the row below it, two cells wide.
    for (int row = c.y1 + 1; row <= c.y2 + 1; ++row) {
      for (int column : {c.x2 + 1, c.x2 + 2}) {
        EXPECT_EQ(Attr(column, row), 0x07);
        // Frame::at takes a zero-based row and then a column, while Char and Attr take a one-based
        // column and then a row.
        EXPECT_EQ(Char(column, row), c.colour ? before.at(row - 1, column - 1).ch : 0xB0);
      }
    }
    // Below the frame from its third column on; its first two columns stay.
    EXPECT_EQ(Attr(c.x1 + 2, c.y2 + 1), 0x07);
    // at(c.y2, c.x1) is screen row y2 + 1, column x1 + 1, which is the second column below the
    // frame. The next line checks row y1 beside the frame, one row above where the shadow starts.
    EXPECT_EQ(platform::Screen().at(c.y2, c.x1), before.at(c.y2, c.x1));
    EXPECT_EQ(platform::Screen().at(c.y1 - 1, c.x2 + 1), before.at(c.y1 - 1, c.x2 + 1));
    ui::CloseWindow();
    // OpenWindow saved the covered cells together with room for the shadow, so closing the window
    // brings back the whole pattern.
    EXPECT_EQ(platform::Screen(), before);
  }
}

TEST_F(ScreenTest, ShadowNeverReachesRow25NorPastColumn80) {
  FillWithPattern();
  platform::Frame before = platform::Screen();
  ui::SetColourInUse(false);
  // SetWindow saves nothing, so this test checks only where the shadow is drawn: on column 80, but
  // on no cell of row 25.
  ui::SetWindow(70, 20, 79, 24);
  ui::DrawFrame(ui::kSingleFrame, 0x1E);
  ui::DrawShadow();
  for (int column = 1; column <= 80; ++column) {
    EXPECT_EQ(platform::Screen().at(24, column - 1), before.at(24, column - 1));
  }
  EXPECT_EQ(Char(80, 21), 0xB0);
}

TEST_F(ScreenTest, WindowStackRestoresEveryCoveredCell) {
  FillWithPattern();
  platform::Frame before = platform::Screen();
  ui::ScreenState state_before = ui::SaveScreenState();
  struct Box {
    int x1, y1, x2, y2;
  } boxes[] = {{5, 3, 40, 12}, {30, 8, 78, 24}, {60, 2, 80, 25}, {1, 1, 79, 20}};
  // The four boxes overlap one another and reach every screen edge, and each draws a frame, a
  // fill, a shadow and text. Any cell saved or restored in the wrong order shows up as a pattern
  // mismatch.
  for (const Box& b : boxes) {
    ui::OpenWindow(b.x1, b.y1, b.x2, b.y2);
    ui::SetTextAttr(0x4F);
    ui::DrawFrame(ui::kDoubleFrame, 0x4F);
    ui::ClearWindow();
    ui::DrawShadow();
    ui::WriteCentred(1, "covered");
  }
  // Windows close in the reverse order of opening, and each one restores what lay below it.
  for (size_t i = 0; i < std::size(boxes); ++i) ui::CloseWindow();
  EXPECT_EQ(platform::Screen(), before);
  EXPECT_EQ(ui::CurrentWindow(), state_before.window);
  ui::CloseWindow();  // an empty stack: nothing happens
  EXPECT_EQ(platform::Screen(), before);
}

TEST_F(ScreenTest, WindowsSaveAShadowMarginOnlyWhereThereIsRoom) {
  struct Case {
    int x2, y2;
    ui::WindowRect region;
  } cases[] = {
      {78, 24, {10, 5, 80, 25}},
      {79, 24, {10, 5, 79, 25}},
      {80, 25, {10, 5, 80, 25}},
      {40, 25, {10, 5, 42, 25}},
  };
  // The saved region adds two columns on the right and one row below only where they fit. With x2
  // 79 there is one spare column, so no columns are added; with y2 25 no row is added, while x2 40
  // still gets its two columns.
  for (const Case& c : cases) {
    ui::OpenWindow(10, 5, c.x2, c.y2);
    ui::WindowRect region;
    ASSERT_TRUE(ui::TopWindowRegion(region));
    EXPECT_EQ(region, c.region) << c.x2 << "," << c.y2;
    ui::CloseWindow();
  }
}

TEST_F(ScreenTest, ShadowOutsideTheSavedRegionIsNotLeftBehind) {
  FillWithPattern();
  platform::Frame before = platform::Screen();
  ui::OpenWindow(40, 5, 79, 10);  // no margin to the right of column 79
  ui::DrawFrame(ui::kSingleFrame, 0x1E);
  ui::DrawShadow();
  ui::CloseWindow();
  // The region has no right margin, yet after closing no shadow cell is left in column 80.
  EXPECT_EQ(platform::Screen(), before);
}

TEST_F(ScreenTest, CentredTexts) {
  ui::SetWindow(11, 5, 30, 10);  // 20 wide
  ui::SetTextAttr(0x1E);
  ui::WriteCentred(2, "ABCD");  // column (20 + 3 - 4) div 2 = 9
  EXPECT_EQ(Row(6, 19, 4), "ABCD");
  // The cursor ends just after the text in window coordinates: column 9 plus 4 characters gives
  // 13.
  EXPECT_EQ(ui::WhereX(), 13);

  ui::WriteCentredAbs(12, "Hello", 0x70);  // column (81 - 5) div 2 = 38
  EXPECT_EQ(Row(12, 38, 5), "Hello");

  ui::WriteBanner(4, "Working", 0x1E);
  EXPECT_EQ(Row(8, 11, 20), "   »»» Working «««  ");  // 15 characters from column 4
  // The arrows are written with the attribute's top bit set, giving 0x9E from 0x1E. The word uses
  // the plain attribute, which is still the text attribute afterwards.
  EXPECT_EQ(Attr(14, 8), 0x9E);
  EXPECT_EQ(Attr(18, 8), 0x1E);
  EXPECT_EQ(Attr(28, 8), 0x9E);
  EXPECT_EQ(ui::TextAttr(), 0x1E);
}

TEST_F(ScreenTest, GetKeyMapsKeysAndSetsTheKeyState) {
  ui::SetActiveFunctionKeys(0);
  ui::AddActiveFunctionKey(ui::kF2);
  // Esc comes back as Enter with EscPressed set. F10, Down and a function key live on the status
  // line also come back as Enter, while LastKey keeps the key pressed. F3, which is not live, and
  // Left come back unchanged, and a zero followed by 59 reads as F1.
  struct Case {
    std::vector<platform::KeyCode> keys;
    uint8_t returned, last;
    bool esc;
  } cases[] = {
      {{27}, 13, 27, true},
      {{'a'}, 'a', 'a', false},
      {{ui::kF10}, 13, ui::kF10, false},  // a field terminator
      {{ui::kDownKey}, 13, ui::kDownKey, false},
      {{ui::kF2}, 13, ui::kF2, false},       // live on the status line
      {{ui::kF3}, ui::kF3, ui::kF3, false},  // not live
      {{0, 59}, ui::kF1, ui::kF1, false},    // a zero, then the scan code
      {{ui::kLeftKey}, ui::kLeftKey, ui::kLeftKey, false},
  };
  for (const Case& c : cases) {
    script.AddKeys(c.keys);
    EXPECT_EQ(ui::GetKey(), c.returned) << c.keys[0];
    EXPECT_EQ(ui::LastKey(), c.last);
    EXPECT_EQ(ui::EscPressed(), c.esc);
  }
}

// Counts calls to whichever hook CountCall is installed as; each part of the test resets it.
int hook_calls = 0;
void CountCall() { ++hook_calls; }

TEST_F(ScreenTest, AltXCallsTheShutdownHookOnceInstalledAndCtrlLFeedsThePrinter) {
  script.AddKeys({ui::kAltX});
  EXPECT_EQ(ui::GetKey(), ui::kAltX);  // before start-up installs the hook: an ordinary key

  hook_calls = 0;
  ui::SetShutdownHook(CountCall);
  script.AddKeys({ui::kAltX});
  ui::GetKey();
  EXPECT_EQ(hook_calls, 1);

  hook_calls = 0;
  ui::SetFormFeedSender(CountCall);
  script.AddKeys({ui::kCtrlL, 'x'});
  // Ctrl-L is still returned to the caller, and the sender has run once by the time the next key
  // is read.
  EXPECT_EQ(ui::GetKey(), ui::kCtrlL);
  ui::GetKey();
  EXPECT_EQ(hook_calls, 1);
}

TEST_F(ScreenTest, CloseWindowRestoresTheFunctionKeysOfTheScreenBelow) {
  ui::SetStatusLine("F1-Help", 1);
  ui::OpenWindow(10, 10, 50, 15);
  ui::SetStatusLine("F5-Mark", 1);
  EXPECT_TRUE(ui::IsActiveFunctionKey(ui::kF5));
  EXPECT_FALSE(ui::IsActiveFunctionKey(ui::kF1));
  // The window kept the status line's keys from before it opened, so closing it makes F1 live
  // again and turns F5 back into an ordinary key.
  ui::CloseWindow();
  script.AddKeys({ui::kF5, ui::kF1});
  EXPECT_EQ(ui::GetKey(), ui::kF5);  // no longer ends fields
  EXPECT_EQ(ui::GetKey(), ui::kEnterKey);
}

TEST_F(ScreenTest, BeepIsAShortLowTone) {
  ui::Beep();
  // The script records each tone; a beep is exactly one record, with the values 150 and 75.
  EXPECT_EQ(script.Tones(), (std::vector<platform::ToneRecord>{{150, 75}}));
}

TEST_F(ScreenTest, ConsoleWriterWrapsAndScrollsInsideItsWindow) {
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(0x07);
  ui::ClearWindow();
  ui::SetWindow(5, 3, 8, 4);  // 4 x 2
  // Ten characters in a 4 by 2 window wrap after every four and scroll once, so "ABCD" scrolls off
  // and the cursor stops at column 3 of row 2.
  ui::WriteText("ABCDEFGHIJ");
  EXPECT_EQ(Row(3, 5, 4), "EFGH");
  EXPECT_EQ(Row(4, 5, 4), "IJ  ");
  EXPECT_EQ(Row(5, 5, 4), "    ");
  EXPECT_EQ(ui::WhereX(), 3);
  EXPECT_EQ(ui::WhereY(), 2);
  ui::GotoXY(2, 1);
  ui::ClearToEndOfLine();
  // ClearToEndOfLine from window column 2 blanks screen columns 6-8 of row 3, leaving E at column
  // 5. Columns 4 and 9 lie outside the window and were already blank.
  EXPECT_EQ(Row(3, 4, 6), " E    ");
}

}  // namespace
