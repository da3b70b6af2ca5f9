#include "text/whole_number.h"

#include <algorithm>
#include <charconv>

namespace text {

namespace {

bool AllDigits(std::string_view text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t max) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value > max) {
    return std::nullopt;
  }
  return value;
}

RangeMiss MissedRange(std::string_view text, uint64_t low, uint64_t high) {
  const bool negative = !text.empty() && text[0] == '-';
  if (negative) text.remove_prefix(1);
  if (!AllDigits(text)) return RangeMiss::kNotAWholeNumber;
  const size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) {  // zero, with a sign or without
    return low > 0 ? RangeMiss::kBelow : RangeMiss::kNotAWholeNumber;
  }
  if (negative) return RangeMiss::kBelow;
  const std::optional<uint64_t> value = ParseWholeNumber(text.substr(first), UINT64_MAX);
  if (!value || *value > high) return RangeMiss::kAbove;  // too many digits for 64 bits, or more
  if (*value < low) return RangeMiss::kBelow;
  return RangeMiss::kNotAWholeNumber;  // within the range: what was wrong was not its size
}

}  // namespace text
