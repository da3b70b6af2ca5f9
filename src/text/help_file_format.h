// The help file VARNW.HLP: the byte 1Ah and "VARN", sizes A and B and the entry count E
// (16-bit little-endian each), then a block of A + B bytes: E index entries of 6 bytes (area,
// offset of the first line in the text area counted from 1, line count with the title, width
// of the longest line), then the text area of lines stored as a length byte and characters.
//
// This system writes A as the size of the index (6 * E) and B as the size of the text area;
// readers use only their sum. The help compiler writes the file and the help window reads it.
#pragma once

#include <cstddef>
#include <cstdint>

namespace text {

inline constexpr uint8_t kHelpMagic[5] = {0x1A, 'V', 'A', 'R', 'N'};
inline constexpr size_t kHelpHeaderSize = 11;
inline constexpr size_t kHelpIndexEntrySize = 6;

}  // namespace text
