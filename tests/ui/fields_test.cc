// Input fields: text and numeric editing, how a field ends, and the byte and word fields.
#include "ui/fields.h"

#include <gtest/gtest.h>

#include "ui/console_writer.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui_fixture.h"

namespace {

using platform::KeyCode;
using ui_testing::UiTest;

// Fixture whose Edit helper queues the keys, places the cursor and runs one field edit, so each
// case states only the starting text, the field word and the keys.
class FieldTest : public UiTest {
 protected:
  // Edits `text` in a field at column 10 of row 5.
  std::string Edit(std::string text, uint16_t width_and_flags, const std::vector<KeyCode>& keys) {
    // The keys must be queued before EditField runs, because the field reads its keys from the
    // script until one of them ends it.
    script.AddKeys(keys);
    ui::GotoXY(10, 5);
    // EditField changes text in place; Edit works on its own copy, so the case's text is kept for
    // later cases and the edited copy is returned.
    ui::EditField(text, width_and_flags);
    // Keys left over mean that an earlier key in the list ended the field, so the expected result
    // would describe the wrong key.
    EXPECT_EQ(script.KeysLeft(), 0u) << "the field ended early";
    return text;
  }
};

// Width 3 sits in the low bits beside the numeric flag; the cases show that such a field holds two
// characters, for example '4', '5', '6' leaving "46".
constexpr uint16_t kTwoDigits = 3 | ui::kNumericField;

TEST_F(FieldTest, EditingKeysAndHowTheFieldEnds) {
  // Each case sets the stay-in-full-field switch, gives the keys, and expects the edited text, the
  // key that ended the field and how many characters were taken. In "comma is a blank, not twice",
  // '1' and ',' give "1 ", '.' after that blank adds nothing, and '2' gives "1 2", so typed counts
  // 3.
  struct Case {
    const char* name;
    std::string text;
    uint16_t field;
    bool stay_in_full_field;
    std::vector<KeyCode> keys;
    std::string result;
    uint8_t last_key;
    int typed;
  } cases[] = {
      {"first key replaces", "12", kTwoDigits, true, {'3', 13}, "3", 13, 1},
      {"Right then type edits", "12", kTwoDigits, true, {ui::kRightKey, '3', 13}, "13", 13, 1},
      {"full field stays", "", kTwoDigits, true, {'4', '5', '6', 13}, "46", 13, 3},
      {"two digits end the field", "", kTwoDigits, false, {'4', '5'}, "45", ui::kRightKey, 2},
      {"Backspace at place 1", "12", kTwoDigits, true, {ui::kBackspaceKey}, "", ui::kLeftKey, 0},
      {"Backspace deletes before",
       "12",
       kTwoDigits,
       true,
       {ui::kRightKey, ui::kBackspaceKey, 13},
       "2",
       13,
       0},
      {"Tab ends as Right", "12", kTwoDigits, true, {ui::kTabKey}, "12", ui::kRightKey, 0},
      {"blank in the last place", "12", kTwoDigits, true, {ui::kRightKey, ' '}, "12", ' ', 0},
      {"Right past the text ends",
       "7",
       kTwoDigits,
       true,
       {ui::kRightKey, ui::kRightKey},
       "7",
       ui::kRightKey,
       0},
      {"Left at place 1 ends", "7", kTwoDigits, true, {ui::kLeftKey}, "7", ui::kLeftKey, 0},
      {"Esc", "12", kTwoDigits, true, {ui::kEscKey}, "12", ui::kEscKey, 0},
      {"numeric refuses letters",
       "",
       5 | ui::kNumericField,
       true,
       {'1', 'x', '2', 13},
       "12",
       13,
       2},
      {"comma is a blank, not twice",
       "",
       7 | ui::kNumericField,
       true,
       {'1', ',', '.', '2', 13},
       "1 2",
       13,
       3},
      {"no blank at place 1", "", 5 | ui::kNumericField, true, {' ', '5', 13}, "5", 13, 1},
      {"text: first key clears", "Old", 11, true, {'N', 'e', 'w', 13}, "New", 13, 3},
      {"text: blank first overwrites", "Old", 11, true, {' ', 13}, " ld", 13, 1},
      {"text: Right first keeps", "Old", 11, true, {ui::kRightKey, 'x', 13}, "Oxd", 13, 1},
      {"capitalised words",
       "",
       36 | ui::kCapitaliseField,
       true,
       {'l', 'u', 'c', 'k', 'y', ' ', 'n', 'u', 'm', 13},
       "Lucky Num",
       13,
       9},
      {"upper-cased", "", 21 | ui::kUpperCaseField, true, {'p', 'r', 'n', 13}, "PRN", 13, 3},
      {"Del shifts left", "abcd", 11, true, {ui::kRightKey, ui::kDelKey, 13}, "acd", 13, 0},
      {"Ctrl-T clears to the end", "abcd", 11, true, {ui::kRightKey, ui::kCtrlT, 13}, "a", 13, 0},
      {"Ctrl-Y clears all", "abcd", 11, true, {ui::kCtrlY, 'z', 13}, "z", 13, 1},
      {"End then type appends", "ab", 11, true, {ui::kEndKey, 'c', 13}, "abc", 13, 1},
      {"End on an empty place ends", "", 11, true, {ui::kEndKey}, "", ui::kEndKey, 0},
      {"trailing blanks dropped", "", 11, true, {'a', ' ', ' ', 13}, "a", 13, 3},
  };
  // SetStayInFullField is set for every case because the setting stays in force from one edit to
  // the next. Only the two-digits case turns it off, and there the second digit ends the field
  // with Right.
  for (const Case& c : cases) {
    ui::SetStayInFullField(c.stay_in_full_field);
    EXPECT_EQ(Edit(c.text, c.field, c.keys), c.result) << c.name;
    EXPECT_EQ(ui::LastKey(), c.last_key) << c.name;
    EXPECT_EQ(ui::TypedCount(), c.typed) << c.name;
  }
}

// 'a' is refused, and so is the second of the two blanks, which gives two beeps. After Enter the
// cursor is back at the field's start (10, 5) and hidden.
TEST_F(FieldTest, RefusedCharactersBeepAndTheCursorReturnsToTheFieldStart) {
  Edit("", 5 | ui::kNumericField, {'a', '1', ' ', ' ', 13});
  EXPECT_EQ(Beeps(), 2);
  EXPECT_EQ(ui::WhereX(), 10);
  EXPECT_EQ(ui::WhereY(), 5);
  EXPECT_EQ(ui::CursorShape(), ui::kHiddenCursor);
}

// The field is drawn in whichever of the box and highlight colours the text attribute is not.
// Column 14 lies inside the six columns that start at 10, and the text is padded with blanks to
// the width.
TEST_F(FieldTest, FieldColourStandsOutFromTheText) {
  ui::SetTextAttr(ui::Colour(ui::kBoxColour));
  Edit("ab", 6, {13});
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(0), 14, 5), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(Row(5, 10, 6), "ab    ");

