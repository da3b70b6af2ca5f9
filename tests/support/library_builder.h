// Lays out small WLB files from wheels described in a test: header, data blocks in the order
// given, then the packed directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "wheellib/library_format.h"
#include "wheellib/wheel_id.h"

namespace testing_support {

using Bytes = std::vector<uint8_t>;
using Games = std::vector<std::vector<int>>;  // stored games: positions 1..N' ascending

struct FixtureWheel {
  wheellib::WheelId id = 0;
  uint8_t method = 0;
  Bytes data;  // the stored block (none for method 0)
  wheellib::PrizeCounts prizes{};
  // Replace what the builder would write.
  std::optional<uint16_t> crc;
  std::optional<uint16_t> stored_size;
  // The data offset counted back from the end of the file, for blocks that run past it.
  std::optional<uint32_t> data_offset_from_end;
};

struct FixtureLibrary {
  std::vector<FixtureWheel> wheels;
  uint8_t version = 4;
  uint8_t version_low = 0;
  uint8_t pick_size = 6;
  std::string title = "Test Library";
  uint32_t title_key = 0;
};

// A wheel whose games are stored by `method` 1, 2 or 3 (encoded with the library's own
// encoders), or a method-0 wheel when `method` is 0 and `games` is empty. The prize table
// gets a last count of 1 so that every record keeps its full length.
FixtureWheel StoredWheel(wheellib::WheelId id, uint8_t method, const Games& games = {});

Bytes BuildLibraryBytes(const FixtureLibrary& library);

// The games as the wheel buffer holds them, k bytes each.
Bytes Flatten(const Games& games);

}  // namespace testing_support
