// Reading a whole number written in decimal digits, as the command lines and the wheel files
// write them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace text {

// A whole number of decimal digits only (no sign, no blanks), at most `max`; nullopt otherwise.
std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t max);

// Where a word that is not a whole number in low..high lies, so that a fault can say what is
// wrong with it: a number below `low` (a negative one too), a number above `high` (one of any
// number of digits too), or no whole number at all (letters, a fraction, a sign alone).
enum class RangeMiss { kNotAWholeNumber, kBelow, kAbove };
RangeMiss MissedRange(std::string_view text, uint64_t low, uint64_t high);

}  // namespace text
