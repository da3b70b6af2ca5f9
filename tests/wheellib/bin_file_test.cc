#include "wheellib/bin_file.h"

#include <gtest/gtest.h>

#include <vector>

using wheellib::BinForm;
using wheellib::EncodeShortFormBin;
using wheellib::ReadBinFile;
using wheellib::WheelHeader;
using wheellib::WheelVerdict;

namespace {

using enum WheelVerdict;
using Bytes = std::vector<uint8_t>;

void PutWord(Bytes& bytes, size_t offset, int value) {
  bytes[offset] = static_cast<uint8_t>(value & 0xFF);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

// A short-form file: k * 16 at byte 3, G at 4-5, then `game_bytes` bytes of 1.
Bytes ShortForm(int k, int games, size_t game_bytes) {
  Bytes bytes(76, 0);
  bytes[0] = 'W';
  bytes[1] = 40;
  bytes[3] = static_cast<uint8_t>(k * 16);
  PutWord(bytes, 4, games);
  bytes[6] = 0x33;
  bytes.resize(76 + game_bytes, 1);
  return bytes;
}

// A record-form file: byte 0 below 32, k at byte 6, G at 8-9, then `game_bytes` bytes of 1.
Bytes RecordForm(int k, int games, size_t game_bytes) {
  Bytes bytes(82, 0);
  bytes[0] = 1;
  bytes[6] = static_cast<uint8_t>(k);
  bytes[7] = 40;
  PutWord(bytes, 8, games);
  bytes[21] = 3 << 3 | 3;
  bytes.resize(82 + game_bytes, 1);
  return bytes;
}

// What the append tool skips or refuses and what wheelgen tells (each in its own words) is
// the one reader's verdict on the bytes; both products are taken in 16 bits.
TEST(ReadBinFile, JudgesTheBytesAsTheAppendToolReadsThem) {
  struct Case {
    const char* what;
    Bytes bytes;
    WheelVerdict verdict;
    BinForm form;
  } cases[] = {
      {"short form", ShortForm(6, 3, 18), kSound, BinForm::kShort},
      {"record form", RecordForm(6, 3, 18), kSound, BinForm::kRecord},
      {"81 bytes", Bytes(81, 0), kBinTooShort, BinForm::kShort},
      // 76 + 6 x 1: a pick-6 wheel of one game is read as 82 bytes.
      {"one pick-6 game", ShortForm(6, 1, 6), kSound, BinForm::kShort},
      {"a byte more than the header says", ShortForm(6, 3, 19), kBinSizeMismatch, BinForm::kShort},
      {"a byte fewer", ShortForm(6, 3, 17), kBinSizeMismatch, BinForm::kShort},
      // 7 x 16383 = 114681 bytes, 49145 in 16 bits.
      {"games beyond 16 bits", ShortForm(7, 16383, 114681), kBinGameBytesOver16Bits,
       BinForm::kShort},
      // 4 x 16385 = 65540, 4 in 16 bits.
      {"record form of 16385 games", RecordForm(4, 16385, 4), kTooManyGames, BinForm::kRecord},
      // 6 x 32769 = 196614, 6 in 16 bits.
      {"short form of 32769 games", ShortForm(6, 32769, 6), kTooManyGames, BinForm::kShort},
      // 8 x 8193 = 65544, 8 in 16 bits: the size matches, the games are not all there.
      {"games cut", RecordForm(8, 8193, 8), kGamesCut, BinForm::kRecord},
      // Byte 0 from 32 on is never the record form.
      {"record form with byte 0 of 32",
       [] {
         Bytes bytes = RecordForm(6, 3, 18);
         bytes[0] = 32;
         return bytes;
       }(),
       kBinSizeMismatch, BinForm::kShort},
  };
  for (const auto& c : cases) {
    const wheellib::BinFile file = ReadBinFile(c.bytes);
    EXPECT_EQ(file.verdict, c.verdict) << c.what;
    if (c.verdict == kBinTooShort) continue;
    EXPECT_EQ(file.form, c.form) << c.what;
    EXPECT_EQ(file.games.size(), c.verdict == kSound ? file.game_bytes : 0) << c.what;
  }
}

TEST(EncodeShortFormBin, WritesWhatTheReaderReadsBack) {
  WheelHeader header;
  header.pick = 5;
  header.power = 1;
  header.numbers = 12;
  header.games = 2;
  header.win = 3;
  header.right = 4;
  for (size_t e = 0; e < header.counts.size(); ++e) header.counts[e] = static_cast<uint16_t>(e);
  const Bytes games = {1, 2, 3, 4, 5, 1, 6, 7, 8, 9};
  const Bytes bytes = EncodeShortFormBin(header, games);
  ASSERT_EQ(bytes.size(), 76u + 10u);
  EXPECT_EQ(bytes[0], 'W');
  EXPECT_EQ(bytes[3], 0x51);
  const wheellib::BinFile file = ReadBinFile(bytes);
  ASSERT_EQ(file.verdict, kSound);
  EXPECT_EQ(file.form, BinForm::kShort);
  EXPECT_EQ(Bytes(file.games.begin(), file.games.end()), games);
  EXPECT_EQ(file.header.counts, header.counts);
  EXPECT_EQ((std::array{file.header.pick, file.header.power, file.header.numbers, file.header.games,
                        file.header.win, file.header.right}),
            (std::array{5, 1, 12, 2, 3, 4}));
}

}  // namespace
