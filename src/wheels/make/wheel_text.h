// The compact text form of a checked wheel, as the sample wheels are kept in the repository:
//
//   # any comment lines (what made the wheel)
//   wheel K N W M P G          pick size, numbers used, win, right, power numbers, games
//   prizes C1 ... C23          the 23 prize counts in library order
//   123456                     then G lines, one a game: its positions, one character each,
//   1278AB                     1..9 as digits, 10..35 as A..Z, 36..61 as a..z
//
// Blank lines and lines starting with '#' are skipped anywhere.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "wheels/core/wheel.h"

namespace wheels {

// The largest position one character can name.
inline constexpr int kMaxTextPosition = 61;

struct TextWheel {
  Wheel wheel;
  PrizeCounts counts{};
};

struct TextWheelRead {
  std::optional<TextWheel> wheel;
  std::string error;  // "line 3: ..." when the text is not a wheel
};

// Reads the text; the wheel's values are judged by ValidateWheel, not here.
TextWheelRead ParseWheelText(std::string_view text);

// The text of a wheel whose positions are at most kMaxTextPosition; `comments` become the
// first lines, each after "# ".
std::string WheelText(const Wheel& wheel, const PrizeCounts& counts,
                      const std::vector<std::string>& comments);

// The file name of a wheel's text in a directory of sample wheels: one name per shape, so that
// a wheel made again with other games replaces its old file: "K-N-W-M-P.txt".
std::string WheelTextFileName(const Wheel& wheel);

}  // namespace wheels
