// A wheel written as plain text, as players copy wheels from books, forums and other programs:
// one game a line, its numbers separated by spaces, tabs, commas, semicolons or dashes; blank
// lines and lines that start with '#' are skipped.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "text/block_lines.h"
#include "wheels/core/wheel.h"

namespace wheels {

// A line longer than this is refused as it is read: a game is a few numbers, so such a line is
// not a game, and the rest of it is never held in memory.
inline constexpr size_t kMaxPlainLineLength = 1024;
// Warnings of one kind shown one by one; the rest are counted in a last warning.
inline constexpr size_t kMostWarningsShown = 5;

struct PlainWheelSettings {
  int numbers_used = 0;   // N; 0: the largest number of the games
  int power_numbers = 0;  // P: 1..P must be in every game
};

struct PlainWheelRead {
  // The games in the order given, each ascending; win and right sizes are left 0 for the
  // caller to work out.
  std::optional<Wheel> wheel;
  std::string error;                  // the first fault, "line 7: 5 numbers, the first game has 6"
  std::vector<std::string> warnings;  // "line 9: the same game as line 3, kept once"
};

// The text is read as the games are taken, block by block, and reading stops at the first fault.
PlainWheelRead ReadPlainWheel(const text::ReadBlock& read, const PlainWheelSettings& settings);
PlainWheelRead ReadPlainWheel(std::string_view text, const PlainWheelSettings& settings);

}  // namespace wheels
