#include "histavo/sibling_setup.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace histavo {

namespace {
constexpr int kTextModeCO80 = 3;
constexpr const char* kPrinterName = "WIN";
// The colours of VARNW's own CO80 scheme, so that VARNW looks the same with Histavo's settings.
constexpr std::array<uint8_t, 8> kColourSchemeCO80 = {0x1B, 0x1E, 0x7F, 0x70,
                                                      0x5F, 0x31, 0x17, 0x1B};
}  // namespace

history::SiblingConfigRecord NewSiblingConfig(std::string_view current_history) {
  namespace offset = history::sibling_offset;
  history::SiblingConfigRecord config;
  config.bytes[offset::kTextMode] = kTextModeCO80;
  config.bytes[offset::kNoSnowCheck] = 1;
  std::copy(kColourSchemeCO80.begin(), kColourSchemeCO80.end(),
            config.bytes.begin() + offset::kColourScheme);
  config.set_current_history(current_history);
  config.set_printer_name(1, kPrinterName);
  config.bytes[offset::kSelectedPrinter] = 1;
  return config;
}

}  // namespace histavo
