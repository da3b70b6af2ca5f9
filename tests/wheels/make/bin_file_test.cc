#include "wheels/make/bin_file.h"

#include <gtest/gtest.h>

#include <string_view>

#include "wheels/core/wheel_fixtures.h"

namespace {

using wheels::BinForm;
using wheels::ReadBinWheel;

void PutWord(std::vector<uint8_t>& bytes, size_t offset, int value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

TEST(ShortFormBin, LaysOutHeaderPrizeWordsAndGames) {
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  wheels::PrizeCounts counts;
  for (int e = 0; e < 23; ++e) counts[e] = static_cast<uint16_t>(0x101 * (e + 1));

  std::vector<uint8_t> expected(76, 0);
  expected[0] = 'W';
  expected[1] = 10;    // numbers used
  expected[3] = 0x60;  // pick 6, no power numbers
  expected[4] = 3;     // games
  expected[6] = 0x36;  // win 3 with 6 right
  for (int t = 1; t <= 10; ++t) PutWord(expected, 15 + 2 * (t - 1), 0x101 * t);         // T1..T10
  for (int t = 17; t <= 19; ++t) PutWord(expected, 15 + 2 * (t - 1), 0x101 * (t - 6));  // T17..T19
  for (int t = 20; t <= 29; ++t) PutWord(expected, 15 + 2 * (t - 1), 0x101 * (t - 6));  // T20..T29
  for (int b : {1, 2, 3, 4, 5, 6, 1, 2, 3, 7, 8, 9, 4, 5, 6, 7, 8, 10}) {
    expected.push_back(static_cast<uint8_t>(b));
  }
  const auto bytes = wheels::EncodeShortFormBin(wheel, counts);
  EXPECT_EQ(bytes, expected);

  const auto read = ReadBinWheel(bytes);
  ASSERT_TRUE(read.wheel) << read.error;
  EXPECT_EQ(read.wheel->form, BinForm::kShort);
  EXPECT_EQ(read.wheel->wheel.positions, wheel.positions);
  EXPECT_EQ(read.wheel->stated, counts);
}

TEST(ShortFormProblem, FlagsFilesTheAppendToolWouldSkip) {
  struct Case {
    wheels::Wheel wheel;
    bool skipped;
  } cases[] = {
      {wheels_test::MakeTestWheel(4, 5, 3, 4, 0, {{1, 2, 3, 4}}), true},         // 80 bytes
      {wheels_test::MakeTestWheel(5, 6, 4, 5, 0, {{1, 2, 3, 4, 5}}), true},      // 81 bytes
      {wheels_test::MakeTestWheel(6, 7, 5, 6, 0, {{1, 2, 3, 4, 5, 6}}), false},  // 82 bytes
      {wheels_test::MakeTestWheel(3, 6, 2, 3, 0, {{1, 2, 3}, {4, 5, 6}}), false},
  };
  for (const auto& c : cases) {
    const std::string problem = wheels::ShortFormProblem(c.wheel);
    EXPECT_EQ(!problem.empty(), c.skipped) << problem;
  }
}

// A record-form header (an old library's directory record) with prize word i holding 100 + i.
std::vector<uint8_t> RecordBin(int k, int n, int games, int p, int w, int m) {
  std::vector<uint8_t> bytes(82, 0);
  bytes[0] = 1;
  bytes[1] = 'C';
  bytes[6] = static_cast<uint8_t>(k);
  bytes[7] = static_cast<uint8_t>(n);
  PutWord(bytes, 8, games);
  bytes[21] = static_cast<uint8_t>(p << 6 | w << 3 | m);
  for (int i = 1; i <= 30; ++i) PutWord(bytes, 22 + 2 * (i - 1), 100 + i);
  bytes.resize(82 + k * games, 1);
  return bytes;
}

TEST(RecordFormBin, MapsOldPrizeWordsIntoLibraryCounts) {
  struct Case {
    int k;
    std::vector<int> stated;  // 0 where the record form has no such count
  } cases[] = {
      // Rows 6..3 of the minimum words 1-15 (row 7 takes words 1-5), maximum words 16-30, and
      // below pick 7 the without-jackpot counts in the maximum row 7 (words 17-20 for h 6..3).
      {6, {106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 118, 119,
           120, 121, 122, 123, 124, 125, 126, 127, 128, 129, 130}},
      // Pick 4: only rows and columns of 3 and more exist.
      {4, {113, 114, 0, 0, 115, 0, 0, 0, 0, 0, 120, 0, 0, 128, 129, 0, 0, 130, 0, 0, 0, 0, 0}},
      // Pick 7: row 7 is a real row, so there are no without-jackpot counts.
      {7, {101, 102, 103, 104, 106, 107, 108, 110, 111, 113, 0,  0,
           0,   116, 117, 118, 119, 121, 122, 123, 125, 126, 128}},
  };
  for (const auto& c : cases) {
    const auto read = ReadBinWheel(RecordBin(c.k, 12, 2, 0, 3, 3));
    ASSERT_TRUE(read.wheel) << c.k << ": " << read.error;
    EXPECT_EQ(read.wheel->form, BinForm::kRecord);
    for (int e = 0; e < 23; ++e) {
      EXPECT_EQ(read.wheel->stated[e], c.stated[e]) << "pick " << c.k << " entry " << e + 1;
      EXPECT_EQ(read.wheel->statable[e], c.stated[e] != 0) << "pick " << c.k << " entry " << e + 1;
    }
  }
}

TEST(ReadBinWheel, ReadsHeaderFieldsOfBothForms) {
  const auto record = ReadBinWheel(RecordBin(5, 20, 3, 1, 3, 4));
  ASSERT_TRUE(record.wheel);
  const auto& r = record.wheel->wheel;
  EXPECT_EQ((std::vector<int>{r.pick_size, r.numbers_used, r.GameCount(), r.power_numbers,
                              r.win_size, r.right_size}),
            (std::vector<int>{5, 20, 3, 1, 3, 4}));

  auto bytes = wheels::EncodeShortFormBin(
      wheels_test::MakeTestWheel(7, 12, 4, 5, 2, {{1, 2, 3, 4, 5, 6, 7}}), {});
  const auto short_form = ReadBinWheel(bytes);
  ASSERT_TRUE(short_form.wheel);
  const auto& s = short_form.wheel->wheel;
  EXPECT_EQ((std::vector<int>{s.pick_size, s.numbers_used, s.GameCount(), s.power_numbers,
                              s.win_size, s.right_size}),
            (std::vector<int>{7, 12, 1, 2, 4, 5}));
}

std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

constexpr const char* kText = "the file is text, not a BIN wheel";

TEST(ReadBinWheel, RefusesFilesWhoseLengthsDisagree) {
  const auto good = wheels::EncodeShortFormBin(wheels_test::ThreeGamesOfTen(), {});
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* error_part;
  } cases[] = {
      {"empty", {}, "at least 82"},
      {"81 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 81), "at least 82"},
      {"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), "asks for 94"},
      {"one byte more",
       [&] {
         auto b = good;
         b.push_back(1);
         return b;
       }(),
       "asks for 94"},
      {"games field says 4",
       [&] {
         auto b = good;
         b[4] = 4;
         return b;
       }(),
       "asks for 100"},
      {"games field says 1",
       [&] {
         auto b = good;
         b[4] = 1;
         return b;
       }(),
       "(1 game of "},
      {"one byte", {0}, "the file has 1 byte;"},
      {"pick size 0", RecordBin(0, 12, 5, 0, 3, 3), "pick size of 0"},
      // A record form naming more games than 16383 (its k x G taken in 16 bits still matches).
      {"too many games",
       [] {
         auto b = RecordBin(4, 20, 16384, 0, 3, 3);
         b.resize(82);
         return b;
       }(),
       "at most 16383"},
      // k x G = 65540 wraps to 4 in 16 bits, so 4 game bytes make it look like a record form.
      {"games wrap in 16 bits",
       [] {
         auto b = RecordBin(4, 20, 16385, 0, 3, 3);
         b.resize(86);
         return b;
       }(),
       "at most 16383"},
      // 6 x 32769 = 196614 is 6 in 16 bits: an 82-byte file passes the size match.
      {"short form wraps",
       [&] {
         auto b = good;
         b[3] = 0x60;
         PutWord(b, 4, 32769);
         b.resize(82);
         return b;
       }(),
       "at most 16383"},
      // 16383 games of 7 are 114681 bytes, beyond the 16-bit size the append tool compares.
      {"games beyond 16 bits",
       [] {
         wheels::Wheel w = wheels_test::MakeTestWheel(7, 20, 3, 3, 0, {{1, 2, 3, 4, 5, 6, 7}});
         for (int g = 1; g < 16383; ++g)
           w.positions.insert(w.positions.end(), {1, 2, 3, 4, 5, 6, 7});
         return wheels::EncodeShortFormBin(w, {});
       }(),
       "its 16383 games of 7 take 114681 bytes, more than the 65535 a short-form BIN file can "
       "hold"},
      // A wheel written as text is told as text, not by what its first bytes mean as a header.
      {"a wheel as text",
       Bytes("# Six games\r\n01-02-03-04-05-06\r\n07 08 09 10 11 12\r\n"
             "1,2,7,8,13,14\r\n3;4;9;10;13;14\r\n\t05-06-11-12-13-14\r\n"),
       kText},
      {"a short text", Bytes("1 2 3\n"), kText},
  };
  for (const auto& c : cases) {
    const auto read = ReadBinWheel(c.bytes);
    EXPECT_FALSE(read.wheel) << c.name;
    EXPECT_NE(read.error.find(c.error_part), std::string::npos) << c.name << ": " << read.error;
    EXPECT_EQ(read.text, std::string_view(c.error_part) == kText) << c.name;
  }
}

}  // namespace
