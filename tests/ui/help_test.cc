// The help viewer: loading the file, window sizes, scrolling, and the messages when there is
// no help.
#include "ui/help.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"
#include "ui/help_file.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/status_line.h"
#include "ui_fixture.h"

namespace {

using ui_testing::UiTest;

struct Entry {
  int area;
  std::string title;
  std::vector<std::string> body;
};

void PutWord(std::vector<uint8_t>& bytes, size_t at, int value) {
  bytes[at] = static_cast<uint8_t>(value & 0xFF);
  bytes[at + 1] = static_cast<uint8_t>(value >> 8);
}

// A help file laid out by hand: header, index, text area.
std::vector<uint8_t> HelpFile(const std::vector<Entry>& entries) {
  std::vector<uint8_t> index;
  std::vector<uint8_t> text;
  for (const Entry& e : entries) {
    size_t width = e.title.size();
    index.insert(index.end(), {0, 0, 0, 0, 0, 0});
    PutWord(index, index.size() - 6, e.area);
    PutWord(index, index.size() - 4, static_cast<int>(text.size()) + 1);
    index[index.size() - 2] = static_cast<uint8_t>(e.body.size() + 1);
    std::vector<std::string> lines = {e.title};
    lines.insert(lines.end(), e.body.begin(), e.body.end());
    for (const std::string& line : lines) {
      text.push_back(static_cast<uint8_t>(line.size()));
      text.insert(text.end(), line.begin(), line.end());
      width = std::max(width, line.size());
    }
    index.back() = static_cast<uint8_t>(width);
  }
  std::vector<uint8_t> file = {0x1A, 'V', 'A', 'R', 'N', 0, 0, 0, 0, 0, 0};
  PutWord(file, 5, static_cast<int>(index.size()));
  PutWord(file, 7, static_cast<int>(text.size()));
  PutWord(file, 9, static_cast<int>(entries.size()));
  file.insert(file.end(), index.begin(), index.end());
  file.insert(file.end(), text.begin(), text.end());
  return file;
}

std::vector<std::string> Lines(int count, size_t width) {
  std::vector<std::string> lines;
  for (int i = 1; i <= count; ++i) {
    std::string line = "Line " + std::to_string(i);
    lines.push_back(line + std::string(width - line.size(), '.'));
  }
  return lines;
}

std::string Repeat(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

class HelpTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ui::SetStatusLine("F1-Help  F2-Print", 1);
    before = platform::Screen();
  }
  platform::Frame before;
};

TEST_F(HelpTest, ShortEntryWindowIsAtLeast40WideAndOdd) {
  ui::LoadHelpBytes(HelpFile({{300, "Numbers", Lines(2, 30)}}));
  script.AddKeys({ui::kEscKey});
  ui::ShowHelp(300);
  // Width 30 + 3 = 33, raised to 40, made odd: 41; frame columns 20-61, rows 18-23.
  const platform::Frame& shown = script.FrameAtKey(0);
  EXPECT_EQ(platform::RowText(shown, 18, 20, 42), "┌──[ Help - Numbers ]" + Repeat("─", 20) + "┐");
  EXPECT_EQ(platform::RowText(shown, 19, 20, 42), "│" + std::string(40, ' ') + "│");
  EXPECT_EQ(platform::RowText(shown, 20, 20, 42),
            "│ Line 1" + std::string(24, '.') + std::string(9, ' ') + "│");
  EXPECT_EQ(platform::RowText(shown, 21, 22, 6), "Line 2");
  EXPECT_EQ(platform::RowText(shown, 23, 20, 42),
            "└" + Repeat("─", 16) + " ENTER " + Repeat("─", 17) + "┘");
  EXPECT_EQ(platform::AttrAt(shown, 30, 20), ui::Colour(ui::kHelpColour));
  // The status line holds only the Done label while help is shown.
  EXPECT_EQ(platform::RowText(shown, 25), std::string(72, ' ') + "ESC-Done");
  // Everything comes back afterwards: the screen, the status line and its keys.
  EXPECT_EQ(platform::Screen(), before);
  EXPECT_TRUE(ui::IsActiveFunctionKey(ui::kF2));
}

