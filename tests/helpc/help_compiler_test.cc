// The help compiler: the file it writes, the source lines it refuses, and the built help file.
#include "tools/helpc/help_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/script_console.h"
#include "ui/help.h"
#include "ui/help_file.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace {

// Each test source is named "t.help", so every refusal message below begins with "t.help:" and the
// line number.
helpc::CompileResult Compile(const std::string& text) {
  return helpc::CompileHelp({{"t.help", text}});
}

// The areas are given as 310 then 120, but the index lists 120 first. The comment line and the
// blank lines around the text leave nothing behind, and the trailing blanks of "Type it.   " are
// cut, so its width is 8. "↑" becomes the single byte 0x18. The header's 12 is two six-byte index
// entries. The text area holds 26 bytes: 13 for area 120 (7 "Printer", 4 "On ↑") and 13 for area
// 310. That puts area 310 at offset 1 + 13 = 14.
TEST(HelpCompiler, WritesTheFileByteForByte) {
  helpc::CompileResult result = Compile(
      "# comment\n"
      "@area 310 Ref\n"
      "\n"
      "Type it.   \n"
      "\n"
      "@area 120  Printer\n"
      "On ↑\n");
  // An empty error is how CompileHelp reports success. Only then is the file worth comparing.
  ASSERT_EQ(result.error, "");
  const std::vector<uint8_t> expected = {
      0x1A, 'V', 'A', 'R', 'N', 12,  0,  // A: two index entries
      26,   0,                           // B: the text area
      2,    0,                           // entries, in area order
      120,  0,   1,   0,   2,   7,       // area 120 at text offset 1, 2 lines, widest 7 ("Printer")
      0x36, 1,   14,  0,   2,   8,  // area 310 at text offset 14, 2 lines, widest 8 ("Type it.")
      7,    'P', 'r', 'i', 'n', 't', 'e', 'r', 4,   'O', 'n', ' ', 0x18,
      3,    'R', 'e', 'f', 8,   'T', 'y', 'p', 'e', ' ', 'i', 't', '.',
  };
  EXPECT_EQ(result.file, expected);
}

// Each case breaks one limit by one step. A 77-character line is one over the limit of 76, 255
// body lines are one over 254, and area 40000 is beyond 32767.
TEST(HelpCompiler, RefusesWhatBreaksTheLimits) {
  const std::string long_line(77, 'x');
  std::string many_lines = "@area 1 Many\n";
  for (int i = 0; i < 255; ++i) many_lines += "line\n";
  struct Case {
    std::string text;
    std::string error;
  } cases[] = {
      {"@area 1 T\n" + long_line + "\n",
       "t.help:2: the line has 77 characters; help lines hold at most 76"},
      {"@area 1 T\nx\n@area 1 U\ny\n", "t.help:3: area 1 is already given at t.help:1"},
      {"@area 1 T\n\n\n@area 2 U\ny\n", "t.help:1: area 1 has no text"},
      {"stray\n@area 1 T\nx\n", "t.help:1: text before the first \"@area\" line"},
      {"@area x T\nx\n", "t.help:1: \"@area\" needs an area number 0..32767 and a title"},
      {"@area 40000 T\nx\n", "t.help:1: \"@area\" needs an area number 0..32767 and a title"},
      {"@area 5\nx\n", "t.help:1: the title of area 5 must have 1..27 characters"},
      {"@area 5 " + std::string(28, 'T') + "\nx\n",
       "t.help:1: the title of area 5 must have 1..27 characters"},
      {"@area 1 T\na\tb\n", "t.help:2: tabs are not allowed; use blanks"},
      {"@area 1 T\n\xE2\x82\xAC\n",
       "t.help:2: the character \"€\" does not exist in code page 437"},
      {"@area 1 T\n\xE2\x82\n", "t.help:2: the text is not valid UTF-8"},
      {many_lines, "t.help:1: area 1 has 255 lines; an entry holds at most 254"},
      {"# only a comment\n", "no help entries were given"},
  };
  // A refused source must leave the file empty, so a failed compile can never yield a partial help
  // file.
  for (const Case& c : cases) {
    helpc::CompileResult result = Compile(c.text);
    EXPECT_EQ(result.error, c.error);
    EXPECT_TRUE(result.file.empty());
  }
}

// Two sources go into one file and are then looked up as the viewer does. Entry 150's width is 13,
// from "Fewest right." The title "Prize" has 5 and "That's it." has 10. The blank line inside the
// body is kept as "".
TEST(HelpCompiler, ReadsBackThroughTheViewersReader) {
  helpc::CompileResult result =
      helpc::CompileHelp({{"a.help", "@area 900 Files\nPick one.\n"},
                          {"b.help", "@area 150 Prize\nFewest right.\n\nThat's it.\n"}});
  ASSERT_EQ(result.error, "");
  std::optional<ui::HelpBlock> block = ui::ReadHelpFile(result.file);
  ASSERT_TRUE(block);
  ui::HelpEntry entry;
  ASSERT_EQ(ui::FindHelpEntry(*block, 150, entry), ui::HelpLookup::kFound);
  EXPECT_EQ(entry.title, "Prize");
  EXPECT_EQ(entry.body, (std::vector<std::string>{"Fewest right.", "", "That's it."}));
  EXPECT_EQ(entry.width, 13);
  ASSERT_EQ(ui::FindHelpEntry(*block, 900, entry), ui::HelpLookup::kFound);
  EXPECT_EQ(entry.body, (std::vector<std::string>{"Pick one."}));
}

// The built VARNW.HLP is found through WHEEL_BINARY_DIR, which ctest sets. UI state is reset
// before and after, so the screen setup does not leak into other tests.
TEST(BuiltHelpFile, CarriesEveryAreaTheScreensAskFor) {
  const char* binary_dir = std::getenv("WHEEL_BINARY_DIR");
  ASSERT_NE(binary_dir, nullptr) << "run through ctest";
  ui::ResetUiState();
  ui::InitScreen({});
  platform::ScriptConsole script;
  ui::LoadHelpFile(std::string(binary_dir) + "/bin/VARNW.HLP", {});
  std::vector<int16_t> areas = {120, 150, 175, 201, 202, 225, 226, 227, 228, 300, 301,
                                310, 320, 325, 330, 350, 400, 410, 412, 420, 900};
  for (int16_t area = 121; area <= 130; ++area) areas.push_back(area);
  for (int16_t area : areas) {
    // The key count is taken before Escape is queued. FrameAtKey then gives the screen as it stood
    // when that Escape was read, with the help window still open, and the Escape closes it so
    // ShowHelp returns.
    size_t key = script.KeysRead();
    script.AddKeys({ui::kEscKey});
    ui::ShowHelp(area);
    // The help window's title on its frame, wherever the window stands.
    bool titled = false;
    for (int row = 1; row <= 25; ++row) {
      titled |=
          platform::RowText(script.FrameAtKey(key), row).find("[ Help - ") != std::string::npos;
    }
    EXPECT_TRUE(titled) << area;
  }
  ui::ResetUiState();
}

}  // namespace
