#include "histavo/installed_program.h"

#include <algorithm>
#include <array>

namespace histavo {

namespace {

// Kept in the program file because ProgramMark hands it out: the search below reads it.
constexpr char kMark[] =
    "histavo draw history program; histavo setup installs it as VARN.EXE beside VARN.DEF";
constexpr std::array<uint8_t, 4> kElfMagic = {0x7F, 'E', 'L', 'F'};

}  // namespace

std::string_view ProgramMark() { return kMark; }

bool IsHistavoProgram(std::span<const uint8_t> installed, std::span<const uint8_t> running) {
  if (std::ranges::equal(installed, running)) return true;
  if (installed.size() < kElfMagic.size() ||
      !std::equal(kElfMagic.begin(), kElfMagic.end(), installed.begin())) {
    return false;
  }
  const std::string_view mark = ProgramMark();
  return std::search(installed.begin(), installed.end(), mark.begin(), mark.end(),
                     [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }) !=
         installed.end();
}

}  // namespace histavo
