// Feeds arbitrary text to the reader of wheels typed as plain text, with the numbers used and
// the power numbers taken from the first two bytes. It may not crash or read outside the text.
// A wheel it reads has games of one size within 3..7 holding the power numbers first and then
// distinct ascending numbers up to the numbers used, no game twice; an error names its line
// (or tells that there are no games). Small wheels read go through the coverage walk, whose
// counts may not exceed the draws and may not grow with the win.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <vector>

#include "wheellib/combinations.h"
#include "wheels/core/coverage.h"
#include "wheels/make/plain_wheel.h"

namespace {

void CheckGames(const wheels::Wheel& wheel, int power) {
  const int k = wheel.pick_size;
  if (k < 3 || k > 7 || wheel.positions.size() % static_cast<size_t>(k) != 0) std::abort();
  std::set<std::vector<uint8_t>> games;
  for (int g = 0; g < wheel.GameCount(); ++g) {
    const std::vector<uint8_t> game(wheel.positions.begin() + g * k,
                                    wheel.positions.begin() + (g + 1) * k);
    for (int i = 0; i < k; ++i) {
      if (i < power ? game[i] != i + 1 : game[i] > wheel.numbers_used) std::abort();
      if (i > 0 && game[i] <= game[i - 1]) std::abort();
    }
    if (!games.insert(game).second) std::abort();
  }
}

void CheckCoverage(const wheels::Wheel& wheel) {
  if (wheellib::Binomial(wheel.StoredNumbersUsed(), wheel.StoredPickSize()) > 50'000)
    return;  // keep it fast
  const wheels::Coverage coverage = wheels::MeasureCoverage(wheel);
  for (int right = wheel.power_numbers; right <= wheel.pick_size; ++right) {
    for (int win = 1; win <= right; ++win) {
      if (coverage.winning[right][win] > coverage.winning[right][win - 1]) std::abort();
    }
    if (coverage.winning[right][0] != coverage.draws[right]) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const wheels::PlainWheelSettings settings{data[0] % (wheellib::kMaxPlayedNumbers + 1),
                                            data[1] % (wheels::kMaxPowerNumbers + 1)};
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const wheels::PlainWheelRead read = wheels::ReadPlainWheel(text, settings);
  if (!read.wheel) {
    if (read.error.rfind("line ", 0) != 0 && read.error.rfind("no games", 0) != 0) std::abort();
    return 0;
  }
  CheckGames(*read.wheel, settings.power_numbers);
  CheckCoverage(*read.wheel);
  return 0;
}
