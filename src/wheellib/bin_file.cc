/*
 * Reads a single-wheel BIN file by first deciding which header form it carries, then checking the
 * game bytes against the header's pick and game counts. The record form is taken only when byte 0
 * is below 32 and the bytes after the record header equal, in 16 bits, byte 6 times the word at
 * byte 8; otherwise the short form is assumed. The verdicts are tried in a fixed order, and games
 * are exposed only when every check passes. EncodeShortFormBin goes the other way, writing a
 * short-form header followed by the games unchanged.
 */
#include "wheellib/bin_file.h"

#include <algorithm>
#include <cstddef>

#include "wheellib/library_format.h"

namespace wheellib {

namespace {

// Keeps only the low 16 bits, so 70,000 compares as 4,464.
uint16_t In16Bits(size_t value) { return static_cast<uint16_t>(value); }

// `file` has at least the record form's bytes.
bool HasRecordFormHeader(std::span<const uint8_t> file) {
  if (file[0] >= 32) return false;
  // The caller has checked that there are at least kBinRecordFormSize bytes, so this unsigned
  // subtraction cannot wrap.
  return file.size() - kBinRecordFormSize == In16Bits(size_t{file[6]} * GetWord(&file[8]));
}

}  // namespace

BinFile ReadBinFile(std::span<const uint8_t> bytes) {
  BinFile file;
  if (bytes.size() < kBinRecordFormSize) {
    file.verdict = WheelVerdict::kBinTooShort;
    return file;
  }
  // The record form is tried first, so a file whose bytes meet both tests is read as a record-form
  // file.
  if (HasRecordFormHeader(bytes)) {
    file.form = BinForm::kRecord;
    file.header = ReadVersion2Header(bytes.first<kBinRecordFormSize>());
    file.header_size = kBinRecordFormSize;
  } else {
    file.form = BinForm::kShort;
    // The short form is the smaller header, so the size check above covers this read as well.
    file.header = ReadShortFormHeader(bytes.first<kBinShortFormSize>());
    file.header_size = kBinShortFormSize;
  }
  file.game_bytes = static_cast<size_t>(file.header.pick) * static_cast<size_t>(file.header.games);
  file.bytes_after_header = bytes.size() - file.header_size;
  // The record form's size was matched while detecting it, so only the short form is checked here.
  // A file whose size matches the full product but not its 16-bit value gets the 16-bit verdict:
  // with k = 6 and G = 11,000 the product is 66,000 but 464 in 16 bits.
  if (file.form == BinForm::kShort && file.bytes_after_header != In16Bits(file.game_bytes)) {
    file.verdict = file.bytes_after_header == file.game_bytes
                       ? WheelVerdict::kBinGameBytesOver16Bits
                       : WheelVerdict::kBinSizeMismatch;
  } else if (Breaks(file.header, WheelVerdict::kTooManyGames)) {
    file.verdict = WheelVerdict::kTooManyGames;
  } else if (file.bytes_after_header < file.game_bytes) {
    file.verdict = WheelVerdict::kGamesCut;
  } else {
    // The span points into `bytes` and is valid only while they are.
    file.games = bytes.subspan(file.header_size, file.game_bytes);
  }
  return file;
}

std::vector<uint8_t> EncodeShortFormBin(const WheelHeader& header, std::span<const uint8_t> games,
                                        uint8_t type) {
  const auto head = ShortFormHeaderBytes(header, type);
  std::vector<uint8_t> bytes(head.size() + games.size());
  std::copy(head.begin(), head.end(), bytes.begin());
  std::copy(games.begin(), games.end(), bytes.begin() + static_cast<std::ptrdiff_t>(head.size()));
  return bytes;
}

}  // namespace wheellib
