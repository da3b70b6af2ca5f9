// Reading and writing draw history files. An older-layout file is rewritten in the current
// layout the first time its header is read; the rewrite goes through the safe replace, so a
// failed write leaves the older file as it was (the drawings are then served from memory for
// this read, the reader is told, and the conversion is tried again at the next one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history_files/history_header.h"
#include "platform/files.h"

namespace history {

// A history file whose header has been read.
struct OpenedHistory {
  HistoryHeader header;
  std::optional<platform::BinaryFile> file;  // open for the drawings, or
  std::vector<uint8_t> bytes;                // the whole file in memory (after a conversion)
  bool converted = false;                    // the header came from an older-layout file
  bool rewrite_failed = false;               // which could not be rewritten in the new one
  uint32_t time_stamp = 0;                   // the file's packed DOS date and time
};

// The header of a history file held as `bytes`, an older layout converted in memory. nullopt
// when the bytes are fewer than 73, or are not a history file that can be read: its drawings
// would not fit the 25-byte drawing area, or an older-layout file holds fewer drawings than
// it says, or a drawing of it does not fit the header.
std::optional<OpenedHistory> OpenHistoryBytes(std::vector<uint8_t> bytes);

// The same for the file at `path` (looked up without regard to case); an older-layout file
// is rewritten in the current layout.
std::optional<OpenedHistory> ReadHistoryHeader(const std::string& path);

struct HistoryDrawings {
  HistoryHeader header;           // with its range table trimmed
  std::vector<uint8_t> drawings;  // (count + 1) × R bytes: the drawings unpacked, then zeros
  std::vector<uint8_t> trailer;   // the 233 bytes after the data, when exactly that many follow
};

// Reads and unpacks every drawing of an opened file. nullopt when the file is damaged: its data
// is cut short, the drawing count and packing byte call for other data than the header's data
// size (ExpectedDataSize), or a drawing decoded does not fit the header (DrawingsFitHeader).
std::optional<HistoryDrawings> ReadDrawings(const OpenedHistory& opened);

// Writes `header` and its `drawing_count` drawings (count × R bytes) as the history file at
// `path`, through the safe replace. The header gets what was written (dates, packing, data
// size). False when the drawing data would exceed 65,535 bytes or the write failed; the file
// that was there then stays as it was.
bool WriteHistory(const std::string& path, HistoryHeader& header, std::vector<uint8_t> drawings);

}  // namespace history
