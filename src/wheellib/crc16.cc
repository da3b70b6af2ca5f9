/*
 * Computes the checksum bit by bit, without a table, taking in each byte from its least
 * significant bit.
 */
#include "wheellib/crc16.h"

namespace wheellib {

uint16_t Crc16(std::span<const uint8_t> bytes) {
  uint16_t reg = 0;
  for (uint8_t byte : bytes) {
    for (int bit = 0; bit < 8; ++bit) {
      // The feedback is the register's top bit XORed with the incoming data bit.
      bool feedback = ((reg >> 15) ^ (byte >> bit)) & 1;
      reg = static_cast<uint16_t>(reg << 1);
      if (feedback) reg ^= 0x1021;
    }
  }
  return reg;
}

}  // namespace wheellib
