// The draw history file as bytes: the choice of packing, the bytes a history is written as,
// the conversion of the older layout, and the drawings decoded from a file's bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "history_files/history_header.h"
#include "history_files/history_packing.h"

namespace history {

// The layout the packing byte of `header` gives its drawings.
PackingLayout LayoutOf(const HistoryHeader& header);

// A header whose drawings fit the 25-byte drawing area (D + B at most 22).
bool UsableHeader(const HistoryHeader& header);

// The packing byte the drawings are written with: the fixed-width or bitmap packing chosen by
// size, or 0 (unpacked) when a gap is 128 days or more, the dates go backwards, or some value
// would not come back exactly from the packing chosen.
uint8_t ChoosePacking(const HistoryHeader& header, std::span<const uint8_t> drawings);

// The bytes of a history file holding the `drawing_count` drawings of `header` (count × R bytes,
// oldest first). Sets in `header` what is written: signature and version 2, first and last
// dates, range entry 1's date, data size, packing. nullopt when the drawing data would exceed
// 65,535 bytes.
std::optional<std::vector<uint8_t>> EncodeHistory(HistoryHeader& header,
                                                  std::vector<uint8_t> drawings);

struct HistoryContents {
  HistoryHeader header;
  std::vector<uint8_t> drawings;  // count × R bytes
};

// An older-layout file (no signature: bytes 4-76 of a header, then the drawings unpacked)
// as a current header and its drawings; nullopt when the file is shorter than 73 bytes, its
// drawings do not fit the drawing area, it holds fewer drawings than it says, or a drawing
// does not fit the header (DrawingsFitHeader).
std::optional<HistoryContents> ConvertOlderLayout(std::span<const uint8_t> file);

// The bytes of drawing data the drawing count and packing byte of `header` call for: count × R
// unpacked, else the bits of the packing rounded up to bytes (the bitmap packing always adds
// its last byte). nullopt when the packing byte names widths no packing writes: fixed fields
// of 1-8 bits, or bitmap gaps of 1-7 bits over a map of 1-99 numbers.
std::optional<size_t> ExpectedDataSize(const HistoryHeader& header);

// Every one of the `drawing_count` drawings has a real calendar date and its numbers within
// the game's: from 1 (0 when the game numbers from 0) to the largest highest number of the
// used range entries, and never above 99. Packed dates only grow from the first date, so in a
// packed file none may pass the last date.
bool DrawingsFitHeader(const HistoryHeader& header, std::span<const uint8_t> drawings);

// Trims the range table: drops trailing used entries with a zero date or highest number (never
// the first), and clears the entries after the last one used.
void TrimRangeTable(HistoryHeader& header);

}  // namespace history
