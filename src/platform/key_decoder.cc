#include "platform/key_decoder.h"

#include <array>
#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/cp437.h"

namespace platform {

namespace {

constexpr char kEsc = '\x1b';

// Modifier bits as xterm numbers them in `CSI 1;<1 + bits>C`.
constexpr int kShift = 1;
constexpr int kAlt = 2;
constexpr int kCtrl = 4;
constexpr int kMeta = 8;  // treated as Alt

enum class Named {
  kNone,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kHome,
  kUp,
  kPgUp,
  kLeft,
  kRight,
  kEnd,
  kDown,
  kPgDn,
  kIns,
  kDel,
  kBackTab
};

// PC scan codes of each named key: plain, with Shift, with Ctrl, with Alt; 0 where the PC has
// none or where its code would collide with an Alt-letter (Alt-PgDn and Alt-F are both 161),
// and the key is then dropped.
struct ScanCodes {
  Named key;
  uint8_t plain, shift, ctrl, alt;
};
constexpr ScanCodes kScanCodes[] = {
    {Named::kF1, 0x3B, 0x54, 0x5E, 0x68},  {Named::kF2, 0x3C, 0x55, 0x5F, 0x69},
    {Named::kF3, 0x3D, 0x56, 0x60, 0x6A},  {Named::kF4, 0x3E, 0x57, 0x61, 0x6B},
    {Named::kF5, 0x3F, 0x58, 0x62, 0x6C},  {Named::kF6, 0x40, 0x59, 0x63, 0x6D},
    {Named::kF7, 0x41, 0x5A, 0x64, 0x6E},  {Named::kF8, 0x42, 0x5B, 0x65, 0x6F},
    {Named::kF9, 0x43, 0x5C, 0x66, 0x70},  {Named::kF10, 0x44, 0x5D, 0x67, 0x71},
    {Named::kF11, 0x85, 0x87, 0x89, 0x8B}, {Named::kF12, 0x86, 0x88, 0x8A, 0x8C},
    {Named::kHome, 0x47, 0x47, 0x77, 0},   {Named::kUp, 0x48, 0x48, 0, 0},
    {Named::kPgUp, 0x49, 0x49, 0x84, 0},   {Named::kLeft, 0x4B, 0x4B, 0x73, 0},
    {Named::kRight, 0x4D, 0x4D, 0x74, 0},  {Named::kEnd, 0x4F, 0x4F, 0x75, 0},
    {Named::kDown, 0x50, 0x50, 0, 0},      {Named::kPgDn, 0x51, 0x51, 0x76, 0},
    {Named::kIns, 0x52, 0x52, 0, 0},       {Named::kDel, 0x53, 0x53, 0, 0},
    {Named::kBackTab, 0x0F, 0x0F, 0, 0},
};

// PC scan codes of the letters A..Z, for Alt-letters.
constexpr uint8_t kLetterScanCodes[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                          0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                          0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};

// Extended keys are 128 + scan code; scan codes of 128 and above keep their value.
KeyCode Extended(int scan) { return scan >= 128 ? scan : 128 + scan; }

// The PC code of `key` with `modifiers`, or -1 when there is none.
KeyCode PcCode(Named key, int modifiers) {
  if (modifiers & kMeta) modifiers |= kAlt;
  for (const ScanCodes& codes : kScanCodes) {
    if (codes.key != key) continue;
    int scan = codes.plain;
    if ((modifiers & kAlt) && (modifiers & kCtrl)) {
      scan = 0;
    } else if (modifiers & kAlt) {
      scan = codes.alt;
    } else if (modifiers & kCtrl) {
      scan = codes.ctrl;
    } else if (modifiers & kShift) {
      scan = codes.shift;
    }
    return scan == 0 ? -1 : Extended(scan);
  }
  return -1;
}

KeyCode AltLetter(char letter) {
  const int index = (letter >= 'a' ? letter - 'a' : letter - 'A');
  return Extended(kLetterScanCodes[index]);
}

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// What one key press at the front of the input came to.
struct Parsed {
  enum Kind { kNeedMore, kKey, kSwallow } kind;
  size_t length = 0;  // bytes it takes (for kKey and kSwallow)
  KeyCode key = -1;
};

Parsed Key(size_t length, KeyCode key) {
  return key < 0 ? Parsed{Parsed::kSwallow, length} : Parsed{Parsed::kKey, length, key};
}
Parsed Swallow(size_t length) { return {Parsed::kSwallow, length}; }
constexpr Parsed kNeedMore{Parsed::kNeedMore};

// Numbers of `CSI 15;5~`; an empty field counts as absent (0).
struct Params {
  std::vector<int> values;
  bool plain = true;  // only digits and ';' (no private markers or sub-parameters)
  int at(size_t i) const { return i < values.size() ? values[i] : 0; }
};

Params ParseParams(std::string_view text) {
  Params params;
  if (text.empty()) return params;
  params.values.push_back(0);
  for (char c : text) {
    if (c == ';') {
      params.values.push_back(0);
    } else if (c >= '0' && c <= '9') {
      int& value = params.values.back();
      if (value < 10000) value = value * 10 + (c - '0');
    } else {
      params.plain = false;
    }
  }
  return params;
}

int ModifierBits(int parameter) { return parameter > 1 ? parameter - 1 : 0; }

Named TildeKey(int number) {
  switch (number) {
    case 1:
    case 7:
      return Named::kHome;
    case 2:
      return Named::kIns;
    case 3:
      return Named::kDel;
    case 4:
    case 8:
      return Named::kEnd;
    case 5:
      return Named::kPgUp;
    case 6:
      return Named::kPgDn;
    case 11:
      return Named::kF1;
    case 12:
      return Named::kF2;
    case 13:
      return Named::kF3;
    case 14:
      return Named::kF4;
    case 15:
      return Named::kF5;
    case 17:
      return Named::kF6;
    case 18:
      return Named::kF7;
    case 19:
      return Named::kF8;
    case 20:
      return Named::kF9;
    case 21:
      return Named::kF10;
    case 23:
      return Named::kF11;
    case 24:
      return Named::kF12;
    default:
      return Named::kNone;
  }
}

// Keys named by the final letter of a CSI or SS3 sequence.
Named LetterKey(char final) {
  switch (final) {
    case 'A':
      return Named::kUp;
    case 'B':
      return Named::kDown;
    case 'C':
      return Named::kRight;
    case 'D':
      return Named::kLeft;
    case 'H':
      return Named::kHome;
    case 'F':
      return Named::kEnd;
    case 'P':
      return Named::kF1;
    case 'Q':
      return Named::kF2;
    case 'R':
      return Named::kF3;
    case 'S':
      return Named::kF4;
    default:
      return Named::kNone;
  }
}

// rxvt's lower-case arrows: Shift with CSI, Ctrl with SS3.
Named RxvtArrow(char final) {
  switch (final) {
    case 'a':
      return Named::kUp;
    case 'b':
      return Named::kDown;
    case 'c':
      return Named::kRight;
    case 'd':
      return Named::kLeft;
    default:
      return Named::kNone;
  }
}

constexpr size_t kLongestSequence = 32;

// `ESC [` ... : the body is parameter bytes, then intermediate bytes, then one final byte.
// rxvt ends modified keys with '$' (Shift), '^' (Ctrl) or '@' (Ctrl-Shift).
Parsed ParseCsi(std::string_view bytes) {
  if (bytes.size() < 3) return kNeedMore;
  if (bytes[2] == '[') {  // Linux console F1-F5: ESC [ [ A .. ESC [ [ E
    if (bytes.size() < 4) return kNeedMore;
    const char c = bytes[3];
    if (c < 0x20 || c > 0x7E) return Swallow(3);
    return Key(4, c >= 'A' && c <= 'E'
                      ? PcCode(static_cast<Named>(static_cast<int>(Named::kF1) + (c - 'A')), 0)
                      : -1);
  }
  size_t end = 2;
  while (end < bytes.size() && bytes[end] >= 0x30 && bytes[end] <= 0x3F) ++end;
  const std::string_view param_text = bytes.substr(2, end - 2);
  while (end < bytes.size() && bytes[end] >= 0x20 && bytes[end] <= 0x2F && bytes[end] != '$') ++end;
  if (end >= bytes.size()) return end >= kLongestSequence ? Swallow(end) : kNeedMore;
  const char final = bytes[end];
  // A control byte (such as the ESC of the next key) breaks off the sequence.
  if (final < 0x20 || final > 0x7E) return Swallow(end);
  const size_t length = end + 1;
  const bool has_intermediates = end > 2 + param_text.size();
  const Params params = ParseParams(param_text);
  if (!params.plain || (has_intermediates && final != '$')) return Swallow(length);

  switch (final) {
    case '~':
      return Key(length, PcCode(TildeKey(params.at(0)), ModifierBits(params.at(1))));
    case '$':
      return Key(length, PcCode(TildeKey(params.at(0)), kShift));
    case '^':
      return Key(length, PcCode(TildeKey(params.at(0)), kCtrl));
    case '@':
      return Key(length, PcCode(TildeKey(params.at(0)), kCtrl | kShift));
    case 'Z':
      return Key(length, PcCode(Named::kBackTab, ModifierBits(params.at(1)) & ~kShift));
    default:
      break;
  }
  if (params.at(0) > 1) return Swallow(length);
  if (const Named arrow = RxvtArrow(final); arrow != Named::kNone) {
    return Key(length, PcCode(arrow, kShift));
  }
  return Key(length, PcCode(LetterKey(final), ModifierBits(params.at(1))));
}

// Keypad keys in application mode, SS3 j .. y.
constexpr std::string_view kKeypadChars = "*+,-./0123456789";

// `ESC O` + final, with an optional modifier number between (`ESC O 5 C`).
Parsed ParseSs3(std::string_view bytes) {
  size_t end = 2;
  while (end < bytes.size() && ((bytes[end] >= '0' && bytes[end] <= '9') || bytes[end] == ';'))
    ++end;
  if (end >= bytes.size()) return end >= kLongestSequence ? Swallow(end) : kNeedMore;
  const char final = bytes[end];
  if (final < 0x20 || final > 0x7E) return Swallow(end);
  const size_t length = end + 1;
  const Params params = ParseParams(bytes.substr(2, end - 2));
  const int modifiers = params.values.empty() ? 0 : ModifierBits(params.values.back());
  if (final == 'M') return Key(length, 13);
  if (final >= 'j' && final <= 'y') return Key(length, kKeypadChars[final - 'j']);
  if (const Named arrow = RxvtArrow(final); arrow != Named::kNone) {
    return Key(length, PcCode(arrow, kCtrl));
  }
  return Key(length, PcCode(LetterKey(final), modifiers));
}

// The code-page-437 byte of a typed non-ASCII character, or -1.
KeyCode Cp437FromUtf8(std::string_view utf8) {
  for (int byte = 0x80; byte <= 0xFF; ++byte) {
    if (Cp437ToUtf8(static_cast<uint8_t>(byte)) == utf8) return byte;
  }
  return -1;
}

Parsed ParseUtf8(std::string_view bytes) {
  const auto lead = static_cast<uint8_t>(bytes[0]);
  size_t length = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
  } else {
    return Swallow(1);
  }
  for (size_t i = 1; i < length; ++i) {
    if (i >= bytes.size()) return kNeedMore;
    if ((static_cast<uint8_t>(bytes[i]) & 0xC0) != 0x80) return Swallow(i);
  }
  return Key(length, Cp437FromUtf8(bytes.substr(0, length)));
}

// The key at the front of `bytes`. With `settled`, no more bytes will join them: a lone ESC
// is the Esc key, `ESC O` is Alt-O, and any other unfinished sequence is dropped.
Parsed ParseOne(std::string_view bytes, bool settled) {
  const auto first = static_cast<uint8_t>(bytes[0]);
  if (first == static_cast<uint8_t>(kEsc)) {
    if (bytes.size() == 1) return settled ? Key(1, 27) : kNeedMore;
    const char second = bytes[1];
    Parsed parsed = kNeedMore;
    if (second == '[') {
      parsed = ParseCsi(bytes);
    } else if (second == 'O') {
      parsed = ParseSs3(bytes);
      if (parsed.kind == Parsed::kNeedMore && settled && bytes.size() == 2)
        return Key(2, AltLetter('O'));
    } else if (second == kEsc) {
      return Key(1, 27);  // Esc pressed twice, or Esc before a sequence
    } else if (IsLetter(second)) {
      return Key(2, AltLetter(second));
    } else {
      return Swallow(2);  // Alt with a key that has no code here
    }
    if (parsed.kind == Parsed::kNeedMore && settled) return Swallow(bytes.size());
    return parsed;
  }
  if (first >= 0x80) {
    const Parsed parsed = ParseUtf8(bytes);
    if (parsed.kind == Parsed::kNeedMore && settled) return Swallow(bytes.size());
    return parsed;
  }
  switch (first) {
    case 0x00:
      return Swallow(1);
    case 0x7F:
      return Key(1, 8);  // Backspace as most terminals send it
    case '\n':
      return Key(1, 13);  // Enter as some terminals send it
    default:
      return Key(1, first);
  }
}

// Decodes `pending` as far as it goes; with `settled`, to its end.
void Decode(KeyDecoder& decoder, bool settled) {
  std::string_view rest = decoder.pending;
  while (!rest.empty()) {
    const Parsed parsed = ParseOne(rest, settled);
    if (parsed.kind == Parsed::kNeedMore) break;
    if (parsed.kind == Parsed::kKey) decoder.keys.push_back(parsed.key);
    rest.remove_prefix(parsed.length);
  }
  decoder.pending.erase(0, decoder.pending.size() - rest.size());
}

}  // namespace

