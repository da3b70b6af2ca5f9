// The single-wheel BIN file: a header in one of two forms (wheel_header.h) followed by G games
// of k position bytes each, the power positions 1..P first in every game.
//
//   record form  the 82-byte record of a version-2 library directory; a file has it when its
//                byte 0 is below 32 and the bytes after the header are k x G of that form
//   short form   the 76-byte header; otherwise, and valid when the bytes after it are k x G
//
// Both products are taken in 16 bits, as the library append tool takes them. This is the one
// reader of the file: it tells the fields and the facts of the bytes, and what the append tool
// would skip a file for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "wheellib/wheel_header.h"
#include "wheellib/wheel_validity.h"

namespace wheellib {

enum class BinForm { kShort, kRecord };

// The most game bytes a file's size can be matched with, the product being taken in 16 bits.
inline constexpr size_t kMaxBinGameBytes = 0xFFFF;
// No BIN file whose size matches its header is larger than this.
inline constexpr size_t kLargestBinFile = kBinRecordFormSize + kMaxBinGameBytes;
// A wheel's type letter in a short-form header; not interpreted by any reader.
inline constexpr uint8_t kMadeWheelType = 'W';

struct BinFile {
  // kSound, or the first of kBinTooShort, kBinSizeMismatch, kBinGameBytesOver16Bits,
  // kTooManyGames and kGamesCut, in that order.
  WheelVerdict verdict = WheelVerdict::kSound;
  BinForm form = BinForm::kShort;
  WheelHeader header;  // the fields as the form states them; empty for kBinTooShort
  size_t header_size = 0;
  size_t game_bytes = 0;  // k x G of the header, in full
  size_t bytes_after_header = 0;
  std::span<const uint8_t> games;  // the k x G game bytes; empty unless kSound
};

BinFile ReadBinFile(std::span<const uint8_t> bytes);

// The short form of `header` with the type letter `type`, then `games`: k x G position bytes.
std::vector<uint8_t> EncodeShortFormBin(const WheelHeader& header, std::span<const uint8_t> games,
                                        uint8_t type = kMadeWheelType);

}  // namespace wheellib
