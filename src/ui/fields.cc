/*
 * Runs single-line text and number entry. EditField decodes its width-and-flags word and hands the
 * text to a Field. Field::Run redraws, reads one key through GetKey and applies it until a key
 * ends the field, then returns the text with trailing blanks cut. Keys that end the field may
 * rewrite LastKey to Left or Right to tell the caller where to move. A shared record holds the
 * stay-in-full-field switch and the typed count, which Field resets and increments. EditNumber
 * repeats numeric fields until the value lies within bounds.
 */
#include "ui/fields.h"

#include <algorithm>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"

namespace ui {

namespace {
constexpr int kLongestField = 69;

struct FieldRecord {
  bool stay_in_full_field = true;
  int typed_count = 0;
};

FieldRecord& Record() {
  static FieldRecord record;
  return record;
}

// One running field: `text` holds the characters from place 1 up to the first empty place,
// and the cursor place `p` never lies beyond the place just after them.
class Field {
 public:
  // Text longer than the field is cut. The field is anchored at the cursor, in whichever of
  // highlight or box colour differs from the current attribute.
  Field(std::string text, int length, uint16_t flags)
      : text_(std::move(text)), length_(length), flags_(flags) {
    if (static_cast<int>(text_.size()) > length_) text_.resize(length_);
    x0_ = WhereX();
    y0_ = WhereY();
    colour_ =
        TextAttr() == Colour(kHighlightColour) ? Colour(kBoxColour) : Colour(kHighlightColour);
  }

  std::string Run() {
    Record().typed_count = 0;
    SetCursorShape(VisibleCursor());
    bool first_key = true;
    bool done = false;
    while (!done) {
      Draw();
      uint8_t key = GetKey();
      // Only the first key of a field may clear the old text before typing (see Type).
      bool was_first = first_key;
      first_key = false;
      // A blank on the last place acts as Right, which cannot advance there and so ends the field.
      if (key == ' ' && p_ == length_) key = kRightKey;  // LastKey stays 32
      done = Apply(key, was_first);
    }
    SetCursorShape(kHiddenCursor);
    Draw();
    GotoXY(x0_, y0_);
    std::string result = text_;
    // All-blank text gives npos + 1 = 0, so the result is empty.
    result.erase(result.find_last_not_of(' ') + 1);
    return result;
  }

 private:
  bool Has(uint16_t flag) const { return (flags_ & flag) != 0; }
  // Places are 1-based; place p holds a character when p <= size, so the place just after the text
  // holds none.
  bool CharacterAt(int place) const { return place <= static_cast<int>(text_.size()); }

  void Draw() {
    FillCells(x0_, y0_, length_, ' ', colour_);
    PutText(x0_, y0_, text_, colour_);
    GotoXY(x0_ + p_ - 1, y0_);
  }

  void Clear() {
    text_.clear();
    p_ = 1;
    Record().typed_count = 0;
  }

  // Returns true when the key ends the field.
  bool Apply(uint8_t key, bool was_first) {
    switch (key) {
      case kEnterKey:
        return true;
      case kBackspaceKey:
        // Backspace on place 1 empties the field and ends it as Left.
        if (p_ == 1) {
          text_.clear();
          SetLastKey(kLeftKey);
          return true;
        }
        // With "abc" and p 3, p becomes 2 and the "b" is removed, giving "ac".
        --p_;
        text_.erase(p_ - 1, 1);
        return false;
      case kTabKey:
        SetLastKey(kRightKey);
        return true;
      case kDelKey:
        if (CharacterAt(p_)) text_.erase(p_ - 1, 1);
        return false;
      case kLeftKey:
      case kHomeKey:
        // At place 1 the field ends with LastKey left as the key pressed.
        if (p_ == 1) return true;
        --p_;
        return false;
      case kRightKey:
        // Moves onto at most the place just after the text; otherwise the field ends.
        if (p_ < length_ && CharacterAt(p_)) {
          ++p_;
          return false;
        }
        return true;
      case kEndKey:
        // Already past the text, End ends the field; otherwise the cursor goes just after the
        // text, or to the last place.
        if (!CharacterAt(p_)) return true;
        while (p_ < length_ && CharacterAt(p_)) ++p_;
        return false;
      case kCtrlY:
        text_.clear();
        p_ = 1;
        return false;
      case kCtrlT:
        // Truncates from the cursor place onward.
        if (CharacterAt(p_)) text_.resize(p_ - 1);
        return false;
      default:
        if (key >= 32 && key <= 126) return Type(static_cast<char>(key), was_first);
        return false;
    }
  }