void ResetKeyDecoder(KeyDecoder& decoder) { decoder = KeyDecoder{}; }

void FeedKeyBytes(KeyDecoder& decoder, std::string_view bytes, int64_t now_ms) {
  if (bytes.empty()) return;
  ExpireKeyPrefix(decoder, now_ms);
  decoder.pending.append(bytes);
  decoder.pending_since_ms = now_ms;
  Decode(decoder, false);
}

void ExpireKeyPrefix(KeyDecoder& decoder, int64_t now_ms) {
  if (!decoder.pending.empty() && MsUntilKeyTimeout(decoder, now_ms) == 0) Decode(decoder, true);
}

bool KeyReady(KeyDecoder& decoder, int64_t now_ms) {
  ExpireKeyPrefix(decoder, now_ms);
  return !decoder.keys.empty();
}

KeyCode TakeKey(KeyDecoder& decoder, int64_t now_ms) {
  if (!KeyReady(decoder, now_ms)) return -1;
  const KeyCode key = decoder.keys.front();
  decoder.keys.pop_front();
  return key;
}

int MsUntilKeyTimeout(const KeyDecoder& decoder, int64_t now_ms) {
  if (decoder.pending.empty()) return -1;
  const int64_t left = decoder.pending_since_ms + kEscWaitMs - now_ms;
  return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace platform
