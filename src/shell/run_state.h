// What VARNW holds for the whole run: the configuration record, the wheel libraries found at
// start, the play preset and the start-up flags. Start-up fills them; the screens read and
// change them.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace shell {

// VARNW.DEF, exactly 512 bytes as stored. Kept as its bytes so that fields other Parts own
// (printer settings) and reserved bytes travel unchanged; read and changed through the
// accessors of configuration.h.
constexpr size_t kConfigSize = 512;
struct ConfigRecord {
  std::array<uint8_t, kConfigSize> bytes{};
};
// The record for the whole run. Other parts change their fields here and rely on Shutdown to
// write it.
ConfigRecord& Config();

// One usable library found at start-up.
struct LibraryEntry {
  int wheel_count = 0;
  uint8_t sort_byte = 0;  // 20 - pick size
  int pick_size = 0;
  std::string title;      // the library's title, or the edition title that replaces it
  std::string base_name;  // the file name without ".WLB"
};

struct LibraryTable {
  std::vector<LibraryEntry> entries;  // at most 10
  int selected = 0;                   // SelectedLibrary: 1-based entry chosen for use
  int open_index = -1;                // OpenLibraryIndex: entry actually open, -1 before any
};
LibraryTable& Libraries();

// The play preset by /F: 111 bytes.
constexpr size_t kPresetSize = 111;
struct PresetRecord {
  std::array<uint8_t, kPresetSize> bytes{};
  // String[8] at offset 0.
  std::string history_file_name() const {
    return std::string(reinterpret_cast<const char*>(&bytes[1]), std::min<size_t>(bytes[0], 8));
  }
  int pick_size() const { return bytes[10]; }
  int number_count() const { return bytes[11]; }
  // The numbers by position, from offset 12.
  std::span<const uint8_t> numbers() const { return std::span<const uint8_t>(bytes).subspan(12); }
};

struct StartUpFlags {
  bool show_title = true;
  bool generator_installed = false;
  bool preset_loaded = false;
  bool config_read_only_told = false;  // VARNW.DEF is read-only, and the player was told
  std::string version;
  PresetRecord preset;
};
StartUpFlags& StartUpState();

// Everything the run holds back to its state at program start, for tests.
void ResetStartUp();

}  // namespace shell
