#include "platform/cp437.h"

#include <gtest/gtest.h>

namespace {

TEST(Cp437, ShowsThePcCharacters) {
  struct Case {
    uint8_t byte;
    const char* text;
  } cases[] = {
      {'A', "A"},        {0x00, " "},       {0xC9, "╔"}, {0xCD, "═"}, {0xBC, "╝"},
      {0xDA, "┌"},       {0xC4, "─"},       {0xB3, "│"}, {0xC3, "├"}, {0xB0, "░"},
      {0xB1, "▒"},       {0xB2, "▓"},       {0xDB, "█"}, {0xFE, "■"}, {0xAF, "»"},
      {0xAE, "«"},       {0x18, "↑"},       {0x19, "↓"}, {0x10, "►"}, {0x1E, "▲"},
      {0xFA, "·"},       {0x7F, "⌂"},       {0xE1, "ß"}, {0x9C, "£"},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::Cp437ToUtf8(c.byte), c.text) << int(c.byte);
}

}  // namespace
