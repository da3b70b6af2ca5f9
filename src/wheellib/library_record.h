// What the open wheel library holds: the library's file, header, directory and index, and the
// selected wheel. One record of it is the open library (library.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "wheellib/library_format.h"
#include "wheellib/library_index.h"
#include "wheellib/wheel_id.h"

namespace wheellib {

// The selected wheel. For a power variant the identifier and the fields derived from it are
// those of the variant; the record is the stored wheel's.
struct CurrentWheel {
  int position = 0;
  WheelId identifier = 0;
  int games = 0;
  int numbers_used = 0;
  int power_numbers = 0;
  int pick_size = 0;
  int win_size = 0;
  int right_size = 0;
  std::string text;
  PrizeCounts prize_counts{};
  bool real = false;
  bool unpacked = false;  // the wheel buffer holds this wheel's games
  DirectoryRecord record;
};

// What tells whether a library file changed: its size and its time stamp (packed DOS date and
// time).
struct LibraryFileStamp {
  uint64_t size = 0;
  uint32_t time_stamp = 0;
  bool operator==(const LibraryFileStamp&) const = default;
};

struct LibraryState {
  bool open = false;
  std::string base_name;  // the name up to its first ".", at most 8 characters
  std::string title;
  int pick_size = 0;
  int wheel_count = 0;
  int error = 0;
  // The last header check found a version-3 library whose upgrade could not be written (the
  // error is then 3, and the library is as it was).
  bool upgrade_failed = false;
  // ... because another program kept it locked for longer than the upgrade waits.
  bool upgrade_in_use = false;
  std::optional<platform::BinaryFile> file;
  LibraryFileStamp opened_stamp;  // the file's when it was opened
  LibraryHeader header;
  std::vector<uint8_t> directory;  // the packed directory, as stored
  // For position i, offsets[i - 1] is the offset in `directory` of entry i's first record byte.
  std::vector<uint16_t> offsets;
  LibraryIndex index;
  std::vector<uint8_t> wheel_buffer;
  CurrentWheel current;
};

}  // namespace wheellib
