// Feeds arbitrary text to wheelgen's two text readers, chosen by the first byte: the recipe
// reader and the reader of the sample wheels' text form. Neither may crash or read outside the
// text. A recipe that parses holds only wheels of byte-sized values, each once. A sound wheel
// read from text writes back to a text that reads as the same wheel, and its guarantee check
// lists its misses in order, each a set of distinct positions among those used.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string_view>
#include <tuple>

#include "wheels/core/guarantee_check.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/recipe.h"
#include "wheels/make/wheel_text.h"

namespace {

void CheckRecipe(std::string_view text) {
  const wheels::Recipe recipe = wheels::ParseRecipe(text);
  if (!recipe.error.empty()) {
    if (recipe.error.rfind("line ", 0) != 0) std::abort();  // errors name their line
    return;
  }
  std::set<std::tuple<int, int, int, int, int>> wheels;
  int last_line = 0;
  for (const wheels::RecipeEntry& entry : recipe.entries) {
    const wheels::MakeRequest& r = entry.request;
    for (int value : {r.pick_size, r.numbers_used, r.win_size, r.right_size, r.power_numbers}) {
      if (value < 0 || value > 255) std::abort();
    }
    if (entry.line <= last_line) std::abort();
    last_line = entry.line;
    if (!wheels.insert({r.pick_size, r.numbers_used, r.win_size, r.right_size, r.power_numbers})
             .second) {
      std::abort();
    }
  }
}

bool SameWheel(const wheels::TextWheel& a, const wheels::TextWheel& b) {
  return a.wheel.pick_size == b.wheel.pick_size && a.wheel.power_numbers == b.wheel.power_numbers &&
         a.wheel.numbers_used == b.wheel.numbers_used && a.wheel.win_size == b.wheel.win_size &&
         a.wheel.right_size == b.wheel.right_size && a.wheel.positions == b.wheel.positions &&
         a.counts == b.counts;
}

void CheckGuaranteeOf(const wheels::Wheel& wheel) {
  if (wheels::AnalysisWork(wheel) > 2'000'000) return;  // keep each input fast
  const wheels::GuaranteeCheck check = wheels::CheckGuarantee(wheel);
  if (check.too_large) return;
  if (check.misses > check.draws) std::abort();
  if (check.first_misses.size() != std::min<uint64_t>(check.misses, wheels::kListedMisses)) {
    std::abort();
  }
  if (!std::is_sorted(check.first_misses.begin(), check.first_misses.end())) std::abort();
  for (const std::vector<int>& miss : check.first_misses) {
    if (static_cast<int>(miss.size()) != wheel.right_size) std::abort();
    if (std::set<int>(miss.begin(), miss.end()).size() != miss.size()) std::abort();
    for (int position : miss) {
      if (position < 1 || position > wheel.numbers_used) std::abort();
    }
  }
}

void CheckWheelText(std::string_view text) {
  const wheels::TextWheelRead read = wheels::ParseWheelText(text);
  if (!read.wheel) return;
  const wheels::Wheel& wheel = read.wheel->wheel;
  if (!wheels::ValidateWheel(wheel).empty()) return;
  if (wheel.numbers_used <= wheels::kMaxTextPosition) {
    const wheels::TextWheelRead again =
        wheels::ParseWheelText(wheels::WheelText(wheel, read.wheel->counts, {"again"}));
    if (!again.wheel || !SameWheel(*again.wheel, *read.wheel)) std::abort();
  }
  CheckGuaranteeOf(wheel);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 1) {
    CheckRecipe(text);
  } else {
    CheckWheelText(text);
  }
  return 0;
}
