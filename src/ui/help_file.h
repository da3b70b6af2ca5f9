// The help file VARNW.HLP: the byte 1Ah and "VARN", sizes A and B and the entry count E
// (16-bit little-endian each), then a block of A + B bytes: E index entries of 6 bytes (area,
// offset of the first line in the text area counted from 1, line count with the title, width
// of the longest line), then the text area of lines stored as a length byte and characters.
//
// This system writes A as the size of the index (6 * E) and B as the size of the text area;
// readers use only their sum. Every read below is checked against the block, so a file whose
// sizes, offsets or line lengths lie cannot lead past it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace ui {

inline constexpr uint8_t kHelpMagic[5] = {0x1A, 'V', 'A', 'R', 'N'};
inline constexpr size_t kHelpHeaderSize = 11;
inline constexpr size_t kHelpIndexEntrySize = 6;

struct HelpBlock {
  int entry_count = 0;
  std::vector<uint8_t> bytes;  // the A + B bytes after the header
};

// The block of a help file, or nullopt when the magic is wrong, the block is shorter than
// A + B, or the index does not fit in it.
std::optional<HelpBlock> ReadHelpFile(std::span<const uint8_t> file);

struct HelpEntry {
  int area = 0;
  int width = 0;  // as the index gives it
  std::string title;
  std::vector<std::string> body;  // the lines after the title
};

enum class HelpLookup { kFound, kNoEntry, kDamaged };

// The first index entry whose area is not less than `area`: kNoEntry when there is none or
// its area is greater; kDamaged when its lines do not lie within the text area.
HelpLookup FindHelpEntry(const HelpBlock& block, int area, HelpEntry& entry);

}  // namespace ui
