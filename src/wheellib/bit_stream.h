// The three bit orders of the library format, addressed by the stream's bit number b:
// bytes used from bit 7 down (position offsets, version-2 data), bytes used from bit 0 up
// (bitmaps), and little-endian 16-bit words used from bit 15 down (index gaps, prize table).
// Callers check that bit b lies inside the block.
#pragma once

#include <cstddef>
#include <cstdint>

namespace wheellib {

enum class BitOrder { kByteHighFirst, kByteLowFirst, kWordHighFirst };

struct BitPlace {
  size_t byte;
  int bit;
};

template <BitOrder order>
constexpr BitPlace PlaceOfBit(size_t b) {
  if constexpr (order == BitOrder::kByteHighFirst) {
    return {b / 8, 7 - static_cast<int>(b % 8)};
  } else if constexpr (order == BitOrder::kByteLowFirst) {
    return {b / 8, static_cast<int>(b % 8)};
  } else {
    int position = 15 - static_cast<int>(b % 16);
    return {(b / 16) * 2 + static_cast<size_t>(position / 8), position % 8};
  }
}

// Reads `width` bits (most significant first) from bit `b` on.
template <BitOrder order>
uint32_t ReadBits(const uint8_t* block, size_t b, int width) {
  uint32_t value = 0;
  for (int i = 0; i < width; ++i) {
    BitPlace place = PlaceOfBit<order>(b + static_cast<size_t>(i));
    value = (value << 1) | ((block[place.byte] >> place.bit) & 1u);
  }
  return value;
}

// Sets the `width` low bits of `value` (most significant first) from bit `b` on, into a
// zeroed block.
template <BitOrder order>
void WriteBits(uint8_t* block, size_t b, uint32_t value, int width) {
  for (int i = 0; i < width; ++i) {
    if ((value >> (width - 1 - i)) & 1u) {
      BitPlace place = PlaceOfBit<order>(b + static_cast<size_t>(i));
      block[place.byte] |= static_cast<uint8_t>(1u << place.bit);
    }
  }
}

}  // namespace wheellib
