/*
 * Rebuilds a version-2 library in memory as version-4 bytes. Each old record is checked, and its
 * data block is decoded and stored again with whichever of offsets or bitmaps is smaller. The new
 * block is appended to a growing data area, while its directory record notes the block's offset,
 * size, CRC and method. The records are then sorted by identifier and packed, and the header is
 * rewritten to point past the data at the directory. Any failure returns a result without a
 * library, so nothing partial is produced.
 */
#include "osmera/version2_library.h"

#include <algorithm>

#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/library_format.h"
#include "wheellib/wheel_header.h"

using wheellib::BitmapsSize;
using wheellib::CheckedWheelId;
using wheellib::CheckLibraryWheel;
using wheellib::Crc16;
using wheellib::DecodeVersion2;
using wheellib::DirectoryRecord;
using wheellib::EncodeBitmaps;
using wheellib::EncodeOffsets;
using wheellib::FieldsOf;
using wheellib::GamesOf;
using wheellib::GetLong;
using wheellib::GetWord;
using wheellib::kBinRecordFormSize;
using wheellib::kHeaderSize;
using wheellib::kVersion2RecordSize;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::NumbersUsedOf;
using wheellib::OffsetsSize;
using wheellib::PackDirectory;
using wheellib::PackPrizeTable;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::ReadVersion2Header;
using wheellib::WheelHeader;
using wheellib::WheelId;
using wheellib::WheelVerdict;

namespace {

// The wheel's games stored again, or nullopt when its version-2 block cannot be trusted.
std::optional<std::vector<uint8_t>> RestoreBlock(std::span<const uint8_t> library,
                                                 const uint8_t* record, WheelId id,
                                                 uint8_t& method) {
  // The word at byte 12 is the block's stored size and the long at byte 14 its offset; their sum
  // is taken in 64 bits, so a large offset cannot wrap below the file's size.
  uint16_t stored_size = GetWord(&record[12]);
  uint64_t offset = GetLong(&record[14]);
  if (stored_size > kVersion2WorkArea || offset + stored_size > library.size()) return std::nullopt;
  // Power numbers are taken off both the numbers used and the pick size, so the block is decoded
  // over n numbers with k per game.
  int power = PowerNumbersOf(id);
  int n = NumbersUsedOf(id) - power;
  int k = PickSizeOf(id) - power;
  int games = GamesOf(id);
  // The decoded games take games × k bytes: with k = 6, 2,730 games fit in 16,383 bytes, but 2,731
  // need 16,386.
  if (static_cast<size_t>(games) * static_cast<size_t>(k) > kVersion2WorkArea) {
    return std::nullopt;
  }
  std::vector<uint8_t> decoded(static_cast<size_t>(games) * static_cast<size_t>(k));
  if (!DecodeVersion2(library.subspan(offset, stored_size), n, k, games, decoded)) {
    return std::nullopt;
  }
  // Ties go to bitmaps; method 1 is chosen only when offsets are strictly smaller.
  if (OffsetsSize(n, k, games) < BitmapsSize(n, games)) {
    method = 1;
    return EncodeOffsets(decoded, n, k, games);
  }
  method = 2;
  return EncodeBitmaps(decoded, n, k, games);
}

}  // namespace

Version2Conversion ConvertVersion2Library(std::span<const uint8_t> old_library,
                                          const std::function<void(int)>& before_wheel) {
  if (old_library.size() < kHeaderSize) return {};
  LibraryHeader header;
  std::copy_n(old_library.begin(), kHeaderSize, header.bytes.begin());
  int count = header.wheel_count();
  uint64_t directory_offset = header.directory_offset();
  // Every record must lie inside the file before any is read; the product is taken in 64 bits.
  if (directory_offset + uint64_t{kVersion2RecordSize} * count > old_library.size()) return {};

  std::vector<uint8_t> data;
  std::vector<DirectoryRecord> table;
  for (int i = 1; i <= count; ++i) {
    // Called before wheel i is checked, so the progress shown is the wheel that may then fail.
    before_wheel(i);
    const uint8_t* v2 = &old_library[directory_offset + kVersion2RecordSize * (i - 1)];
    const WheelHeader old_record =
        ReadVersion2Header(std::span<const uint8_t, kBinRecordFormSize>(v2, kBinRecordFormSize));
    // A field that does not fit its place would name another wheel.
    const std::optional<WheelId> id = CheckedWheelId(old_record);
    if (!id) return {};
    // A record without a data block becomes a full wheel.
    const bool full_wheel = GetLong(&v2[14]) == 0;
    // One refused wheel stops the whole conversion, and the wheel and its verdict go back for the
    // caller's message.
    if (const WheelVerdict verdict = CheckLibraryWheel(FieldsOf(*id, full_wheel));
        verdict != WheelVerdict::kSound) {
      return {.library = std::nullopt, .refused_wheel = *id, .verdict = verdict};
    }
    DirectoryRecord record;
    record.set_id(*id);
    if (!full_wheel) {
      uint8_t method = 0;
      auto block = RestoreBlock(old_library, v2, *id, method);
      if (!block) return {};
      record.set_method(method);
      record.set_stored_size(static_cast<uint16_t>(block->size()));
      record.set_crc(Crc16(*block));
      // Blocks follow the header in record order; each offset is the header size plus the data
      // gathered so far.
      record.set_data_offset(static_cast<uint32_t>(kHeaderSize + data.size()));
      data.insert(data.end(), block->begin(), block->end());
    }
    if (!PackPrizeTable(old_record.counts, record.prize_table())) return {};
    table.push_back(record);
  }
  // Stable, so equal identifiers keep their file order; the data offsets were set before sorting,
  // so no block moves.
  std::stable_sort(
      table.begin(), table.end(),
      [](const DirectoryRecord& a, const DirectoryRecord& b) { return a.id() < b.id(); });
  std::vector<uint8_t> directory = PackDirectory(table);
  // The directory's size must fit the header's 16-bit field.
  if (directory.size() > 0xFFFF) return {};

  header.set_version_word(kVersion4Word);
  header.set_wheel_count(static_cast<uint16_t>(count));
  // The directory follows the data, so the library is laid out as header, blocks, directory.
  header.set_directory_offset(static_cast<uint32_t>(kHeaderSize + data.size()));
  header.set_directory_size(static_cast<uint16_t>(directory.size()));
  std::vector<uint8_t> library(header.bytes.begin(), header.bytes.end());
  library.insert(library.end(), data.begin(), data.end());
  library.insert(library.end(), directory.begin(), directory.end());
  return {.library = std::move(library)};
}
