// CRC-16 with the polynomial 0x1021, initial value 0, each byte's bits taken least significant
// first and no final XOR (CRC-16/XMODEM over bit-reversed bytes). Guards the stored wheel data
// and tells whether the win check table changed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace wheellib {

uint16_t Crc16(std::span<const uint8_t> bytes);
inline uint16_t Crc16(const uint8_t* bytes, size_t count) { return Crc16({bytes, count}); }

}  // namespace wheellib
