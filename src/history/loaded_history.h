// The draw history in use: the game of the last history header read (CurrentGame), and the
// drawings of at most one loaded history file. Every history file is named by the history
// directory followed directly by its name (no separator is added) and ".SLH".
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "history_files/history_header.h"

namespace history {

// The prefix of every file of the draw history program (/AP=...); empty by default.
const std::string& HistoryDirectory();
void SetHistoryDirectory(std::string_view directory);
// The path of `name` under the history directory, the directory part looked up without regard
// to case.
std::string HistoryPath(std::string_view name);
// HistoryDirectory + name + ".SLH", as a path.
std::string HistoryFilePath(std::string_view name);

// The game of the last history header read.
struct CurrentGameRecord {
  std::string name;  // the history file name given; emptied when a load starts
  int pick_size = 0;
  int drawn_count = 0;          // D
  int bonus_count = 0;          // B
  int highest_number = 0;       // also the pool size of the fills
  int numbers_per_drawing = 0;  // D + B
  int record_size = 0;          // D + B + 3
  bool numbers_start_at_zero = false;
};
const CurrentGameRecord& CurrentGame();
// Told of every header read that makes a new current game (the fills of the numbers entry take
// their pool size from it). Kept across ResetLoadedHistory.
using GameReadObserver = void (*)(const CurrentGameRecord& game);
void SetGameReadObserver(GameReadObserver observer);

// The history file loaded last: its header (range table trimmed when the drawings were read),
// the drawings unpacked ((count + 1) × R bytes, the last R zero), and the 233-byte trailer
// when the file has one.
struct LoadedHistoryRecord {
  HistoryHeader header;
  std::vector<uint8_t> drawings;
  std::vector<uint8_t> trailer;
};
const LoadedHistoryRecord& LoadedHistory();

// A history header as read by OpenHistoryHeader.
struct HeaderRead {
  int version = 0;  // the header's version byte; 0 when the file cannot be read
  HistoryHeader header;
  uint32_t time_stamp = 0;  // the file's packed DOS date and time
};
// Reads the header of history file `name` and makes its game the current game (left as it
// was when the file cannot be read). The loaded history is not touched.
HeaderRead OpenHistoryHeader(std::string_view name);

// Drops the loaded drawings and reads history file `name`: its header, and with `with_drawings`
// all its drawings. False when the file could not be read (no drawings are then loaded; the
// caller tells the player with UnableToReadMessage where the player asked for the file).
bool LoadHistory(std::string_view name, bool with_drawings);
// "Unable to read NAME.SLH."
std::string UnableToReadMessage(std::string_view name);

using DrawingArea = std::array<uint8_t, kDrawingAreaSize>;
// Drawing `index` (1-based) of the loaded history followed by zeros; all zeros for an index
// outside the loaded drawings.
DrawingArea GetDrawing(int index);
// The number of drawings loaded.
int LoadedDrawingCount();

// Back to program start: no directory, no game, nothing loaded.
void ResetLoadedHistory();

}  // namespace history
