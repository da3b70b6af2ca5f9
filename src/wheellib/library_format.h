// The WLB wheel library file: its 91-byte header, the scrambled title block, the packed
// directory of 53-byte records and the packed prize table.
//
// Layout of versions 3 and 4: header at 0, data blocks from 91, the directory last (its
// offset and size in the header). Version 2 keeps 82-byte directory records instead.
// All integers are little-endian.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "wheellib/wheel_id.h"

namespace platform {
class BinaryFile;
}

namespace wheellib {

constexpr size_t kHeaderSize = 91;
constexpr size_t kTitleBlockOffset = 14;
constexpr size_t kTitleBlockSize = 76;
constexpr size_t kTitleOffsetInBlock = 36;  // short string of at most 35 characters
constexpr size_t kMaxTitleLength = 35;
constexpr size_t kDirectoryRecordSize = 53;
constexpr size_t kPrizeTableOffset = 13;
constexpr size_t kPrizeTableSize = 40;
constexpr size_t kPrizeCount = 23;
constexpr size_t kVersion2RecordSize = 82;
constexpr uint16_t kVersion4Word = 0x0400;

// Reads and writes a little-endian value at `offset` of a byte block.
inline uint16_t GetWord(const uint8_t* bytes) {
  return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
inline uint32_t GetLong(const uint8_t* bytes) {
  return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
         (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}
inline void PutWord(uint8_t* bytes, uint16_t value) {
  bytes[0] = static_cast<uint8_t>(value);
  bytes[1] = static_cast<uint8_t>(value >> 8);
}
inline void PutLong(uint8_t* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// The 91-byte header, kept as its bytes so that a copy carries every reserved byte unchanged.
struct LibraryHeader {
  std::array<uint8_t, kHeaderSize> bytes{};

  uint16_t wheel_count() const { return GetWord(&bytes[0]); }
  void set_wheel_count(uint16_t v) { PutWord(&bytes[0], v); }
  uint32_t directory_offset() const { return GetLong(&bytes[2]); }
  void set_directory_offset(uint32_t v) { PutLong(&bytes[2], v); }
  uint16_t directory_size() const { return GetWord(&bytes[6]); }
  void set_directory_size(uint16_t v) { PutWord(&bytes[6], v); }
  uint8_t version() const { return bytes[9]; }
  // Bytes 8-9 as one word: 0x0400 in version 4, 0 in version 2, anything else version 3.
  uint16_t version_word() const { return GetWord(&bytes[8]); }
  void set_version_word(uint16_t v) { PutWord(&bytes[8], v); }
  uint32_t title_key() const { return GetLong(&bytes[10]); }
  uint8_t pick_size() const { return bytes[90]; }
};

struct HeaderRead {
  LibraryHeader header;  // zero past the bytes read
  size_t bytes_read = 0;
};
HeaderRead ReadLibraryHeader(const platform::BinaryFile& file);

using TitleBlock = std::array<uint8_t, kTitleBlockSize>;

// The plain title block of a stored one: byte i has (76 - i) subtracted and is XORed with the
// low byte of the key, which turns right by one bit after each byte. A key of 0 means the
// block is stored plain.
TitleBlock UnscrambleTitleBlock(const TitleBlock& stored, uint32_t key);
// The inverse, for making a new library.
TitleBlock ScrambleTitleBlock(const TitleBlock& plain, uint32_t key);
TitleBlock StoredTitleBlock(const LibraryHeader& header);
// The library title from the header's (unscrambled) title block.
std::string LibraryTitleOf(const LibraryHeader& header);

// One 53-byte directory record, zero past its kept length.
struct DirectoryRecord {
  std::array<uint8_t, kDirectoryRecordSize> bytes{};

  WheelId id() const { return GetLong(&bytes[0]); }
  void set_id(WheelId id) { PutLong(&bytes[0], id); }
  uint8_t method() const { return bytes[4]; }
  void set_method(uint8_t m) { bytes[4] = m; }
  uint16_t crc() const { return GetWord(&bytes[5]); }
  void set_crc(uint16_t v) { PutWord(&bytes[5], v); }
  uint16_t stored_size() const { return GetWord(&bytes[7]); }
  void set_stored_size(uint16_t v) { PutWord(&bytes[7], v); }
  uint32_t data_offset() const { return GetLong(&bytes[9]); }
  void set_data_offset(uint32_t v) { PutLong(&bytes[9], v); }
  const uint8_t* prize_table() const { return &bytes[kPrizeTableOffset]; }
  uint8_t* prize_table() { return &bytes[kPrizeTableOffset]; }
};

// Length of the kept part of a record: one past its last non-zero byte (at least 1).
size_t KeptLength(const DirectoryRecord& record);

// Expands `count` packed entries (a length byte 1..53 and that many record bytes each).
// nullopt when a length byte is 0 or above 53, an entry runs past the block, or the entries
// do not fill the block exactly.
std::optional<std::vector<DirectoryRecord>> ReadDirectoryEntries(std::span<const uint8_t> block,
                                                                 size_t count);
// Walks the packed entries the same way and gives, for each, the offset of its first record
// byte (just after its length byte); nullopt on the same faults as ReadDirectoryEntries.
std::optional<std::vector<uint32_t>> IndexDirectoryEntries(std::span<const uint8_t> block,
                                                           size_t count);
std::vector<uint8_t> PackDirectory(std::span<const DirectoryRecord> records);

using PrizeCounts = std::array<uint16_t, kPrizeCount>;

// Packs 23 counts as 2-bit codes with 0, 4, 8 or 12 value bits in 16-bit words used from bit
// 15 down. Values of 4096 and more keep their low 12 bits. Returns false when the packed bits
// do not fit the 40 bytes; `out` then holds the first 320 bits.
bool PackPrizeTable(const PrizeCounts& counts, uint8_t out[kPrizeTableSize]);
// Unpacks 23 counts; bits a damaged table would need past its 40 bytes read as 0.
PrizeCounts UnpackPrizeTable(const uint8_t table[kPrizeTableSize]);

// Result of bringing a version-3 library up to version 4.
enum class UpgradeResult {
  kUpgraded,
  kNotVersion3,  // header byte 9 is not 3: nothing done
  kUnreadable,   // cannot be opened, or header or directory short or malformed: nothing done
  kWriteFailed,  // the new file could not be written: the library is as it was
  kInUse,        // another program kept the library locked: the library is as it was
};
// How a version-3 library is recognised: VARNW takes header byte 9 = 3 as version 3; OSMERA
// takes every version word that is neither 0 (version 2) nor 0x0400 (version 4).
enum class Version3Mark { kByte9Is3, kAnyOtherWord };
// Converts every directory identifier of the library `bytes` to the version-4 layout and marks
// the header version 4; no data block moves and the size stays. kUpgraded, kNotVersion3 or
// kUnreadable (a short header or a directory that does not parse; `bytes` is then unchanged).
UpgradeResult UpgradeLibraryBytes(std::vector<uint8_t>& bytes,
                                  Version3Mark mark = Version3Mark::kByte9Is3);
// The same on the file at `path`: the new bytes replace the file only when complete. The
// library is read and replaced under its lock; a program on a screen does not wait long for
// another one that holds it (kInUse after about two seconds), and tries again the next time.
UpgradeResult UpgradeLibraryInPlace(const std::string& path);

}  // namespace wheellib