TEST_F(HelpTest, LongEntryScrollsWithArrowsInTheFooter) {
  ui::LoadHelpBytes(HelpFile({{350, "Wheel", Lines(19, 20)}}));
  script.AddKeys({ui::kDownKey, ui::kEndKey, ui::kHomeKey, 'x', ui::kEnterKey});
  ui::ShowHelp(350);
  // 20 lines: 14 rows high (rows 9-23), a page of 12 lines.
  struct Case {
    size_t key;
    std::string first_line;  // on row 11
    std::string arrows;
  } cases[] = {
      {0, "Line 1", " ↓↓↓↓↓ "},
      {1, "Line 2", " ↕↕↕↕↕ "},
      {2, "Line 8", " ↑↑↑↑↑ "},  // End: 19 - 12
      {3, "Line 1", " ↓↓↓↓↓ "},
  };
  for (const Case& c : cases) {
    const platform::Frame& shown = script.FrameAtKey(c.key);
    EXPECT_EQ(platform::RowText(shown, 9, 21, 1), "─");
    EXPECT_EQ(platform::RowText(shown, 11, 22, c.first_line.size()), c.first_line) << c.key;
    EXPECT_EQ(platform::RowText(shown, 23, 37, 7), c.arrows) << c.key;
  }
  EXPECT_EQ(platform::RowText(script.FrameAtKey(0), 22, 22, 7), "Line 12");
  EXPECT_EQ(script.KeysLeft(), 0u);  // other keys do not leave
  EXPECT_EQ(platform::Screen(), before);
}

TEST_F(HelpTest, ScrollingStepsOverAnEmptyLineAtTheTop) {
  std::vector<std::string> body = Lines(20, 10);
  body[1] = "";
  ui::LoadHelpBytes(HelpFile({{410, "Results", body}}));
  script.AddKeys({ui::kDownKey, ui::kEscKey});
  ui::ShowHelp(410);
  EXPECT_EQ(platform::RowText(script.FrameAtKey(1), 11, 22, 6), "Line 3");
}

// Only Up and Down step over an empty line; End and the page keys put the page where they say.
// 17 lines in a page of 12, lines 6 and 13 empty: End shows lines 6 to 17 and stays there.
TEST_F(HelpTest, OnlyLineStepsSkipAnEmptyLine) {
  std::vector<std::string> body = Lines(17, 7);
  body[5] = "";
  body[12] = "";
  ui::LoadHelpBytes(HelpFile({{410, "Results", body}}));
  script.AddKeys({ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey, ui::kDownKey,
                  ui::kDownKey, ui::kEndKey, ui::kEndKey, ui::kDownKey, ui::kUpKey, ui::kDownKey,
                  ui::kPgUpKey, ui::kHomeKey, ui::kPgDnKey, ui::kEscKey});
  ui::ShowHelp(410);
  // Lines are 7 wide ("Line 5.", "Line 16"); an empty line shows as 7 blanks.
  auto padded = [](const std::string& text) { return text.empty() ? std::string(7, ' ') : text; };
  struct Case {
    size_t key;         // the frame shown when this key was read
    std::string first;  // the line on row 11
    std::string last;   // the line on row 22
  } cases[] = {
      {4, "Line 5.", "Line 16"},
      {5, "Line 7.", ""},          // the fifth Down stepped over line 6
      {7, "", "Line 17"},          // End: 17 - 12, on the empty line
      {8, "", "Line 17"},          // End again stays
      {10, "Line 5.", "Line 16"},  // Up from line 7 stepped over line 6
      {12, "", "Line 17"},         // PgUp with less than a page above: one line, onto line 6
      {14, "", ""},                // Home, then PgDn: a page down, onto line 13
  };
  for (const Case& c : cases) {
    const platform::Frame& shown = script.FrameAtKey(c.key);
    EXPECT_EQ(platform::RowText(shown, 11, 22, 7), padded(c.first)) << c.key;
    EXPECT_EQ(platform::RowText(shown, 22, 22, 7), padded(c.last)) << c.key;
  }
}

