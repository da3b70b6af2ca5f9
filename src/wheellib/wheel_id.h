// The packed 32-bit wheel identifier: pick size, power numbers, guarantee, numbers used and
// games in one unsigned number whose order is the order of every library directory.
//
//   bits 0-13 games G, 14-20 numbers used N - 3, 21-23 m - w, 24-26 k + 1 - w,
//   27-28 power numbers P, 29-31 pick size k - 3.
#pragma once

#include <cstdint>
#include <string>

namespace wheellib {

using WheelId = uint32_t;

// Added to a stored pick-6 identifier, names its power variant: one more pick, power number
// and number used, the same k + 1 - w and m - w (so w and m grow by one as well).
constexpr WheelId kPowerVariantOffset = 0x28004000;

constexpr int PickSizeOf(WheelId id) { return static_cast<int>(id >> 29) + 3; }
constexpr int PowerNumbersOf(WheelId id) { return static_cast<int>((id >> 27) & 3); }
constexpr int NumbersUsedOf(WheelId id) { return static_cast<int>((id >> 14) & 0x7F) + 3; }
constexpr int WinSizeOf(WheelId id) {
  return PickSizeOf(id) + 1 - static_cast<int>((id >> 24) & 7);
}
constexpr int RightSizeOf(WheelId id) { return WinSizeOf(id) + static_cast<int>((id >> 21) & 7); }
constexpr int GamesOf(WheelId id) { return static_cast<int>(id & 0x3FFF); }

// group key = k * 16 + P; win type = w * 16 + m.
constexpr uint8_t GroupKeyOf(WheelId id) {
  return static_cast<uint8_t>(PickSizeOf(id) * 16 + PowerNumbersOf(id));
}
constexpr uint8_t WinTypeOf(WheelId id) {
  return static_cast<uint8_t>(WinSizeOf(id) * 16 + RightSizeOf(id));
}

// Packs the fields; each is reduced to its bit width, as the stored form does.
constexpr WheelId MakeWheelId(int pick, int power, int numbers, int games, int win, int right) {
  return (static_cast<uint32_t>(games) & 0x3FFF) |
         ((static_cast<uint32_t>(numbers - 3) & 0x7F) << 14) |
         ((static_cast<uint32_t>(right - win) & 7) << 21) |
         ((static_cast<uint32_t>(pick + 1 - win) & 7) << 24) |
         ((static_cast<uint32_t>(power) & 3) << 27) | ((static_cast<uint32_t>(pick - 3) & 7) << 29);
}

// Text form: pick size, w, m - w, numbers used in two digits, and "-P" when P is not 0;
// for example 63112 or 63112-1. Numbers used of 100 and more are written in three digits.
std::string FormatWheelId(WheelId id);

// A version-3 identifier in the version-4 layout: bits 15-20 move down to 14-19, bits 13 and
// 20 become 0, bits 0-12 and 21-31 stay.
constexpr WheelId ConvertVersion3Id(WheelId id) {
  uint32_t word = (id >> 8) & 0xFFFF;
  uint32_t converted = (word & 0xE01F) | ((word & 0x1F80) >> 1);
  return (id & 0xFF0000FF) | (converted << 8);
}

}  // namespace wheellib
