#include "wheels/make/bin_file.h"

#include <algorithm>

using wheellib::HasRecordFormHeader;
using wheellib::ReadShortFormHeader;
using wheellib::ReadVersion2Header;
using wheellib::ShortFormHeaderBytes;
using wheellib::WheelHeader;

namespace wheels {

namespace {

constexpr size_t kMaxGamesField = 16383;

}  // namespace

BinReadResult ReadBinWheel(std::span<const uint8_t> bytes) {
  BinReadResult result;
  const size_t size = bytes.size();
  if (size < kRecordHeaderSize) {
    result.error = "the file has " + std::to_string(size) +
                   " bytes; a BIN wheel has at least 82 (the append tool skips it)";
    return result;
  }
  BinWheel bin;
  Wheel& w = bin.wheel;
  const bool record = HasRecordFormHeader(bytes);
  const WheelHeader header = record ? ReadVersion2Header(bytes.first<kRecordHeaderSize>())
                                    : ReadShortFormHeader(bytes.first<kShortHeaderSize>());
  bin.form = record ? BinForm::kRecord : BinForm::kShort;
  w.pick_size = header.pick;
  w.power_numbers = header.power;
  w.numbers_used = header.numbers;
  w.win_size = header.win;
  w.right_size = header.right;
  bin.stated = header.counts;
  bin.statable = header.statable;
  const size_t games = static_cast<size_t>(header.games);
  const size_t games_at = record ? kRecordHeaderSize : kShortHeaderSize;
  // The append tool compares the size of the games with the header's in 16 bits.
  const size_t stated_game_bytes = static_cast<size_t>(w.pick_size) * games;
  if (!record && size - kShortHeaderSize != static_cast<uint16_t>(stated_game_bytes)) {
    if (size - kShortHeaderSize == stated_game_bytes) {
      result.error = "its " + std::to_string(games) + " games of " + std::to_string(w.pick_size) +
                     " take " + std::to_string(stated_game_bytes) +
                     " bytes, more than the 65535 a short-form BIN file can hold (the append "
                     "tool skips it)";
    } else {
      result.error = "the file has " + std::to_string(size) + " bytes, but its header (" +
                     std::to_string(games) + " games of " + std::to_string(w.pick_size) +
                     ") asks for " + std::to_string(kShortHeaderSize + stated_game_bytes) +
                     " (the append tool skips it)";
    }
    return result;
  }
  if (games > kMaxGamesField) {
    result.error = std::to_string(games) + " games: a wheel has at most 16383";
    return result;
  }
  const size_t game_bytes = static_cast<size_t>(w.pick_size) * games;
  if (w.pick_size == 0 || games == 0) {
    result.error = "the header gives a pick size of " + std::to_string(w.pick_size) + " and " +
                   std::to_string(games) + " games";
    return result;
  }
  if (size - games_at < game_bytes) {
    result.error = "the games cannot be read in full: " + std::to_string(games) + " games of " +
                   std::to_string(w.pick_size) + " need " + std::to_string(game_bytes) +
                   " bytes, the file holds " + std::to_string(size - games_at);
    return result;
  }
  w.positions.assign(bytes.begin() + games_at, bytes.begin() + games_at + game_bytes);
  result.wheel = std::move(bin);
  return result;
}

std::string ShortFormProblem(const Wheel& wheel) {
  const size_t size = kShortHeaderSize + wheel.positions.size();
  if (size >= kRecordHeaderSize) return "";
  return "its BIN file would have " + std::to_string(size) +
         " bytes, fewer than the 82 the append tool reads first, so it would be skipped";
}

std::vector<uint8_t> EncodeShortFormBin(const Wheel& wheel, const PrizeCounts& counts) {
  WheelHeader header;
  header.pick = wheel.pick_size;
  header.power = wheel.power_numbers;
  header.numbers = wheel.numbers_used;
  header.games = wheel.GameCount();
  header.win = wheel.win_size;
  header.right = wheel.right_size;
  header.counts = counts;
  const auto head = ShortFormHeaderBytes(header, 'W');
  std::vector<uint8_t> bytes(head.size() + wheel.positions.size());
  std::copy(head.begin(), head.end(), bytes.begin());
  std::copy(wheel.positions.begin(), wheel.positions.end(), bytes.begin() + head.size());
  return bytes;
}

}  // namespace wheels
