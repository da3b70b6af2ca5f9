// Code page 437, the character set of the PC text screen, as Unicode text or as ASCII.
#pragma once

#include <cstdint>
#include <string_view>

namespace platform {

// The UTF-8 text of one screen byte: box drawing, shades, arrows, chevrons, block and square
// come out as the characters they show on a PC.
std::string_view Cp437ToUtf8(uint8_t byte);

// One printable ASCII character standing in for the byte, for terminals whose character set is
// not UTF-8: + - = | for frames, . : # for shades and blocks, ^ v < > for arrows and chevrons.
std::string_view Cp437ToAscii(uint8_t byte);

}  // namespace platform
