#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

TEST(Cp437, ShowsThePcCharacters) {
  struct Case {
    uint8_t byte;
    const char* text;
  } cases[] = {
      {'A', "A"},  {0x00, " "}, {0xC9, "╔"}, {0xCD, "═"}, {0xBC, "╝"}, {0xDA, "┌"},
      {0xC4, "─"}, {0xB3, "│"}, {0xC3, "├"}, {0xB0, "░"}, {0xB1, "▒"}, {0xB2, "▓"},
      {0xDB, "█"}, {0xFE, "■"}, {0xAF, "»"}, {0xAE, "«"}, {0x18, "↑"}, {0x19, "↓"},
      {0x10, "►"}, {0x1E, "▲"}, {0xFA, "·"}, {0x7F, "⌂"}, {0xE1, "ß"}, {0x9C, "£"},
  };
  // The byte is streamed as an int, so a failure names it as a number rather than as a raw
  // character.
  for (const auto& c : cases) EXPECT_EQ(platform::Cp437ToUtf8(c.byte), c.text) << int(c.byte);
}

}  // namespace

namespace {

TEST(Cp437, AsciiStandInsKeepFramesShadesArrowsAndChevronsReadable) {
  struct Case {
    uint8_t byte;
    char ascii;
  } cases[] = {
      {'A', 'A'},  {0x00, ' '}, {0xC9, '+'}, {0xCD, '='}, {0xBC, '+'}, {0xDA, '+'}, {0xC4, '-'},
      {0xB3, '|'}, {0xBA, '|'}, {0xC3, '+'}, {0xCE, '+'}, {0xB0, '.'}, {0xB1, ':'}, {0xB2, '#'},
      {0xDB, '#'}, {0xDC, '#'}, {0xFE, '*'}, {0xAF, '>'}, {0xAE, '<'}, {0x18, '^'}, {0x19, 'v'},
      {0x1A, '>'}, {0x1B, '<'}, {0x10, '>'}, {0x11, '<'}, {0x1E, '^'}, {0x1F, 'v'}, {0x12, '|'},
      {0x82, 'e'}, {0x9A, 'U'}, {0xFF, ' '},
  };
  for (const auto& c : cases)
    EXPECT_EQ(platform::Cp437ToAscii(c.byte), std::string(1, c.ascii)) << int(c.byte);
  // Every one of the 256 bytes, listed or not, must map to exactly one character from 0x20 to
  // 0x7E.
  for (int byte = 0; byte < 256; ++byte) {
    const std::string_view text = platform::Cp437ToAscii(static_cast<uint8_t>(byte));
    // ASSERT ends the test at a wrong length, so text[0] below is never read from an empty view.
    ASSERT_EQ(text.size(), 1u) << byte;
    EXPECT_TRUE(text[0] >= 0x20 && text[0] < 0x7F) << byte;
  }
}

}  // namespace
