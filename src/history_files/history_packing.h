// The two packings of drawing data, both run in place over one buffer.
//
// Fixed width: per drawing the day gap from the drawing before (0 for the first), the extra
// byte when it is stored, then the D + B numbers, each in `width` bits, most significant bit
// first; the last byte is padded with zero bits.
//
// Bitmap: per drawing the day gap in `width` bits, then `highest` bits with bit n - 1 set for
// every drawn number n; least significant bit first, and the byte in progress is always
// output at the end, even when no bit of it is used. The order of the numbers and the extra
// byte are not stored: the numbers come back in ascending order.
//
// Packing reads the unpacked drawings from the start of the buffer and writes the packed bytes
// from the start as well; each drawing is taken out before its packed bits are written, and a
// packed drawing is never longer than an unpacked one, so the writing never overtakes what is
// still to be read. Unpacking reads packed bytes that lie at the end of the buffer and writes
// the drawings from its start.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "text/dates.h"

namespace history {

struct PackingLayout {
  int count = 0;              // drawings
  int drawn = 0;              // D
  int bonus = 0;              // B
  int width = 0;              // fixed: the field width; bitmap: the width of the day gap
  bool extra_stored = false;  // fixed: the extra byte has a field
  int highest = 0;            // bitmap: the bits of the number map
  size_t record_size() const { return static_cast<size_t>(drawn + bonus + 3); }
};

// Pack the `count` drawings at the start of `buffer`; the number of packed bytes produced.
size_t PackFixed(std::span<uint8_t> buffer, const PackingLayout& layout);
size_t PackBitmap(std::span<uint8_t> buffer, const PackingLayout& layout);

// Unpack the `data_size` packed bytes at `data_offset` of `buffer` into `count` drawings at
// its start, with dates running from `first_date`. Bits past the packed bytes read as 0.
void UnpackFixed(std::span<uint8_t> buffer, size_t data_offset, size_t data_size,
                 const PackingLayout& layout, text::PackedDate first_date);
void UnpackBitmap(std::span<uint8_t> buffer, size_t data_offset, size_t data_size,
                  const PackingLayout& layout, text::PackedDate first_date);

}  // namespace history
