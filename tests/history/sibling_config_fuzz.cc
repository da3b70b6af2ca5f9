// Any bytes as VARN.DEF: every printer entry and the current history name are read within the
// record, with at most 20 and 8 characters, and the printer VARNW takes is never empty.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "history/sibling_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace history;
  SiblingConfigRecord config;
  std::copy_n(data, std::min(size, kSiblingConfigSize), config.bytes.begin());
  if (config.current_history().size() > 8) std::abort();
  for (int entry = 0; entry < 256; ++entry) {
    if (config.printer_name(entry).size() > kMaxPrinterNameLength) std::abort();
  }
  const std::string printer = SiblingPrinterName(config);
  if (printer.empty() || printer.size() > kMaxPrinterNameLength) std::abort();
  return 0;
}
