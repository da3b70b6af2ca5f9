/*
 * Builds whole WLB file images for tests. StoredWheel turns a list of games into a wheel's stored
 * block with the library's own encoders. BuildLibraryBytes lays out the header, then every wheel's
 * block in the order given, then the packed directory. Directory records are made twice: once only
 * to learn their packed size, then again with the final file size, so that data offsets counted
 * back from the end can be resolved.
 */
#include "support/library_builder.h"

#include <algorithm>
#include <stdexcept>

#include "wheellib/codec.h"
#include "wheellib/crc16.h"

using wheellib::Crc16;
using wheellib::DirectoryRecord;
using wheellib::EncodeBitmaps;
using wheellib::EncodeGaps;
using wheellib::EncodeOffsets;
using wheellib::kHeaderSize;
using wheellib::kPrizeCount;
using wheellib::kTitleBlockOffset;
using wheellib::kTitleOffsetInBlock;
using wheellib::LibraryHeader;
using wheellib::NumbersUsedOf;
using wheellib::PackDirectory;
using wheellib::PackPrizeTable;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::PutLong;
using wheellib::ScrambleTitleBlock;
using wheellib::TitleBlock;
using wheellib::WheelId;

namespace testing_support {

// Games are laid end to end with no separator, so k positions per game give count × k bytes.
Bytes Flatten(const Games& games) {
  Bytes bytes;
  for (const auto& game : games) {
    for (int position : game) bytes.push_back(static_cast<uint8_t>(position));
  }
  return bytes;
}

FixtureWheel StoredWheel(WheelId id, uint8_t method, const Games& games) {
  FixtureWheel wheel;
  wheel.id = id;
  wheel.method = method;
  wheel.prizes[kPrizeCount - 1] = 1;
  // k and n leave the power numbers out, because the encoders see only the stored positions: pick
  // 6 with 1 power number and 11 numbers used gives k 5 and n 10.
  const int k = PickSizeOf(id) - PowerNumbersOf(id);
  const int n = NumbersUsedOf(id) - PowerNumbersOf(id);
  const int count = static_cast<int>(games.size());
  const Bytes flat = Flatten(games);
  switch (method) {
    case 0:
      break;
    case 1:
      wheel.data = EncodeOffsets(flat, n, k, count);
      break;
    case 2:
      wheel.data = EncodeBitmaps(flat, n, k, count);
      break;
    case 3:
      // value() unwraps the gap encoder's result, so these games are expected to encode by gaps.
      wheel.data = EncodeGaps(flat, n, k, count).value();
      break;
    default:
      throw std::invalid_argument("no encoder for this method");
  }
  return wheel;
}

namespace {

// Each block is placed right after the previous one, starting just past the header; a method-0
// wheel with no data keeps the default CRC, size and offset and moves the offset on by 0.
std::vector<DirectoryRecord> RecordsOf(const FixtureLibrary& library, uint64_t file_size) {
  std::vector<DirectoryRecord> records;
  uint32_t offset = kHeaderSize;
  for (const FixtureWheel& wheel : library.wheels) {
    DirectoryRecord record;
    record.set_id(wheel.id);
    record.set_method(wheel.method);
    if (wheel.method != 0 || !wheel.data.empty()) {
      record.set_crc(wheel.crc.value_or(Crc16(wheel.data)));
      record.set_stored_size(wheel.stored_size.value_or(static_cast<uint16_t>(wheel.data.size())));
      // With data_offset_from_end 3 and a 200-byte file, the offset written is 197.
      record.set_data_offset(wheel.data_offset_from_end
                                 ? static_cast<uint32_t>(file_size - *wheel.data_offset_from_end)
                                 : offset);
    }
    PackPrizeTable(wheel.prizes, record.prize_table());
    records.push_back(record);
    offset += static_cast<uint32_t>(wheel.data.size());
  }
  return records;
}

}  // namespace

Bytes BuildLibraryBytes(const FixtureLibrary& library) {
  Bytes data;
  for (const FixtureWheel& wheel : library.wheels) {
    data.insert(data.end(), wheel.data.begin(), wheel.data.end());
  }
  // The kept lengths end in the prize tables, so the directory's size does not depend on the
  // data offsets written into it.
  const size_t directory_size = PackDirectory(RecordsOf(library, 0)).size();
  // Header, all blocks and directory are contiguous, so their sizes add up to the file size.
  const uint64_t file_size = kHeaderSize + data.size() + directory_size;
  const Bytes directory = PackDirectory(RecordsOf(library, file_size));
  if (directory.size() != directory_size) throw std::logic_error("directory size moved");

  LibraryHeader header;
  header.set_wheel_count(static_cast<uint16_t>(library.wheels.size()));
  header.set_directory_offset(static_cast<uint32_t>(kHeaderSize + data.size()));
  header.set_directory_size(static_cast<uint16_t>(directory.size()));
  // Bytes 8 and 9 form the version as a little-endian word: version 4 with low byte 0 reads as
  // 0x0400.
  header.bytes[8] = library.version_low;
  header.bytes[9] = library.version;
  PutLong(&header.bytes[10], library.title_key);
  TitleBlock plain{};
  // The title block holds a length byte followed by the title's characters, and is scrambled with
  // title_key before it goes into the header.
  plain[kTitleOffsetInBlock] = static_cast<uint8_t>(library.title.size());
  std::copy(library.title.begin(), library.title.end(), plain.begin() + kTitleOffsetInBlock + 1);
  TitleBlock stored = ScrambleTitleBlock(plain, library.title_key);
  std::copy(stored.begin(), stored.end(), header.bytes.begin() + kTitleBlockOffset);
  header.bytes[90] = library.pick_size;

  // The buffer is sized in advance, and the three copies fill it exactly, each continuing where
  // the previous one ended.
  Bytes bytes(file_size);
  auto out = std::copy(header.bytes.begin(), header.bytes.end(), bytes.begin());
  out = std::copy(data.begin(), data.end(), out);
  std::copy(directory.begin(), directory.end(), out);
  return bytes;
}

}  // namespace testing_support
