// The 256-byte header of a draw history file (*.SLH) and the layout of one drawing in memory.
// The header is kept as its bytes, so that the fields VARNW does not use travel unchanged when
// a file is rewritten; the fields it does use are read and set through the accessors below.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "history_files/short_string.h"
#include "wheellib/library_format.h"

namespace history {

constexpr size_t kHistoryHeaderSize = 256;
// An older-layout file starts with bytes 4-76 of a current header.
constexpr size_t kOlderHeaderSize = 73;
constexpr size_t kOlderHeaderStart = 4;
constexpr size_t kTrailerSize = 233;
constexpr uint8_t kHistoryVersion = 2;
constexpr int kRangeEntries = 10;
constexpr size_t kMaxDescriptionLength = 29;
// Drawn plus bonus numbers of one drawing; a drawing fits the 25-byte area consumers use.
constexpr int kMaxNumbersPerDrawing = 22;
constexpr size_t kDrawingAreaSize = 25;
constexpr size_t kMaxDataSize = 0xFFFF;

// Flag bits of header byte 42.
constexpr uint8_t kFlagExtraBytes = 0x01;  // drawings carry a non-zero extra byte
constexpr uint8_t kFlagNumbersFromZero = 0x10;
constexpr uint8_t kFlagBitmapAllowed = 0x80;  // numbers may come back in ascending order

// Packing byte 255: 0 unpacked, 40h + g bitmap with g-bit gaps, else fixed width.
constexpr uint8_t kPackingBitmap = 0x40;
constexpr uint8_t kPackingExtraStored = 0x80;

// The offset of each field of the header.
namespace header_offset {
constexpr size_t kVersion = 3;
constexpr size_t kDrawingCount = 4;
constexpr size_t kFirstDate = 8;
constexpr size_t kLastDate = 10;
constexpr size_t kDescription = 12;
constexpr size_t kFlags = 42;
constexpr size_t kPickSize = 43;
constexpr size_t kDrawnCount = 44;
constexpr size_t kBonusCount = 45;
constexpr size_t kRangeCount = 46;
constexpr size_t kRangeTable = 47;
constexpr size_t kFirstDrawingUsed = 77;
constexpr size_t kLastDrawingUsed = 79;
constexpr size_t kReservedOnes = 243;  // 8 bytes, each 1 after a conversion
constexpr size_t kDataSize = 251;
constexpr size_t kReservedWord = 253;
constexpr size_t kPacking = 255;
}  // namespace header_offset

struct RangeEntry {
  uint16_t start_date = 0;  // PackedDate
  uint8_t highest = 0;
};

struct HistoryHeader {
  std::array<uint8_t, kHistoryHeaderSize> bytes{};

  bool HasSignature() const { return SignatureAt(bytes); }
  // The first bytes of a file are those of a current-layout header.
  static bool SignatureAt(std::span<const uint8_t> file) {
    return file.size() >= 3 && file[0] == 'S' && file[1] == 'L' && file[2] == 'H';
  }
  void SetSignature() {
    bytes[0] = 'S';
    bytes[1] = 'L';
    bytes[2] = 'H';
    bytes[header_offset::kVersion] = kHistoryVersion;
  }
  uint8_t version() const { return bytes[header_offset::kVersion]; }

  uint16_t drawing_count() const { return Word(header_offset::kDrawingCount); }
  void set_drawing_count(uint16_t count) { SetWord(header_offset::kDrawingCount, count); }
  uint16_t first_date() const { return Word(header_offset::kFirstDate); }
  void set_first_date(uint16_t date) { SetWord(header_offset::kFirstDate, date); }
  uint16_t last_date() const { return Word(header_offset::kLastDate); }
  void set_last_date(uint16_t date) { SetWord(header_offset::kLastDate, date); }

  std::string description() const {
    return ReadShortString(&bytes[header_offset::kDescription], kMaxDescriptionLength);
  }
  // The 30-byte field is cleared first.
  void set_description(std::string_view text) {
    WriteShortString(&bytes[header_offset::kDescription], kMaxDescriptionLength, text);
  }

  uint8_t flags() const { return bytes[header_offset::kFlags]; }
  void set_flags(uint8_t flags) { bytes[header_offset::kFlags] = flags; }
  int pick_size() const { return bytes[header_offset::kPickSize]; }
  void set_pick_size(int size) { bytes[header_offset::kPickSize] = static_cast<uint8_t>(size); }
  int drawn_count() const { return bytes[header_offset::kDrawnCount]; }
  void set_drawn_count(int count) {
    bytes[header_offset::kDrawnCount] = static_cast<uint8_t>(count);
  }
  int bonus_count() const { return bytes[header_offset::kBonusCount]; }
  void set_bonus_count(int count) {
    bytes[header_offset::kBonusCount] = static_cast<uint8_t>(count);
  }
  // D + B + 3: the size of one drawing in memory.
  size_t record_size() const { return static_cast<size_t>(drawn_count() + bonus_count() + 3); }

  // The stored range count (meant to be 1..10).
  int range_count() const { return bytes[header_offset::kRangeCount]; }
  void set_range_count(int count) {
    bytes[header_offset::kRangeCount] = static_cast<uint8_t>(count);
  }
  // The range count held within 1..10, for every look-up into the table.
  int used_range_count() const { return std::clamp(range_count(), 1, kRangeEntries); }
  // Entry 1..10 of the range table.
  RangeEntry range_entry(int entry) const {
    const size_t at = RangeOffset(entry);
    return {Word(at), bytes[at + 2]};
  }
  void set_range_entry(int entry, RangeEntry value) {
    const size_t at = RangeOffset(entry);
    SetWord(at, value.start_date);
    bytes[at + 2] = value.highest;
  }

  uint16_t data_size() const { return Word(header_offset::kDataSize); }
  void set_data_size(uint16_t size) { SetWord(header_offset::kDataSize, size); }
  uint8_t packing() const { return bytes[header_offset::kPacking]; }
  void set_packing(uint8_t packing) { bytes[header_offset::kPacking] = packing; }

  uint16_t Word(size_t at) const { return wheellib::GetWord(&bytes[at]); }
  void SetWord(size_t at, uint16_t value) { wheellib::PutWord(&bytes[at], value); }

 private:
  static size_t RangeOffset(int entry) {
    return header_offset::kRangeTable +
           3 * static_cast<size_t>(std::clamp(entry, 1, kRangeEntries) - 1);
  }
};

// The highest number of range entry `range_count` (held within 1..10): the h the packings use.
inline int HighestOfLastEntry(const HistoryHeader& header) {
  return header.range_entry(header.used_range_count()).highest;
}

// The game's current highest number as the rest of the program sees it: walking the table from
// entry 1 while the next entry's highest number is not 0.
inline int CurrentHighestNumber(const HistoryHeader& header) {
  int entry = 1;
  while (entry < kRangeEntries && header.range_entry(entry + 1).highest != 0) ++entry;
  return header.range_entry(entry).highest;
}

// One drawing in memory, R = D + B + 3 bytes: date (2), extra byte (1), drawn numbers, bonus
// numbers.
namespace drawing_offset {
constexpr size_t kDate = 0;
constexpr size_t kExtra = 2;
constexpr size_t kNumbers = 3;
}  // namespace drawing_offset

inline uint16_t DrawingDate(const uint8_t* drawing) {
  return wheellib::GetWord(drawing + drawing_offset::kDate);
}
inline void SetDrawingDate(uint8_t* drawing, uint16_t date) {
  wheellib::PutWord(drawing + drawing_offset::kDate, date);
}

}  // namespace history
