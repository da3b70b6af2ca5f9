// Any bytes as VARNW.DEF: the record that comes out always has a display mode the screen
// knows, a print destination of 1 to 14 characters, game sizes that are not 0, and reads of
// its names that stay within their slots.
#include <cstdint>
#include <cstdlib>

#include "shell/configuration.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace shell;
  const std::vector<std::string> parameters = {"prn=lpt1"};
  for (int colour_adapter = 0; colour_adapter < 2; ++colour_adapter) {
    const ConfigRecord config = PrepareConfiguration(std::span<const uint8_t>(data, size),
                                                     {.colour_adapter = colour_adapter == 1}, {});
    const int mode = ConfigValue(config, ConfigByte::DisplayMode);
    if (mode != 2 && mode != 3 && mode != 7) std::abort();
    if (colour_adapter == 1 && mode == 7) std::abort();
    const std::string print_to = PrintTo(config);
    if (print_to.empty() || print_to.size() > 14) std::abort();
    for (int pick = 4; pick <= 7; ++pick) {
      if (GameSize(config, pick) == 0) std::abort();
      if (LibraryName(config, pick).size() > 8 || HistoryFileName(config, pick).size() > 8)
        std::abort();
    }
  }
  if (PrintTo(PrepareConfiguration(std::span<const uint8_t>(data, size), {}, parameters)) != "LPT1")
    std::abort();
  return 0;
}
