/*
 * Builds a version-3 copy of a version-4 library by rewriting each directory identifier.
 * MakeVersion3Copy checks the header, the directory's place and its entries before changing
 * anything, then maps each identifier through Version3IdOf inside the copy. Any failure clears the
 * bytes and sets the error.
 */
#include "wheels/make/version3_copy.h"

#include <algorithm>

#include "wheellib/library_format.h"

using wheellib::GetLong;
using wheellib::IndexDirectoryEntries;
using wheellib::kHeaderSize;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::PutLong;
using wheellib::WheelId;

namespace wheels {

std::optional<WheelId> Version3IdOf(WheelId id) {
  const uint32_t word = (id >> 8) & 0xFFFF;  // identifier bits 8-23
  // Within the word, 0x0020 is identifier bit 13 and 0x1000 is bit 20.
  if ((word & 0x1020) != 0) return std::nullopt;
  // Word bits 0-4 and 13-15 stay; bits 6-11 move up one, so identifier bit 14 (word 0x0040)
  // becomes bit 15 (word 0x0080).
  const uint32_t moved = (word & 0xE01F) | ((word & 0x0FC0) << 1);
  // The top and bottom bytes of the identifier pass through unchanged.
  return (id & 0xFF0000FF) | (moved << 8);
}

Version3Copy MakeVersion3Copy(std::span<const uint8_t> library) {
  Version3Copy copy;
  if (library.size() < kHeaderSize) {
    copy.error = "shorter than a library header";
    return copy;
  }
  LibraryHeader header;
  std::copy_n(library.begin(), kHeaderSize, header.bytes.begin());
  if (header.version_word() != kVersion4Word) {
    copy.error = "not a version-4 library";
    return copy;
  }
  const uint64_t offset = header.directory_offset();
  // Testing offset against the size first keeps the unsigned subtraction from wrapping.
  if (offset < kHeaderSize || offset > library.size() ||
      library.size() - offset != header.directory_size()) {
    copy.error = "the directory does not end the file";
    return copy;
  }
  // The directory span below points into the copy, so only the copy's identifiers are rewritten.
  copy.bytes.assign(library.begin(), library.end());
  std::span<uint8_t> directory(copy.bytes.data() + offset, header.directory_size());
  const auto entries = IndexDirectoryEntries(directory, header.wheel_count());
  if (!entries) {
    copy.error = "the directory entries do not fill the directory";
    copy.bytes.clear();
    return copy;
  }
  for (size_t i = 0; i < entries->size(); ++i) {
    // A whole identifier is always kept: its top byte holds k + 1 - w, which is at least 1.
    const uint32_t at = (*entries)[i];
    // The byte before an entry's identifier gives how many of its bytes are kept; under 4 there is
    // no whole identifier to convert.
    const size_t kept = directory[at - 1];
    const std::optional<WheelId> old_id =
        kept >= 4 ? Version3IdOf(GetLong(&directory[at])) : std::nullopt;
    if (!old_id) {
      copy.error = "wheel " + std::to_string(i + 1) + " has no version-3 identifier";
      copy.bytes.clear();
      return copy;
    }
    PutLong(&directory[at], *old_id);
  }
  // Header byte 9 becomes 3 only after every identifier has been converted.
  copy.bytes[9] = 3;
  return copy;
}

}  // namespace wheels
