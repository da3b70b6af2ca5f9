/*
 * Reads and writes the parts of a WLB library held in memory: the header, the scrambled title
 * block, the packed directory and the packed prize tables. It also brings a version-3 library to
 * version 4. ReadDirectoryEntries and the upgrade both walk the directory through
 * IndexDirectoryEntries, so they accept and refuse the same blocks. PackDirectory is its inverse,
 * storing each record at its kept length. The in-place upgrade reads, converts and replaces the
 * file under the library's lock.
 */
#include "wheellib/library_format.h"

#include <algorithm>
#include <chrono>

#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheellib/bit_stream.h"

namespace wheellib {

HeaderRead ReadLibraryHeader(const platform::BinaryFile& file) {
  HeaderRead read;
  // A file shorter than 91 bytes gives a smaller bytes_read, and the rest of the header stays
  // zero; callers compare it with kHeaderSize.
  read.bytes_read = file.ReadAt(0, read.header.bytes.data(), kHeaderSize);
  return read;
}

TitleBlock UnscrambleTitleBlock(const TitleBlock& stored, uint32_t key) {
  if (key == 0) return stored;
  TitleBlock plain{};
  for (size_t i = 0; i < kTitleBlockSize; ++i) {
    // Undoes the scrambling steps in reverse order; the subtraction wraps modulo 256, taking 76
    // from byte 0 down to 1 from byte 75.
    uint8_t x = static_cast<uint8_t>(stored[i] - (kTitleBlockSize - i));
    plain[i] = static_cast<uint8_t>(x ^ (key & 0xFF));
    // Rotates right by one bit, so with key 0x100 byte 0 is XORed with 0x00, byte 1 with 0x80 and
    // byte 8 with 0x01.
    key = (key >> 1) | (key << 31);
  }
  return plain;
}

TitleBlock ScrambleTitleBlock(const TitleBlock& plain, uint32_t key) {
  if (key == 0) return plain;
  TitleBlock stored{};
  for (size_t i = 0; i < kTitleBlockSize; ++i) {
    uint8_t x = static_cast<uint8_t>(plain[i] ^ (key & 0xFF));
    stored[i] = static_cast<uint8_t>(x + (kTitleBlockSize - i));
    key = (key >> 1) | (key << 31);
  }
  return stored;
}

TitleBlock StoredTitleBlock(const LibraryHeader& header) {
  TitleBlock block{};
  std::copy_n(header.bytes.begin() + kTitleBlockOffset, kTitleBlockSize, block.begin());
  return block;
}

std::string LibraryTitleOf(const LibraryHeader& header) {
  TitleBlock plain = UnscrambleTitleBlock(StoredTitleBlock(header), header.title_key());
  // The length byte is capped at 35, so a damaged length of 200 yields 35 characters and the read
  // stays within the 76-byte block.
  size_t length = std::min<size_t>(plain[kTitleOffsetInBlock], kMaxTitleLength);
  const auto* text = reinterpret_cast<const char*>(&plain[kTitleOffsetInBlock + 1]);
  return std::string(text, length);
}

size_t KeptLength(const DirectoryRecord& record) {
  size_t length = kDirectoryRecordSize;
  while (length > 1 && record.bytes[length - 1] == 0) --length;
  return length;
}

std::optional<std::vector<uint32_t>> IndexDirectoryEntries(std::span<const uint8_t> block,
                                                           size_t count) {
  std::vector<uint32_t> offsets;
  // Every entry takes at least 2 bytes, so capping by the block size keeps a huge count from a
  // damaged header from reserving beyond it.
  offsets.reserve(std::min(count, block.size()));
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    if (at >= block.size()) return std::nullopt;
    size_t length = block[at];
    // Written as a subtraction, which cannot underflow since at is below the size: in a 10-byte
    // block at 7, a length of 3 fails because only 2 bytes remain.
    if (length == 0 || length > kDirectoryRecordSize || block.size() - at - 1 < length) {
      return std::nullopt;
    }
    offsets.push_back(static_cast<uint32_t>(at + 1));
    at += length + 1;
  }
  // Leftover bytes mean the header's wheel count and the directory block disagree.
  if (at != block.size()) return std::nullopt;
  return offsets;
}

std::optional<std::vector<DirectoryRecord>> ReadDirectoryEntries(std::span<const uint8_t> block,
                                                                 size_t count) {
  auto offsets = IndexDirectoryEntries(block, count);
  if (!offsets) return std::nullopt;
  std::vector<DirectoryRecord> records(offsets->size());
  for (size_t i = 0; i < records.size(); ++i) {
    uint32_t data = (*offsets)[i];
    // Copies only the stored length; the rest of the record stays zero, as KeptLength expects.
    std::copy_n(block.begin() + data, block[data - 1], records[i].bytes.begin());
  }
  return records;
}

std::vector<uint8_t> PackDirectory(std::span<const DirectoryRecord> records) {
  std::vector<uint8_t> packed;
  packed.reserve(records.size() * (kDirectoryRecordSize + 1));
  for (const auto& record : records) {
    size_t length = KeptLength(record);
    packed.push_back(static_cast<uint8_t>(length));
    packed.insert(packed.end(), record.bytes.begin(), record.bytes.begin() + length);
  }
  return packed;
}

