// Number and text formatting shared by every screen and report. Texts are short strings of
// code-page-437 bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace text {

// Flags of FormatNumber beside the width in bits 0-4.
inline constexpr uint16_t kDashForZero = 0x200;   // 0 shows as "-" in the last place
inline constexpr uint16_t kNoThousands = 0x400;   // no "," separators
inline constexpr uint16_t kLeadingZeros = 0x800;  // leading blanks become "0" (no separators)

// `value` right-aligned in the width (flags & 1Fh) with thousands separators, as the flags say.
std::string FormatNumber(int32_t value, uint16_t flags);
// Puts "," between the groups of three integer digits of a number text, keeping the field's
// width where there are leading blanks to take the separators.
void InsertThousands(std::string& text);
// Two digits per number with "-" between them and a blank after the last: 05-12-19 .
std::string FormatNumberList(std::span<const uint8_t> numbers);
// 7 gives 07.
std::string TwoDigits(uint8_t value);
// The count and the word, with an "s" unless the count is 1: "1 game", "2 games".
std::string Plural(int count, std::string_view word);

// a-z turned into A-Z, other characters unchanged.
std::string UpperCase(std::string_view text);
// A text of `count` blanks (none for a count below 1).
std::string Blanks(int count);
// `text` after as many blanks as make it `width` long (none when it is that long already).
std::string RightAligned(std::string_view text, int width);
// A field of an outside file or argument as a message shows it: its first kMaxFieldShown
// characters, each that is not printable ASCII (an escape sequence's ESC, say) as "?", and "..."
// after a field cut short, so that nothing read can steer the terminal or flood the message.
inline constexpr size_t kMaxFieldShown = 40;
std::string ShownField(std::string_view field);
// The sum of the bytes, wrapping at 16 bits.
uint16_t SumBytes(std::span<const uint8_t> bytes);

// -1, 0 or 1 comparing `count` bytes as unsigned values.
int CompareBytes(const uint8_t* a, const uint8_t* b, size_t count);
// Compares the common length like CompareBytes; when equal, the longer text is greater.
int CompareStrings(std::string_view a, std::string_view b);

}  // namespace text
