#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "case_name.h"
#include "grid_interpreter.h"
#include "platform/cp437.h"

namespace {

using platform::Frame;
using platform::RenderFrame;
using platform::RenderOptions;
using terminal_test::GridInterpreter;
using terminal_test::GridPen;

// The PC attribute a colour pen stands for: the inverse of the renderer's mapping, written out
// from the ANSI numbering (red 1, green 2, blue 4).
uint8_t AttrFromColourPen(const GridPen& pen) {
  const auto bios = [](int ansi) { return ((ansi & 1) << 2) | (ansi & 2) | ((ansi & 4) >> 2); };
  const int fg = pen.fg >= 90 ? 8 + bios(pen.fg - 90) : bios(pen.fg - 30);
  return static_cast<uint8_t>((pen.blink ? 0x80 : 0) | bios(pen.bg - 40) << 4 | fg);
}

// Checks that the interpreter shows `frame` as drawn with `options`: every character (UTF-8 or
// its ASCII stand-in), every colour, the cursor, at the frame's place on the terminal.
void ExpectShows(const GridInterpreter& grid, const Frame& frame,
                 const RenderOptions& options = {}) {
  int wrong = 0;
  for (int row = 0; row < platform::kScreenRows; ++row) {
    for (int col = 0; col < platform::kScreenColumns; ++col) {
      const auto& cell = grid.at(row + options.origin_row, col + options.origin_col);
      const auto& want = frame.at(row, col);
      const std::string_view glyph =
          options.ascii ? platform::Cp437ToAscii(want.ch) : platform::Cp437ToUtf8(want.ch);
      if ((cell.glyph != glyph || AttrFromColourPen(cell.pen) != want.attr) && ++wrong <= 5) {
        ADD_FAILURE() << "cell " << row << "," << col << ": shows " << cell.glyph << "/"
                      << int(AttrFromColourPen(cell.pen)) << ", want " << glyph << "/"
                      << int(want.attr);
      }
    }
  }
  EXPECT_EQ(wrong, 0);
  EXPECT_EQ(grid.row(), frame.cursor_row + options.origin_row);
  EXPECT_EQ(grid.col(), frame.cursor_col + options.origin_col);
  EXPECT_EQ(grid.cursor_visible(), (frame.cursor_shape & platform::kHiddenCursor) == 0);
}

// A frame full of every character and attribute, from a simple generator.
Frame Patterned(uint32_t seed) {
  Frame frame;
  uint32_t state = seed;
  for (auto& cell : frame.cells) {
    state = state * 1103515245u + 12345u;
    cell.ch = static_cast<uint8_t>(1 + (state >> 16) % 255);  // 0 shows as a blank
    cell.attr = static_cast<uint8_t>(state >> 24);
  }
  frame.cursor_row = 12;
  frame.cursor_col = 40;
  return frame;
}

TEST(TerminalRenderer, UnchangedFrameSendsNothing) {
  const Frame frame = Patterned(1);
  EXPECT_EQ(RenderFrame(&frame, frame), "");
}

TEST(TerminalRenderer, DiffSendsOnlyTheChangedCells) {
  Frame before;
  Frame after = before;
  after.at(3, 10) = {'A', 0x1E};
  after.at(3, 12) = {'B', 0x1E};
  after.at(3, 13) = {0xCD, 0x1E};
  // To the first change, the pen set once, one step over the unchanged cell, the double line
  // as UTF-8, and home again.
  EXPECT_EQ(RenderFrame(&before, after), "\x1b[4;11H\x1b[0;93;44mA\x1b[CB\xe2\x95\x90\x1b[H");
}

TEST(TerminalRenderer, ShortMovesRewriteOrStepInsteadOfJumping) {
  Frame before;
  Frame after = before;
  after.cursor_row = 5;
  after.at(5, 0) = {'x', 0x07};
  after.at(5, 3) = {'y', 0x07};  // two blanks of the same pen between: rewritten
  after.at(6, 0) = {'z', 0x07};  // next row, first column: LF CR
  after.at(6, 3) = {'w', 0x07};
  EXPECT_EQ(RenderFrame(&before, after), "\x1b[6H\x1b[0;37;40mx  y\n\rz  w\x1b[6H");
}

TEST(TerminalRenderer, PenChangesSendOnlyTheDifference) {
  Frame before;
  Frame after = before;
  after.at(0, 0) = {'a', 0x1F};
  after.at(0, 1) = {'b', 0x9F};  // blink on
  after.at(0, 2) = {'c', 0x17};  // blink off, foreground dim
  EXPECT_EQ(RenderFrame(&before, after), "\x1b[0;97;44ma\x1b[5mb\x1b[25;37mc\r");
}

struct AttrCase {
  uint8_t attr;
  std::string sgr;
  friend void PrintTo(const AttrCase& c, std::ostream* out) { *out << "attr " << int(c.attr); }
};

class ColourAttributes : public testing::TestWithParam<AttrCase> {};

// BIOS colours number blue 1 and red 4; ANSI the other way round.
TEST_P(ColourAttributes, BecomeAnsiColours) {
  Frame before;
  Frame after = before;
  after.at(0, 0) = {'x', GetParam().attr};
  EXPECT_EQ(RenderFrame(&before, after), "\x1b[" + GetParam().sgr + "mx\b");
}

INSTANTIATE_TEST_SUITE_P(RedBlueSwapBrightBlink, ColourAttributes,
                         testing::Values(AttrCase{0x01, "0;34;40"}, AttrCase{0x04, "0;31;40"},
                                         AttrCase{0x06, "0;33;40"}, AttrCase{0x0C, "0;91;40"},
                                         AttrCase{0x09, "0;94;40"}, AttrCase{0x1E, "0;93;44"},
                                         AttrCase{0x4F, "0;97;41"}, AttrCase{0x70, "0;30;47"},
                                         AttrCase{0x87, "0;5;37;40"}, AttrCase{0xF8, "0;5;90;47"}));

TEST(TerminalRenderer, FullRedrawReplaysToTheFrame) {
  Frame frame = Patterned(7);
  GridInterpreter grid;
  grid.Replay(RenderFrame(nullptr, frame));
  ExpectShows(grid, frame);
}

// Each case changes a frame in one way; the diff replayed over the old picture gives the new.
struct DiffCase {
  const char* name;
  void (*change)(Frame&);
  friend void PrintTo(const DiffCase& c, std::ostream* out) { *out << c.name; }
};

class DiffReplay : public testing::TestWithParam<DiffCase> {};

// On an 80x25 terminal, and centred on a 100x30 one (where a carriage return does not reach the
// frame's first column and the clear leaves the cursor outside the frame).
TEST_P(DiffReplay, GivesTheNewFrameBack) {
  const Frame before = Patterned(3);
  Frame after = before;
  GetParam().change(after);
  for (const RenderOptions& options :
       {RenderOptions{}, RenderOptions{.origin_row = 2, .origin_col = 10}}) {
    SCOPED_TRACE(options.origin_col);
    GridInterpreter grid(25 + 2 * options.origin_row, 80 + 2 * options.origin_col,
                         options.origin_col);
    grid.Replay(RenderFrame(nullptr, before, options));
    ExpectShows(grid, before, options);
    grid.Replay(RenderFrame(&before, after, options));
    ExpectShows(grid, after, options);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, DiffReplay,
    testing::Values(
        DiffCase{"scattered cells",
                 [](Frame& f) {
                   for (int i = 0; i < 40; ++i)
                     f.at((i * 7) % 25, (i * 13) % 80) = {static_cast<uint8_t>('A' + i), 0x1E};
                 }},
        DiffCase{"last column of every row",
                 [](Frame& f) {
                   for (int row = 0; row < 25; ++row) f.at(row, 79) = {0xBA, 0x4E};
                 }},
        DiffCase{"attributes only",
                 [](Frame& f) {
                   for (int col = 10; col < 60; ++col) f.at(8, col).attr = 0x70;
                 }},
        DiffCase{"whole screen", [](Frame& f) { f = Patterned(99); }},
        DiffCase{"cursor moved and hidden",
                 [](Frame& f) {
                   f.cursor_row = 24;
                   f.cursor_col = 79;
                   f.cursor_shape = platform::kHiddenCursor;
                 }}),
    [](const auto& test) { return terminal_test::CaseName(test.param.name); });

struct CursorCase {
  uint16_t from_shape;
  uint16_t to_shape;
  bool cursor_style;
  std::string bytes;
  friend void PrintTo(const CursorCase& c, std::ostream* out) {
    *out << c.from_shape << "->" << c.to_shape;
  }
};

class CursorShapes : public testing::TestWithParam<CursorCase> {};

TEST_P(CursorShapes, ShowHideAndStyle) {
  Frame before;
  before.cursor_shape = GetParam().from_shape;
  Frame after = before;
  after.cursor_shape = GetParam().to_shape;
  EXPECT_EQ(RenderFrame(&before, after, {.cursor_style = GetParam().cursor_style}),
            GetParam().bytes);
}

INSTANTIATE_TEST_SUITE_P(Shapes, CursorShapes,
                         testing::Values(CursorCase{0x0607, 0x2000, true, "\x1b[?25l"},  // hidden
                                         CursorCase{0x2000, 0x0607, true,
                                                    "\x1b[?25h\x1b[3 q"},  // underline again
                                         CursorCase{0x0607, 0x0007, true, "\x1b[1 q"},  // block
                                         CursorCase{0x0007, 0x0B0C, true, "\x1b[3 q"},  // underline
                                         CursorCase{0x0607, 0x0007, false, ""},  // no DECSCUSR
                                         CursorCase{0x2000, 0x0007, false, "\x1b[?25h"},
                                         CursorCase{0x0607, 0x0507, true, ""}));  // still underline

// Modes 2 and 7 show no colours; the roles of both built-in schemes stay apart.
struct MonoCase {
  uint8_t attr;
  GridPen pen;
  friend void PrintTo(const MonoCase& c, std::ostream* out) { *out << "attr " << int(c.attr); }
};

GridPen Plain() { return {}; }
GridPen Bold() { return {.bold = true}; }
GridPen Reverse() { return {.reverse = true}; }

class MonochromeRoles : public testing::TestWithParam<MonoCase> {};

// Modes 2 and 7, and the colour mode 3 when colours are switched off (NO_COLOR).
TEST_P(MonochromeRoles, ShowAsIntensityAndReverse) {
  for (int mode : {2, 7, 3}) {
    Frame frame;
    frame.mode = mode;
    frame.at(4, 4) = {'R', GetParam().attr};
    GridInterpreter grid;
    grid.Replay(RenderFrame(nullptr, frame, {.monochrome = mode == 3}));
    EXPECT_EQ(grid.at(4, 4).glyph, "R");
    EXPECT_EQ(grid.at(4, 4).pen, GetParam().pen) << "mode " << mode;
  }
}

INSTANTIATE_TEST_SUITE_P(BuiltInSchemes, MonochromeRoles,
                         testing::Values(MonoCase{0x07, Plain()}, MonoCase{0x0F, Bold()},
                                         MonoCase{0x78, Reverse()},  // mono
                                         MonoCase{0x1B, Plain()}, MonoCase{0x1E, Bold()},
                                         MonoCase{0x70, Reverse()},  // colour
                                         MonoCase{0x01, {.underline = true}},
                                         MonoCase{0x08, {.faint = true}},
                                         MonoCase{0x8F, {.bold = true, .blink = true}}));

TEST(TerminalRenderer, SwitchingColourAndMonochromeRedrawsAll) {
  Frame colour = Patterned(5);
  Frame mono = colour;
  mono.mode = 7;
  GridInterpreter grid;
  grid.Replay(RenderFrame(nullptr, colour));
  grid.Replay(RenderFrame(&colour, mono));
  for (int col = 0; col < platform::kScreenColumns; ++col) {
    EXPECT_EQ(grid.at(0, col).pen.fg, 39) << col;
    EXPECT_EQ(grid.at(0, col).pen.bg, 49) << col;
  }
}

}  // namespace

namespace {

TEST(TerminalRenderer, AsciiStandInsReplayToTheFrame) {
  const Frame frame = Patterned(11);
  const RenderOptions ascii{.ascii = true};
  GridInterpreter grid;
  grid.Replay(RenderFrame(nullptr, frame, ascii));
  ExpectShows(grid, frame, ascii);
  Frame changed = frame;
  for (int col = 0; col < platform::kScreenColumns; ++col) changed.at(7, col) = {0xCD, 0x1E};
  grid.Replay(RenderFrame(&frame, changed, ascii));
  ExpectShows(grid, changed, ascii);
  EXPECT_TRUE(grid.ascii_only());
}

TEST(TerminalRenderer, CentredFrameClearsTheWholeTerminalFirst) {
  GridInterpreter grid(30, 100, 10);
  // Something on the terminal outside where the frame will stand.
  grid.Replay("\x1b[1;1Hx\x1b[30;100Hy");
  Frame frame;
  frame.at(0, 0) = {'A', 0x1E};
  frame.at(24, 79) = {'Z', 0x1E};
  const RenderOptions centred{.origin_row = 2, .origin_col = 10};
  grid.Replay(RenderFrame(nullptr, frame, centred));
  EXPECT_EQ(grid.at(0, 0).glyph, " ");
  EXPECT_EQ(grid.at(29, 99).glyph, " ");
  EXPECT_EQ(grid.at(2, 10).glyph, "A");
  EXPECT_EQ(grid.at(26, 89).glyph, "Z");
  ExpectShows(grid, frame, centred);
}

}  // namespace