namespace {

// The number of 4-bit groups needed: 0 gives 0, 15 gives 1, 16 gives 2 and 300 gives 3.
int PrizeCode(uint16_t value) {
  if (value == 0) return 0;
  if (value < 16) return 1;
  if (value < 256) return 2;
  return 3;
}

}  // namespace

bool PackPrizeTable(const PrizeCounts& counts, uint8_t out[kPrizeTableSize]) {
  std::fill_n(out, kPrizeTableSize, 0);
  constexpr size_t kBits = kPrizeTableSize * 8;
  size_t bit = 0;
  bool fits = true;
  auto put = [&](uint32_t value, int width) {
    // Bits past the 40 bytes are dropped, never written.
    int room = static_cast<int>(std::min<size_t>(kBits - std::min(bit, kBits), width));
    // Once the 320 bits are used, room is 0 and later puts write nothing, though bit keeps
    // counting so the overflow is seen.
    WriteBits<BitOrder::kWordHighFirst>(out, bit, value >> (width - room), room);
    if (room < width) fits = false;
    bit += static_cast<size_t>(width);
  };
  // A count takes 2 bits plus 4 per code step: 0 costs 2, 5 costs 6 and 300 costs 14, so 23 counts
  // all of 256 or more need 322 bits and the table does not fit.
  for (uint16_t value : counts) {
    int code = PrizeCode(value);
    put(static_cast<uint32_t>(code), 2);
    // The mask keeps the low 12 bits, so 4100 is stored as 4.
    if (code > 0) put(value & ((1u << (4 * code)) - 1), 4 * code);
  }
  return fits;
}

PrizeCounts UnpackPrizeTable(const uint8_t table[kPrizeTableSize]) {
  constexpr size_t kBits = kPrizeTableSize * 8;
  PrizeCounts counts{};
  size_t bit = 0;
  auto get = [&](int width) {
    // A damaged table may ask for bits past its 40 bytes: they read as 0.
    int room = static_cast<int>(std::min<size_t>(kBits - std::min(bit, kBits), width));
    // The bits that were read are moved to the top of the field, so missing bits become low zeros.
    uint32_t value = ReadBits<BitOrder::kWordHighFirst>(table, bit, room) << (width - room);
    bit += static_cast<size_t>(width);
    return value;
  };
  for (auto& count : counts) {
    int code = static_cast<int>(get(2));
    count = code == 0 ? 0 : static_cast<uint16_t>(get(4 * code));
  }
  return counts;
}

UpgradeResult UpgradeLibraryBytes(std::vector<uint8_t>& bytes, Version3Mark mark) {
  if (bytes.size() < kHeaderSize) return UpgradeResult::kUnreadable;
  LibraryHeader header;
  std::copy_n(bytes.begin(), kHeaderSize, header.bytes.begin());
  const bool version3 = mark == Version3Mark::kByte9Is3
                            ? header.version() == 3
                            : header.version_word() != 0 && header.version_word() != kVersion4Word;
  if (!version3) return UpgradeResult::kNotVersion3;
  uint64_t offset = header.directory_offset();
  uint64_t size = header.directory_size();
  // The sum is taken in 64 bits, so a large offset cannot wrap past the check.
  if (offset < kHeaderSize || offset + size > bytes.size()) return UpgradeResult::kUnreadable;
  std::span<uint8_t> directory(bytes.data() + offset, size);
  auto entries = IndexDirectoryEntries(directory, header.wheel_count());
  if (!entries) return UpgradeResult::kUnreadable;

  // Only record bytes 1-2 change. A byte past an entry's kept length is 0 and stays 0 under
  // the conversion, so only kept bytes are rewritten and every length byte stays right.
  for (uint32_t data : *entries) {
    size_t length = directory[data - 1];
    uint8_t id_bytes[4] = {};
    // An entry shorter than 4 bytes reads its missing identifier bytes as zero.
    std::copy_n(directory.begin() + data, std::min<size_t>(length, 4), id_bytes);
    WheelId converted = ConvertVersion3Id(GetLong(id_bytes));
    uint8_t new_bytes[4];
    PutLong(new_bytes, converted);
    for (size_t i = 1; i <= 2 && i < length; ++i) directory[data + i] = new_bytes[i];
  }
  header.set_version_word(kVersion4Word);
  // Only the version word, bytes 8-9, differs from the header read; the other header bytes are
  // written back unchanged.
  std::copy(header.bytes.begin(), header.bytes.end(), bytes.begin());
  return UpgradeResult::kUpgraded;
}

UpgradeResult UpgradeLibraryInPlace(const std::string& path) {
  // Long enough for another program's upgrade or append to end, short enough that the screen
  // never stands still for long.
  constexpr std::chrono::milliseconds kPatience(2000);
  platform::LockedChange change = platform::LockedChange::WaitAtMost(path, kPatience);
  if (change.outcome() == platform::LockOutcome::kInUse) return UpgradeResult::kInUse;
  std::optional<std::vector<uint8_t>> bytes = change.ReadAll();
  if (!bytes) return UpgradeResult::kUnreadable;
  // Uses the default mark, header byte 9 equal to 3.
  UpgradeResult result = UpgradeLibraryBytes(*bytes);
  if (result != UpgradeResult::kUpgraded) return result;
  return change.Replace(*bytes) ? UpgradeResult::kUpgraded : UpgradeResult::kWriteFailed;
}

}  // namespace wheellib
