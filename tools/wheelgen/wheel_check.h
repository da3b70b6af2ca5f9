// Checking a BIN wheel against itself: the file's lengths, its games, its stated guarantee and
// its stated prize counts, each found again from the games.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace wheelgen {

struct CheckReport {
  bool good = false;               // everything stated holds
  std::vector<std::string> lines;  // what holds ("ok ...") and what does not ("FAIL ...")
};

CheckReport CheckBinWheel(std::span<const uint8_t> bytes);

}  // namespace wheelgen
