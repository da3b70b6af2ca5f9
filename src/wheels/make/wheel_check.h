// Checking a BIN wheel against itself: the file's lengths, its games, its stated guarantee and
// (unless only the guarantee is asked for) its stated prize counts, each found again from the
// games. A guarantee that fails is told by the number of draws it misses and the first of them.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wheels {

struct CheckReport {
  bool good = false;               // everything stated holds
  std::vector<std::string> lines;  // what holds ("ok ...") and what does not ("FAIL ...")
};

enum class CheckScope { kEverything, kGuaranteeOnly };

CheckReport CheckBinWheel(std::span<const uint8_t> bytes,
                          CheckScope scope = CheckScope::kEverything);

}  // namespace wheels
