// Key codes as GetKey delivers them: characters as their code, extended keys as 128 + the PC
// scan code.
#pragma once

#include <cstdint>

namespace ui {

inline constexpr uint8_t kBackspaceKey = 8;
inline constexpr uint8_t kTabKey = 9;
inline constexpr uint8_t kCtrlL = 12;
inline constexpr uint8_t kEnterKey = 13;
inline constexpr uint8_t kCtrlT = 20;
inline constexpr uint8_t kCtrlY = 25;
inline constexpr uint8_t kEscKey = 27;
inline constexpr uint8_t kCtrlPgUp = 132;
inline constexpr uint8_t kShiftTab = 143;
inline constexpr uint8_t kAltU = 150;
inline constexpr uint8_t kAltF = 161;
inline constexpr uint8_t kAltX = 173;
inline constexpr uint8_t kAltB = 176;
inline constexpr uint8_t kF1 = 187;  // F1..F10 are 187..196
inline constexpr uint8_t kF2 = 188;
inline constexpr uint8_t kF3 = 189;
inline constexpr uint8_t kF4 = 190;
inline constexpr uint8_t kF5 = 191;
inline constexpr uint8_t kF6 = 192;
inline constexpr uint8_t kF7 = 193;
inline constexpr uint8_t kF8 = 194;
inline constexpr uint8_t kF9 = 195;
inline constexpr uint8_t kF10 = 196;
inline constexpr uint8_t kHomeKey = 199;
inline constexpr uint8_t kUpKey = 200;
inline constexpr uint8_t kPgUpKey = 201;
inline constexpr uint8_t kLeftKey = 203;
inline constexpr uint8_t kRightKey = 205;
inline constexpr uint8_t kEndKey = 207;
inline constexpr uint8_t kDownKey = 208;
inline constexpr uint8_t kPgDnKey = 209;
inline constexpr uint8_t kDelKey = 211;
inline constexpr uint8_t kCtrlLeft = 243;
inline constexpr uint8_t kCtrlRight = 244;
inline constexpr uint8_t kCtrlEnd = 245;
inline constexpr uint8_t kCtrlPgDn = 246;
inline constexpr uint8_t kCtrlHome = 247;

// The key code of function key F`n` (1..10).
constexpr uint8_t FunctionKey(int n) { return static_cast<uint8_t>(kF1 + n - 1); }

// a-z as A-Z; every other code unchanged.
constexpr uint8_t UpCase(uint8_t key) { return key >= 'a' && key <= 'z' ? key - 32 : key; }

}  // namespace ui
