#include "histavo/sibling_setup.h"

#include <algorithm>

#include "ui/screen.h"

namespace histavo {

namespace {
constexpr int kTextModeCO80 = 3;
constexpr const char* kPrinterName = "WIN";
}  // namespace

history::SiblingConfigRecord NewSiblingConfig(std::string_view current_history) {
  namespace offset = history::sibling_offset;
  history::SiblingConfigRecord config;
  config.bytes[offset::kTextMode] = kTextModeCO80;
  config.bytes[offset::kNoSnowCheck] = 1;
  std::copy(ui::kColourSchemeCO80.begin(), ui::kColourSchemeCO80.end(),
            config.bytes.begin() + offset::kColourScheme);
  config.set_current_history(current_history);
  config.set_printer_name(1, kPrinterName);
  config.bytes[offset::kSelectedPrinter] = 1;
  return config;
}

}  // namespace histavo
