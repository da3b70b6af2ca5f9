// Any bytes as the /F preset file: fewer than 111 bytes are refused, and the choice of a
// library for whatever pick size the preset names is always an entry of the table.
#include <cstdint>
#include <cstdlib>

#include "shell/library_discovery.h"
#include "shell/preset.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace shell;
  const auto preset = PresetFromBytes({data, size});
  if (preset.has_value() != (size >= kPresetSize)) std::abort();
  if (!preset) return 0;
  const std::vector<LibraryEntry> table = {
      {.wheel_count = 300, .sort_byte = 14, .pick_size = 6, .title = "A", .base_name = "A"},
      {.wheel_count = 50, .sort_byte = 15, .pick_size = 5, .title = "B", .base_name = "B"},
  };
  const int chosen = ChooseLibrary(table, preset->pick_size(), "B");
  if (chosen < 1 || chosen > static_cast<int>(table.size())) std::abort();
  return 0;
}