  ui::SetTextAttr(ui::Colour(ui::kHighlightColour));
  Edit("ab", 6, {13});
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(1), 14, 5), ui::Colour(ui::kBoxColour));
}

// An empty or out-of-range value beeps once and is replaced by the nearer bound, after which Enter
// must be pressed again. Up or Esc end the field at once with the bounded value. In the four-digit
// word, the fifth key overwrites the last place, so 1, 2, 3, 4, 5 give 1235.
TEST_F(FieldTest, ByteAndWordFieldsKeepTheirBounds) {
  struct Case {
    const char* name;
    uint16_t value, low, high;
    std::vector<KeyCode> keys;
    uint16_t result;
    int beeps;
    bool word;
  } cases[] = {
      {"empty field stores the low bound", 5, 1, 49, {ui::kCtrlY, 13, 13}, 1, 1, false},
      {"above the high bound", 5, 0, 49, {'7', '7', 13, 13}, 49, 1, false},
      {"in range", 5, 0, 49, {'2', '3', 13}, 23, 0, false},
      {"Up ends with a clamped value", 5, 1, 49, {ui::kCtrlY, ui::kUpKey}, 1, 1, false},
      {"Esc ends at once", 5, 10, 49, {'3', ui::kEscKey}, 10, 1, false},
      {"three digits for 100 and more", 5, 0, 255, {'2', '5', '5', 13}, 255, 0, false},
      {"word of four digits", 12, 0, 9999, {'1', '2', '3', '4', '5', 13}, 1235, 0, true},
      {"word above the high bound", 12, 3, 400, {'5', '0', '0', 13, 13}, 400, 1, true},
  };
  for (const Case& c : cases) {
    // Beeps counts from the start of the test, so each case compares only the difference.
    int beeps_before = Beeps();
    script.AddKeys(c.keys);
    ui::GotoXY(10, 5);
    if (c.word) {
      uint16_t value = c.value;
      ui::EditWord(value, c.low, c.high);
      EXPECT_EQ(value, c.result) << c.name;
    } else {
      // EditByte takes 8-bit values; every byte case keeps its value and bounds below 256.
      uint8_t value = static_cast<uint8_t>(c.value);
      ui::EditByte(value, static_cast<uint8_t>(c.low), static_cast<uint8_t>(c.high));
      EXPECT_EQ(value, c.result) << c.name;
    }
    EXPECT_EQ(Beeps() - beeps_before, c.beeps) << c.name;
    EXPECT_EQ(script.KeysLeft(), 0u) << c.name;
  }
}

}  // namespace
