/*
 * Checks how the terminal render options follow the environment, and how the message for a
 * too-small window is fitted. TerminalRenderOptions reads TERM, LC_ALL, LC_CTYPE, LANG and
 * NO_COLOR. The first locale variable that is set decides ASCII output, NO_COLOR counts only when
 * it is not empty, and the tables show the cursor style switched off for linux, vt100 and no TERM.
 * TooSmallMessage wraps its sentences at the window's width and cuts them at its height.
 */
#include "platform/terminal_options.h"

#include <gtest/gtest.h>

#include <ostream>

#include "case_name.h"
#include "platform/terminal_console.h"

namespace {

using platform::TerminalEnvironment;
using platform::TerminalRenderOptions;

// Expected options for one environment. Fields left out of the designated initialiser stand for
// unset variables, which is not the same as a set but empty one, as the two NO_COLOR rows show.
struct EnvironmentCase {
  const char* name;
  TerminalEnvironment environment;
  bool cursor_style;
  bool ascii;
  bool monochrome;
  friend void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }
};

class TerminalOptions : public testing::TestWithParam<EnvironmentCase> {};

TEST_P(TerminalOptions, FollowTermLocaleAndNoColor) {
  const platform::RenderOptions options = TerminalRenderOptions(GetParam().environment);
  EXPECT_EQ(options.cursor_style, GetParam().cursor_style);
  EXPECT_EQ(options.ascii, GetParam().ascii);
  EXPECT_EQ(options.monochrome, GetParam().monochrome);
  // The environment alone never places the frame away from the corner; every case expects origin
  // 0,0.
  EXPECT_EQ(options.origin_row, 0);
  EXPECT_EQ(options.origin_col, 0);
}

// C.UTF-8 and C are installed everywhere; the other names are judged by the name when the
// machine lacks them.
INSTANTIATE_TEST_SUITE_P(
    Environments, TerminalOptions,
    testing::Values(
        EnvironmentCase{
            "xterm in C.UTF-8", {.term = "xterm", .lang = "C.UTF-8"}, true, false, false},
        EnvironmentCase{"Linux console", {.term = "linux", .lang = "C.UTF-8"}, false, false, false},
        EnvironmentCase{"LANG=C", {.term = "xterm", .lang = "C"}, true, true, false},
        EnvironmentCase{"no locale variable", {.term = "xterm-256color"}, true, true, false},
        EnvironmentCase{"LC_ALL=C over a UTF-8 LANG",
                        {.term = "screen", .lc_all = "C", .lang = "C.UTF-8"},
                        true,
                        true,
                        false},
        EnvironmentCase{"LC_CTYPE=C.UTF-8 over LANG=C",
                        {.term = "vt100", .lc_ctype = "C.UTF-8", .lang = "C"},
                        false,
                        false,
                        false},
        EnvironmentCase{"a UTF-8 locale not installed",
                        {.term = "xterm", .lang = "xx_YY.utf8"},
                        true,
                        false,
                        false},
        EnvironmentCase{
            "a Latin-1 locale", {.term = "xterm", .lang = "xx_YY.ISO-8859-1"}, true, true, false},
        EnvironmentCase{"NO_COLOR set",
                        {.term = "xterm", .lang = "C.UTF-8", .no_color = "1"},
                        true,
                        false,
                        true},
        EnvironmentCase{"NO_COLOR empty",
                        {.term = "xterm", .lang = "C.UTF-8", .no_color = ""},
                        true,
                        false,
                        false},
        EnvironmentCase{"no TERM", {.lang = "C.UTF-8"}, false, false, false}),
    [](const auto& test) { return terminal_test::CaseName(test.param.name); });

}  // namespace

// The message of a window too small for the screen fits the window it is shown in: no line
// wider than the window (a narrow one once cut off the size it named), no more lines than it has.
TEST(TooSmallMessage, FitsTheWindowItIsShownIn) {
  // A window size and the exact message for it, with lines joined by CR LF.
  struct Case {
    int columns;
    int rows;
    std::string text;
  } cases[] = {
      {60, 20,
       "The window is 60 x 20.\r\nThis program needs at least 80 x 25.\r\n"
       "Please make the window larger.\r\nAlt-X ends the program."},
      {20, 12,
       "The window is 20 x\r\n12.\r\nThis program needs\r\nat least 80 x 25.\r\n"
       "Please make the\r\nwindow larger.\r\nAlt-X ends the\r\nprogram."},
      {20, 3, "The window is 20 x\r\n3.\r\nThis program needs"},
      {5, 2, "The\r\nwindo"},
  };
  // At 20x12, "The window is 20 x 12." breaks after "x" because the line may be at most 20 wide.
  // At 20x3 only the first three lines remain. At 5x2 the second word is cut to "windo", five
  // columns wide.
  for (const Case& c : cases) {
    EXPECT_EQ(platform::TooSmallMessage(c.columns, c.rows), c.text) << c.columns << "x" << c.rows;
  }
}