TEST_F(HelpTest, WideEntryTakesTheWholeWidth) {
  ui::LoadHelpBytes(HelpFile({{120, "Printer", Lines(3, 76)}}));
  script.AddKeys({ui::kEscKey});
  ui::ShowHelp(120);
  const platform::Frame& shown = script.FrameAtKey(0);
  EXPECT_EQ(platform::RowText(shown, 17, 1, 1), "┌");
  EXPECT_EQ(platform::RowText(shown, 17, 80, 1), "┐");
  EXPECT_EQ(platform::RowText(shown, 19, 3, 76), Lines(1, 76)[0]);
}

TEST_F(HelpTest, MessagesWhenThereIsNoHelp) {
  struct Case {
    std::vector<Entry> entries;
    int16_t area;
    std::string message;
  } cases[] = {
      {{{225, "List", {"a"}}, {227, "Table", {"b"}}}, 226, "No Help is Available for area 226."},
      {{{225, "List", {"a"}}}, 300, "No Help is Available for area 300."},
      {{{225, "List", {"a"}}}, -5, "No Help is Available for area -5."},
      {{}, 225, "Help Information is Not Available."},
  };
  for (const Case& c : cases) {
    ui::LoadHelpBytes(HelpFile(c.entries));
    size_t first_key = script.KeysRead();
    script.AddKeys({ui::kEnterKey});
    ui::ShowHelp(c.area);
    EXPECT_NE(platform::RowText(script.FrameAtKey(first_key), 21).find(c.message),
              std::string::npos)
        << c.message;
    EXPECT_EQ(platform::Screen(), before);
  }
}

TEST_F(HelpTest, LoadingTheFile) {
  testing_support::TempDir dir;
  dir.Write("varnw.hlp", HelpFile({{300, "Numbers", {"x"}}}));
  dir.Write("SHORT.HLP", [] {
    std::vector<uint8_t> file = HelpFile({{300, "Numbers", {"x"}}});
    file.pop_back();
    return file;
  }());
  dir.Write("WRONG.HLP", {0x1A, 'V', 'A', 'R', 'X', 0, 0, 0, 0, 0, 0});
  struct Case {
    std::string name;
    std::vector<std::string> parameters;
    int entries;
  } cases[] = {
      {"VARNW.HLP", {}, 1},  // found without regard to case
      {"VARNW.HLP", {"/NS", "-h"}, 0},
      {"VARNW.HLP", {"-H"}, 0},
      {"VARNW.HLP", {"-hx"}, 1},
      {"SHORT.HLP", {}, 0},
      {"WRONG.HLP", {}, 0},
      {"MISSING.HLP", {}, 0},
  };
  for (const Case& c : cases) {
    ui::LoadHelpFile(dir / c.name, c.parameters);
    EXPECT_EQ(ui::HelpEntryCount(), c.entries) << c.name << " " << c.parameters.size();
  }
}

TEST(HelpFile, EntriesThatLieAreRefused) {
  std::vector<uint8_t> good = HelpFile({{100, "A", {"one"}}, {200, "B", {"two", "three"}}});
  struct Case {
    const char* name;
    size_t at;  // byte of the file to change
    uint8_t value;
    int area;
    ui::HelpLookup result;
  } cases[] = {
      {"as written", 0, 0x1A, 200, ui::HelpLookup::kFound},
      {"offset past the text", 11 + 6 + 3, 0x40, 200, ui::HelpLookup::kDamaged},
      {"offset 0", 11 + 6 + 2, 0, 200, ui::HelpLookup::kDamaged},
      {"too many lines", 11 + 6 + 4, 200, 200, ui::HelpLookup::kDamaged},
      {"no lines", 11 + 4, 0, 100, ui::HelpLookup::kDamaged},
      {"line longer than the text", 11 + 12 + 6, 0xFF, 200, ui::HelpLookup::kDamaged},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> file = good;
    file[c.at] = c.value;
    std::optional<ui::HelpBlock> block = ui::ReadHelpFile(file);
    ASSERT_TRUE(block) << c.name;
    ui::HelpEntry entry;
    EXPECT_EQ(ui::FindHelpEntry(*block, c.area, entry), c.result) << c.name;
  }
  std::vector<uint8_t> too_many_entries = good;
  too_many_entries[9] = 200;  // an index larger than the block
  EXPECT_FALSE(ui::ReadHelpFile(too_many_entries));
}

}  // namespace
