/*
 * Text helpers for numbers, lists, case, padding, byte sums and comparisons. FormatNumber pads to
 * the width in the flags' low 5 bits, then applies thousands separators, a dash for zero, or
 * leading zeros.
 */
#include "text/text_format.h"

#include <algorithm>

namespace text {

std::string FormatNumber(int32_t value, uint16_t flags) {
  std::string text = std::to_string(value);
  // The width can be 0 to 31.
  size_t width = flags & 0x1F;
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  // Separators are added only when neither kNoThousands nor kLeadingZeros is set.
  if ((flags & (kNoThousands | kLeadingZeros)) == 0) InsertThousands(text);
  if (value == 0 && (flags & kDashForZero) != 0) {
    // A zero with kDashForZero and width 3 gives "  -".
    text.back() = '-';
  } else if ((flags & kLeadingZeros) != 0) {
    for (char& ch : text) {
      if (ch != ' ') break;
      ch = '0';
    }
  }
  return text;
}

void InsertThousands(std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return;
  size_t digits_start = text[start] == '-' ? start + 1 : start;
  size_t digits_end = text.find('.', digits_start);
  if (digits_end == std::string::npos) digits_end = text.size();
  int digits = static_cast<int>(digits_end - digits_start);
  int separators = digits > 0 ? (digits - 1) / 3 : 0;
  if (separators == 0) return;
  // When the leading blanks cannot absorb the separators, the text grows at the front: "1234567"
  // gets 2 blanks and becomes "1,234,567".
  if (static_cast<int>(start) < separators) {
    int grow = separators - static_cast<int>(start);
    text.insert(0, grow, ' ');
    start += grow;
    digits_start += grow;
    digits_end += grow;
  }
  std::string number = text.substr(start, digits_start - start);  // the sign, if any
  // For 7 digits the first group holds 1 digit, and for 6 digits it holds 3.
  int first_group = digits % 3 == 0 ? 3 : digits % 3;
  for (int i = 0; i < digits; ++i) {
    if (i >= first_group && (i - first_group) % 3 == 0) number += ',';
    number += text[digits_start + i];
  }
  // The separators take the place of leading blanks, so a padded text keeps its width: "   1234"
  // becomes "  1,234".
  text = text.substr(0, start - separators) + number + text.substr(digits_end);
}

std::string FormatNumberList(std::span<const uint8_t> numbers) {
  std::string text;
  for (size_t i = 0; i < numbers.size(); ++i) {
    text += TwoDigits(numbers[i]);
    // {3, 12, 40} gives "03-12-40 ", with a blank after the last number.
    text += i + 1 < numbers.size() ? '-' : ' ';
  }
  return text;
}

std::string TwoDigits(uint8_t value) {
  std::string text = std::to_string(value);
  return text.size() < 2 ? "0" + text : text;
}

std::string Plural(int count, std::string_view word) {
  return std::to_string(count) + " " + std::string(word) + (count == 1 ? "" : "s");
}

std::string UpperCase(std::string_view text) {
  std::string result(text);
  for (char& ch : result) {
    // Only ASCII letters change.
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
  }
  return result;
}

std::string Blanks(int count) { return std::string(std::max(count, 0), ' '); }

std::string RightAligned(std::string_view text, int width) {
  return Blanks(width - static_cast<int>(text.size())) + std::string(text);
}

uint16_t SumBytes(std::span<const uint8_t> bytes) {
  uint16_t sum = 0;
  // The sum wraps modulo 65536.
  for (uint8_t byte : bytes) sum = static_cast<uint16_t>(sum + byte);
  return sum;
}

int CompareBytes(const uint8_t* a, const uint8_t* b, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return a[i] > b[i] ? 1 : -1;
  }
  return 0;
}

int CompareStrings(std::string_view a, std::string_view b) {
  size_t common = std::min(a.size(), b.size());
  int result = CompareBytes(reinterpret_cast<const uint8_t*>(a.data()),
                            reinterpret_cast<const uint8_t*>(b.data()), common);
  if (result != 0) return result;
  if (a.size() == b.size()) return 0;
  // When one string is a prefix of the other, the shorter one sorts first.
  return a.size() > b.size() ? 1 : -1;
}

std::string ShownField(std::string_view field) {
  std::string shown;
  // Characters outside printable ASCII show as '?', and a field longer than kMaxFieldShown is cut
  // and marked with "...".
  for (char c : field.substr(0, kMaxFieldShown)) shown += c >= ' ' && c <= '~' ? c : '?';
  if (field.size() > kMaxFieldShown) shown += "...";
  return shown;
}

}  // namespace text
