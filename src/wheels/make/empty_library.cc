/*
 * Checks the inputs for an empty wheel library and builds its bytes. The result is a header with
 * no wheels, an empty directory placed right after the header, the version-4 word, the title key,
 * the title block scrambled under that key, and the pick size. EmptyLibraryBytes checks nothing
 * itself, so EmptyLibraryProblem must return an empty string for the same arguments before it is
 * called.
 */
#include "wheels/make/empty_library.h"

#include <algorithm>

#include "wheellib/library_format.h"
#include "wheellib/wheel_limits.h"

using wheellib::kHeaderSize;
using wheellib::kMaxTitleLength;
using wheellib::kTitleBlockOffset;
using wheellib::kTitleOffsetInBlock;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::PutLong;
using wheellib::ScrambleTitleBlock;
using wheellib::TitleBlock;

namespace wheels {

std::string EmptyLibraryProblem(const std::string& title, int pick_size, uint32_t title_key) {
  if (title.empty() || title.size() > kMaxTitleLength) {
    return "the title must have 1 to 35 characters";
  }
  for (char c : title) {
    // If char is signed, bytes 0x80 and above are negative and fail `c < ' '`; if it is unsigned,
    // they fail `c > '~'`. Either way non-ASCII is refused.
    if (c < ' ' || c > '~') return "the title must be printable ASCII characters";
  }
  if (pick_size < wheellib::kMinLibraryPickSize || pick_size > wheellib::kMaxLibraryPickSize) {
    return "the pick size must lie within " + std::to_string(wheellib::kMinLibraryPickSize) + ".." +
           std::to_string(wheellib::kMaxLibraryPickSize);
  }
  if (title_key == 0) return "the title key must not be 0 (the title would be stored plain)";
  return "";
}

std::vector<uint8_t> EmptyLibraryBytes(const std::string& title, int pick_size,
                                       uint32_t title_key) {
  LibraryHeader header;
  header.set_wheel_count(0);
  // The directory starts where the header ends, and with size 0 it holds nothing, so the file is
  // the header alone.
  header.set_directory_offset(kHeaderSize);
  header.set_directory_size(0);
  header.set_version_word(kVersion4Word);
  // The key goes at byte 10 of the header through PutLong, the same key ScrambleTitleBlock uses
  // below.
  PutLong(&header.bytes[10], title_key);
  TitleBlock plain{};
  // The plain block holds a length byte and then the characters. EmptyLibraryProblem's length
  // limit keeps them inside the block.
  plain[kTitleOffsetInBlock] = static_cast<uint8_t>(title.size());
  std::copy(title.begin(), title.end(), plain.begin() + kTitleOffsetInBlock + 1);
  const TitleBlock stored = ScrambleTitleBlock(plain, title_key);
  std::copy(stored.begin(), stored.end(), header.bytes.begin() + kTitleBlockOffset);
  // The pick size fills the header's last byte.
  header.bytes[90] = static_cast<uint8_t>(pick_size);
  return {header.bytes.begin(), header.bytes.end()};
}

}  // namespace wheels
