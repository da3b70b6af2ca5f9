// Builders for draw history tests: drawings and headers from readable values, packed bits from
// strings of 0 and 1.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "history_files/history_header.h"
#include "text/dates.h"

namespace history_testing {

using Bytes = std::vector<uint8_t>;

inline text::PackedDate Date(int year, int month, int day) {
  return text::PackDate(year, month, day);
}

// One drawing in memory: date, extra byte, numbers (drawn, then bonus).
inline Bytes Drawing(text::PackedDate date, std::initializer_list<uint8_t> numbers,
                     uint8_t extra = 0) {
  Bytes drawing = {static_cast<uint8_t>(date), static_cast<uint8_t>(date >> 8), extra};
  drawing.insert(drawing.end(), numbers);
  return drawing;
}

inline Bytes Joined(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A header of a game: D drawn and B bonus numbers, one range entry with `highest`, `count`
// drawings, the flags given.
inline history::HistoryHeader GameHeader(int drawn, int bonus, int highest, int count,
                                         uint8_t flags = 0, std::string_view description = "") {
  history::HistoryHeader header;
  header.set_description(description);
  header.set_flags(flags);
  header.set_pick_size(drawn);
  header.set_drawn_count(drawn);
  header.set_bonus_count(bonus);
  header.set_range_count(1);
  header.set_range_entry(1, {0, static_cast<uint8_t>(highest)});
  header.set_drawing_count(static_cast<uint16_t>(count));
  return header;
}

// Bits written most significant first ("0101 1..."; blanks are ignored), padded with zeros
// to whole bytes.
inline Bytes MsbFirst(std::string_view bits) {
  Bytes bytes;
  int filled = 0;
  for (char bit : bits) {
    if (bit == ' ') continue;
    if (filled % 8 == 0) bytes.push_back(0);
    if (bit == '1') bytes.back() |= static_cast<uint8_t>(0x80 >> (filled % 8));
    ++filled;
  }
  return bytes;
}

// Bits in the order written, each placed above the ones before it in its byte; the byte in
// progress is always output, even when empty.
inline Bytes LsbFirst(std::string_view bits) {
  Bytes bytes = {0};
  int filled = 0;
  for (char bit : bits) {
    if (bit == ' ') continue;
    if (bit == '1') bytes.back() |= static_cast<uint8_t>(1 << (filled % 8));
    if (++filled % 8 == 0) bytes.push_back(0);
  }
  return bytes;
}

// `value` as `width` bits, most significant first.
inline std::string Field(int value, int width) {
  std::string bits;
  for (int bit = width - 1; bit >= 0; --bit) bits += ((value >> bit) & 1) != 0 ? '1' : '0';
  return bits;
}

}  // namespace history_testing
