// Feeds arbitrary bytes to the BIN reader and the checker: whatever the file holds, they must
// answer with a verdict, never read outside the bytes given or crash.
#include <cstddef>
#include <cstdint>
#include <span>

#include "wheels/core/prize_analysis.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  const auto read = wheels::ReadBinWheel(bytes);
  if (!read.wheel) return 0;
  // The full check visits every draw; keep each input fast.
  if (wheels::ValidateWheel(read.wheel->wheel).empty() &&
      wheels::AnalysisWork(read.wheel->wheel) > 2'000'000) {
    return 0;
  }
  wheels::CheckBinWheel(bytes);
  return 0;
}