  bool Type(char ch, bool was_first) {
    // True when the character before the cursor is a blank; Capitalise uses this to find word
    // starts.
    bool after_blank = p_ > 1 && text_[p_ - 2] == ' ';
    if (Has(kUpperCaseField) || (Has(kCapitaliseField) && (p_ == 1 || after_blank))) {
      ch = static_cast<char>(UpCase(static_cast<uint8_t>(ch)));
    }
    if (Has(kNumericField)) {
      // Clearing comes before the checks below, so a refused first key still empties the field.
      if (was_first) Clear();
      after_blank = p_ > 1 && text_[p_ - 2] == ' ';
      if (ch == ',' || ch == '.') ch = ' ';
      // A blank at place 1 would follow the blank before the field: refused like any other.
      bool blank_refused = ch == ' ' && (p_ == 1 || after_blank);
      if ((ch != ' ' && (ch < '0' || ch > '9')) || blank_refused) {
        Beep();
        return false;
      }
    } else if (was_first && p_ == 1 && ch != ' ') {
      Clear();
    }
    if (CharacterAt(p_)) {
      text_[p_ - 1] = ch;
    } else {
      text_.push_back(ch);
    }
    ++Record().typed_count;
    if (p_ < length_) {
      ++p_;
      return false;
    }
    // On the last place, the stay switch decides between keeping the cursor there and ending as
    // Right.
    if (!Record().stay_in_full_field) {
      SetLastKey(kRightKey);
      return true;
    }
    return false;
  }

  std::string text_;
  int length_;
  uint16_t flags_;
  int x0_ = 1;
  int y0_ = 1;
  int p_ = 1;
  uint8_t colour_ = 0;
};

// 0 gives 1 and 1000 gives 4.
int NumberOfDigits(unsigned value) {
  int digits = 1;
  while (value >= 10) {
    value /= 10;
    ++digits;
  }
  return digits;
}

// The field's number: leading blanks skipped; empty text or anything but digits after them
// gives 0.
long ParseNumber(const std::string& text) {
  size_t start = text.find_first_not_of(' ');
  if (start == std::string::npos) return 0;
  long value = 0;
  for (size_t i = start; i < text.size(); ++i) {
    // A blank or other character after the digits makes the whole value 0, so "1 2" reads as 0.
    if (text[i] < '0' || text[i] > '9') return 0;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

unsigned EditNumber(unsigned value, unsigned low, unsigned high, int digits) {
  while (true) {
    std::string text = std::to_string(value);
    // The width byte is digits + 1, giving a field of `digits` places; for 3 digits the word is
    // 0x1004.
    EditField(text, static_cast<uint16_t>((digits + 1) | kNumericField));
    long typed = ParseNumber(text);
    bool accepted = false;
    if (typed > static_cast<long>(high)) {
      Beep();
      value = high;
    } else if (typed < static_cast<long>(low)) {
      value = low;
      Beep();
    } else {
      value = static_cast<unsigned>(typed);
      accepted = true;
    }
    // Esc or Up returns the clamped value, so the result lies within low..high.
    if (accepted || EscPressed() || LastKey() == kUpKey) return value;
  }
}
}  // namespace

void EditField(std::string& text, uint16_t width_and_flags) {
  // A low byte of 0x04 gives length 3; bytes 0 and 1 give -1 and 0, which clamp to 1.
  int length = std::clamp((width_and_flags & 0xFF) - 1, 1, kLongestField);
  text = Field(text, length, width_and_flags & 0xFF00).Run();
}

void EditByte(uint8_t& value, uint8_t low, uint8_t high) {
  // A high of 255 gives 3 digits; 9 gives 1.
  int digits = 1 + (high > 9) + (high > 99);
  value = static_cast<uint8_t>(EditNumber(value, low, high, digits));
}

void EditWord(uint16_t& value, uint16_t low, uint16_t high) {
  value = static_cast<uint16_t>(EditNumber(value, low, high, NumberOfDigits(high)));
}

bool StayInFullField() { return Record().stay_in_full_field; }
void SetStayInFullField(bool on) { Record().stay_in_full_field = on; }
int TypedCount() { return Record().typed_count; }

// Restores the stay switch to on and the typed count to 0.
void ResetFields() { Record() = FieldRecord{}; }

}  // namespace ui
