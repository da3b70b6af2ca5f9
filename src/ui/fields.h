// Single-line input fields. A field starts at the cursor of the current window; LastKey,
// EscPressed and TypedCount tell afterwards how it ended and what was typed.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// High byte of the width-and-flags word of EditField.
inline constexpr uint16_t kNumericField = 0x1000;     // digits and blanks; "," and "." as blank
inline constexpr uint16_t kUpperCaseField = 0x2000;   // every letter upper-cased
inline constexpr uint16_t kCapitaliseField = 0x4000;  // first letter of each word upper-cased

// Edits `text` in a field of (low byte - 1) characters, 1..69.
void EditField(std::string& text, uint16_t width_and_flags);
// A numeric field for a value within low..high; out-of-range values are clamped with a beep
// and offered again. Ends on an accepted value, Esc or Up; the value stored is always within
// the bounds.
void EditByte(uint8_t& value, uint8_t low, uint8_t high);
void EditWord(uint16_t& value, uint16_t low, uint16_t high);

// On: a full field keeps the cursor on its last place. Off: typing the last place ends the
// field as Right does (LastKey 205).
bool StayInFullField();
void SetStayInFullField(bool on);
// Switches StayInFullField off while it lives (a screen of two-digit numbers, where typing
// the second digit moves on), on again however the screen ends.
struct TypingEndsTheField {
  TypingEndsTheField() { SetStayInFullField(false); }
  ~TypingEndsTheField() { SetStayInFullField(true); }
  TypingEndsTheField(const TypingEndsTheField&) = delete;
  TypingEndsTheField& operator=(const TypingEndsTheField&) = delete;
};
// Characters stored by the last field since it opened or since its first key cleared it.
int TypedCount();

void ResetFields();

}  // namespace ui
