#include "wheels/make/empty_library.h"

#include <gtest/gtest.h>

#include "support/library_fixture.h"

using wheellib::CheckLibraryHeader;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::OpenLibrary;

namespace {

using wheels::EmptyLibraryBytes;
using wheels::EmptyLibraryProblem;

TEST(EmptyLibrary, BytesWorkedOutByHand) {
  // Key 0x01010101 turns right by one bit a byte, so its low byte runs 01 80 40 20 10 08 04 02
  // and again. Stored title byte i = (plain byte i XOR that) + (76 - i). The plain block is 0
  // but for the title "Pick 4" at 36: 06 50 69 63 6B 20 34.
  // clang-format off
  const std::vector<uint8_t> expected = {
      0x00, 0x00,              // wheel count 0
      0x5B, 0x00, 0x00, 0x00,  // directory offset 91
      0x00, 0x00,              // directory size 0
      0x00, 0x04,              // version 4
      0x01, 0x01, 0x01, 0x01,  // title key
      0x4D, 0xCB, 0x8A, 0x69, 0x58, 0x4F, 0x4A, 0x47,  // title block 0..7
      0x45, 0xC3, 0x82, 0x61, 0x50, 0x47, 0x42, 0x3F,
      0x3D, 0xBB, 0x7A, 0x59, 0x48, 0x3F, 0x3A, 0x37,
      0x35, 0xB3, 0x72, 0x51, 0x40, 0x37, 0x32, 0x2F,
      0x2D, 0xAB, 0x6A, 0x49, 0x3E, 0x7F, 0x93, 0x86,  // 36: (06 ^ 10) + 40 = 3E
      0x8E, 0xC3, 0x96, 0x41, 0x30, 0x27, 0x22, 0x1F,
      0x1D, 0x9B, 0x5A, 0x39, 0x28, 0x1F, 0x1A, 0x17,
      0x15, 0x93, 0x52, 0x31, 0x20, 0x17, 0x12, 0x0F,
      0x0D, 0x8B, 0x4A, 0x29, 0x18, 0x0F, 0x0A, 0x07,
      0x05, 0x83, 0x42, 0x21,  // 75: (00 ^ 20) + 1 = 21
      0x04,                    // library pick size
  };
  // clang-format on
  EXPECT_EQ(EmptyLibraryBytes("Pick 4", 4, 0x01010101), expected);
}

TEST(EmptyLibrary, OpensWithItsTitlePickSizeAndNoWheels) {
  testing_support::LibraryDirectory directory;
  const std::string title = "Pick 7 Wheels of Thirty-Five Chars!";  // the longest title
  directory.dir().Write("NEW.WLB", EmptyLibraryBytes(title, 7, 0xFEDCBA98));
  ASSERT_TRUE(CheckLibraryHeader("NEW")) << LibraryErrorMessage(Library().error);
  EXPECT_EQ(Library().title, title);
  EXPECT_EQ(Library().pick_size, 7);
  EXPECT_EQ(Library().wheel_count, 0);
  ASSERT_TRUE(OpenLibrary("NEW")) << LibraryErrorMessage(Library().error);
  EXPECT_EQ(Library().index.group_count, 0);
  EXPECT_EQ(Library().title, title);
}

TEST(EmptyLibrary, RefusesWhatCannotMakeALibrary) {
  struct Case {
    std::string title;
    int pick;
    uint32_t key;
    const char* problem;  // empty: a library can be made
  } cases[] = {
      {"Pick 6", 6, 1, ""},
      {std::string(35, 'x'), 4, 1, ""},
      {"", 6, 1, "the title must have 1 to 35 characters"},
      {std::string(36, 'x'), 6, 1, "the title must have 1 to 35 characters"},
      {"Pick\t6", 6, 1, "the title must be printable ASCII characters"},
      {"Pick \xC3\xA9", 6, 1, "the title must be printable ASCII characters"},
      {"Pick 3", 3, 1, "the pick size must lie within 4..7"},
      {"Pick 8", 8, 1, "the pick size must lie within 4..7"},
      {"Pick 6", 6, 0, "the title key must not be 0 (the title would be stored plain)"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(EmptyLibraryProblem(c.title, c.pick, c.key), c.problem) << c.title << " " << c.pick;
  }
}

}  // namespace
