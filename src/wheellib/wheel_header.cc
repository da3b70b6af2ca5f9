/*
 * Converts wheel headers between their stored byte forms and WheelHeader. The version-2 reader
 * walks rows k down to k - 3 and columns r down to k - 3, giving each library entry its minimum
 * count and, 13 entries later, its maximum count. Cells the record lacks are marked not statable.
 * The short-form reader and writer both map each library entry to its word through
 * ShortFormWordOf, so they share one layout. Both readers finish by deriving full_wheel from pick,
 * win and right.
 */
#include "wheellib/wheel_header.h"

namespace wheellib {

namespace {

constexpr size_t kVersion2PrizeWords = 22;
constexpr size_t kShortFormPrizeWords = 15;
constexpr int kFirstWithoutJackpot = 10;  // library entry of the first without-jackpot count
constexpr int kFirstMaximum = 13;         // library entry of the first maximum count

// The count of row r, column h of a version-2 record's minimum (block 0) or maximum (block 1)
// counts; nullopt outside 3 <= h <= r <= 7, where the record has no cell.
std::optional<uint16_t> Version2Count(const uint8_t* record, int block, int r, int h) {
  if (h < 3 || r > 7 || h > r) return std::nullopt;
  int place = 0;
  // Each row above r holds row - 2 cells, for h from row down to 3. For example, r = 5 and h = 4
  // skip the 5 + 4 cells of rows 7 and 6 and then 1 more, so place is 10 and block 0 reads byte 22
  // + 2 * 10 = 42.
  for (int row = 7; row > r; --row) place += row - 2;
  place += r - h;
  return GetWord(&record[kVersion2PrizeWords + 2 * (15 * block + place)]);
}

// Short-form word T<t> (1-based) of each library entry.
int ShortFormWordOf(int entry) {
  // Entries 0..9 map to T1..T10, 10..12 to T17..T19 and 13 onward to T20 onward; for example,
  // entry 11 gives 17 + 1 = 18.
  if (entry < kFirstWithoutJackpot) return entry + 1;                   // T1..T10
  if (entry < kFirstMaximum) return 17 + entry - kFirstWithoutJackpot;  // T17..T19
  return 20 + entry - kFirstMaximum;                                    // T20..T29
}

}  // namespace

WheelHeader ReadVersion2Header(std::span<const uint8_t, kBinRecordFormSize> record) {
  WheelHeader header;
  header.pick = record[6];
  header.numbers = record[7];
  header.games = GetWord(&record[8]);
  header.power = record[21] >> 6;
  header.win = (record[21] >> 3) & 7;
  header.right = record[21] & 7;
  auto take = [&](int entry, int block, int r, int h) {
    const std::optional<uint16_t> count = Version2Count(record.data(), block, r, h);
    header.counts[entry] = count.value_or(0);
    header.statable[entry] = count.has_value();
  };
  const int k = header.pick;
  int entry = 0;
  // This always gives ten entries, in four rows of 4, 3, 2 and 1 columns. For k = 4 the columns
  // run down to 1, so cells with h below 3 read 0 and are not statable; for k = 8, row 8 has no
  // cells at all.
  for (int r = k; r >= k - 3; --r) {
    for (int h = r; h >= k - 3; --h, ++entry) {
      take(entry, 0, r, h);
      take(kFirstMaximum + entry, 1, r, h);
    }
  }
  // Below pick 7, row 7 of the maximum block has spare columns, and entries 10..12 read columns k
  // - 1 down to k - 3. For k = 5 these are 4, 3 and 2, and the last lies outside the record. From
  // k = 7 upward these entries keep count 0 and are not statable.
  for (int i = 0; i < 3; ++i) {
    if (k < 7) take(kFirstWithoutJackpot + i, 1, 7, k - 1 - i);
  }
  header.full_wheel = IsFullWheelGuarantee(header.pick, header.win, header.right);
  return header;
}

WheelHeader ReadShortFormHeader(std::span<const uint8_t, kBinShortFormSize> bytes) {
  WheelHeader header;
  header.numbers = bytes[1];
  header.pick = bytes[3] >> 4;
  header.power = bytes[3] & 15;
  header.games = GetWord(&bytes[4]);
  header.win = bytes[6] >> 4;
  header.right = bytes[6] & 15;
  for (int entry = 0; entry < static_cast<int>(kPrizeCount); ++entry) {
    // Word t lies at byte 15 + 2 * (t - 1); for example, entry 13 is T20 and is read at byte 53.
    header.counts[entry] = GetWord(&bytes[kShortFormPrizeWords + 2 * (ShortFormWordOf(entry) - 1)]);
    header.statable[entry] = true;
  }
  header.full_wheel = IsFullWheelGuarantee(header.pick, header.win, header.right);
  return header;
}

std::array<uint8_t, kBinShortFormSize> ShortFormHeaderBytes(const WheelHeader& header,
                                                            uint8_t type) {
  // Bytes 2 and 7..14 are never written, so they stay 0.
  std::array<uint8_t, kBinShortFormSize> bytes{};
  bytes[0] = type;
  bytes[1] = static_cast<uint8_t>(header.numbers);
  bytes[3] = static_cast<uint8_t>(header.pick * 16 + header.power);
  PutWord(&bytes[4], static_cast<uint16_t>(header.games));
  bytes[6] = static_cast<uint8_t>(header.win * 16 + header.right);
  for (int entry = 0; entry < static_cast<int>(kPrizeCount); ++entry) {
    PutWord(&bytes[kShortFormPrizeWords + 2 * (ShortFormWordOf(entry) - 1)], header.counts[entry]);
  }
  return bytes;
}

std::optional<WheelId> CheckedWheelId(const WheelHeader& h) {
  // MakeWheelId masks each field to its bit width without complaint, so every field is first
  // checked to survive packing.
  if (Breaks(h, WheelVerdict::kNotAnIdentifier)) return std::nullopt;
  return MakeWheelId(h.pick, h.power, h.numbers, h.games, h.win, h.right);
}

}  // namespace wheellib
