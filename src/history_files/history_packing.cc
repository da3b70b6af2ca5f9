/*
 * Packs a history's drawings in place into a bit stream, and unpacks them. PackDrawings and
 * UnpackDrawings walk the records, turning each date into a day gap from the one before and back
 * again, and hand the rest of the record to a per-packing step. That step writes either
 * fixed-width fields, most significant bit first, or a map of the numbers 1..h, least significant
 * bit first. BitWriter and BitReader keep the bit position between calls.
 */
#include "history_files/history_packing.h"

#include <algorithm>
#include <vector>

#include "history_files/history_dates.h"
#include "history_files/history_header.h"

namespace history {

namespace {

// Writes values most significant bit first (fixed width) or least significant bit first
// (bitmap) into `out` from its start.
class BitWriter {
 public:
  BitWriter(std::span<uint8_t> out, bool most_significant_first)
      : out_(out), msb_first_(most_significant_first) {}

  void Put(uint32_t value, int width) {
    for (int i = 0; i < width; ++i) {
      // Example: Put(45, 7) sends 0,1,0,1,1,0,1 most significant first, and the same bits reversed
      // least significant first.
      const int bit = msb_first_ ? width - 1 - i : i;
      PutBit((value >> bit) & 1);
    }
  }
  // Fixed width: a partly filled byte is padded; bitmap: the byte in progress always goes out.
  size_t Finish() {
    if (msb_first_) {
      // Pending bits are moved to the high end: three bits 101 go out as 10100000.
      if (filled_ > 0) Emit(static_cast<uint8_t>(current_ << (8 - filled_)));
    } else {
      // This byte goes out even when no bit is pending, which is the + 1 that ExpectedDataSize
      // adds.
      Emit(static_cast<uint8_t>(current_));
    }
    return written_;
  }

 private:
  void PutBit(uint32_t bit) {
    if (msb_first_) {
      current_ = (current_ << 1) | bit;
    } else {
      current_ |= bit << filled_;
    }
    if (++filled_ == 8) {
      Emit(static_cast<uint8_t>(current_));
      current_ = 0;
      filled_ = 0;
    }
  }
  void Emit(uint8_t byte) {
    // Bytes past the end of out are counted but not stored, so Finish reports the size the packing
    // needs.
    if (written_ < out_.size()) out_[written_] = byte;
    ++written_;
  }

  std::span<uint8_t> out_;
  bool msb_first_;
  uint32_t current_ = 0;
  int filled_ = 0;
  size_t written_ = 0;
};

// Reads values from `size` bytes at `offset` of `in`; bits past them read as 0.
class BitReader {
 public:
  BitReader(std::span<const uint8_t> in, size_t offset, size_t size, bool most_significant_first)
      : in_(in), offset_(offset), size_(size), msb_first_(most_significant_first) {}

  uint32_t Get(int width) {
    uint32_t value = 0;
    for (int i = 0; i < width; ++i) {
      const uint32_t bit = NextBit();
      value |= msb_first_ ? bit << (width - 1 - i) : bit << i;
    }
    return value;
  }

 private:
  uint32_t NextBit() {
    const size_t byte = position_ / 8;
    const int shift =
        msb_first_ ? 7 - static_cast<int>(position_ % 8) : static_cast<int>(position_ % 8);
    // The position advances even past the data, so later reads stay in step and return 0.
    ++position_;
    if (byte >= size_ || offset_ + byte >= in_.size()) return 0;
    return (in_[offset_ + byte] >> shift) & 1;
  }

  std::span<const uint8_t> in_;
  size_t offset_;
  size_t size_;
  bool msb_first_;
  size_t position_ = 0;
};

uint8_t* DrawingAt(std::span<uint8_t> buffer, size_t record_size, int index) {
  return &buffer[static_cast<size_t>(index) * record_size];
}

// A negative count, or a buffer shorter than count × R, means nothing is packed or unpacked;
// PackDrawings then returns 0.
bool HoldsDrawings(std::span<uint8_t> buffer, const PackingLayout& layout) {
  return layout.count >= 0 &&
         buffer.size() >= static_cast<size_t>(layout.count) * layout.record_size();
}

// Packs drawing after drawing: each is taken out of the buffer before its bits go in, its
// day gap first (0 for the first drawing), then what `pack_rest` writes of it.
template <typename PackRest>
size_t PackDrawings(std::span<uint8_t> buffer, const PackingLayout& layout,
                    bool most_significant_first, PackRest pack_rest) {
  if (!HoldsDrawings(buffer, layout) || layout.count == 0) return 0;
  const size_t size = layout.record_size();
  std::vector<uint8_t> drawing(size);
  BitWriter out(buffer, most_significant_first);
  // Starting from the first drawing's own date makes the first gap 0. The unpacker starts from the
  // first date it is given, which EncodeHistory sets to this date.
  PackedDate previous = DrawingDate(DrawingAt(buffer, size, 0));
  for (int i = 0; i < layout.count; ++i) {
    // The record is copied out before its bits go in, because the writer overwrites this same
    // buffer from its start.
    std::copy_n(DrawingAt(buffer, size, i), size, drawing.begin());
    const PackedDate date = DrawingDate(drawing.data());
    out.Put(static_cast<uint32_t>(DaysBetween(previous, date)), layout.width);
    previous = date;
    pack_rest(drawing.data(), out);
  }
  return out.Finish();
}

// Unpacks drawing after drawing: the day gap added to the running date, then what
// `unpack_rest` reads into the drawing (cleared before, so the extra byte and the numbers not
// read stay 0).
template <typename UnpackRest>
void UnpackDrawings(std::span<uint8_t> buffer, const PackingLayout& layout,
                    text::PackedDate first_date, BitReader& in, UnpackRest unpack_rest) {
  if (!HoldsDrawings(buffer, layout)) return;
  const size_t size = layout.record_size();
  std::vector<uint8_t> drawing(size);
  PackedDate date = first_date;
  for (int i = 0; i < layout.count; ++i) {
    // The scratch record is cleared each time, so fields the step does not read stay 0. It is
    // copied into the buffer only after all its bits are read.
    std::fill(drawing.begin(), drawing.end(), 0);
    date = AddDays(date, static_cast<int>(in.Get(layout.width)));
    SetDrawingDate(drawing.data(), date);
    unpack_rest(drawing.data(), in);
    std::copy(drawing.begin(), drawing.end(), DrawingAt(buffer, size, i));
  }
}

}  // namespace

size_t PackFixed(std::span<uint8_t> buffer, const PackingLayout& layout) {
  return PackDrawings(buffer, layout, true, [&layout](const uint8_t* drawing, BitWriter& out) {
    // With width 7, the number 45 goes in as 0101101. The extra byte, when stored, takes a field
    // of the same width.
    if (layout.extra_stored) out.Put(drawing[drawing_offset::kExtra], layout.width);
    for (size_t n = drawing_offset::kNumbers; n < layout.record_size(); ++n)
      out.Put(drawing[n], layout.width);
  });
}

size_t PackBitmap(std::span<uint8_t> buffer, const PackingLayout& layout) {
  return PackDrawings(buffer, layout, false, [&layout](const uint8_t* drawing, BitWriter& out) {
    // Bit n − 1 stands for number n. Only the D drawn numbers are consulted; bonus numbers and
    // values outside 1..highest are skipped, and a repeat sets its bit once. Example: h = 5 with 2
    // and 4 drawn gives the bits 0,1,0,1,0.
    std::vector<bool> drawn(static_cast<size_t>(std::max(layout.highest, 0)), false);
    for (int n = 0; n < layout.drawn; ++n) {
      const int number = drawing[drawing_offset::kNumbers + static_cast<size_t>(n)];
      if (number >= 1 && number <= layout.highest) drawn[static_cast<size_t>(number - 1)] = true;
    }
    for (bool bit : drawn) out.Put(bit ? 1 : 0, 1);
  });
}

void UnpackFixed(std::span<uint8_t> buffer, size_t data_offset, size_t data_size,
                 const PackingLayout& layout, text::PackedDate first_date) {
  BitReader in(buffer, data_offset, data_size, true);
  UnpackDrawings(buffer, layout, first_date, in, [&layout](uint8_t* drawing, BitReader& bits) {
    if (layout.extra_stored)
      drawing[drawing_offset::kExtra] = static_cast<uint8_t>(bits.Get(layout.width));
    for (size_t n = drawing_offset::kNumbers; n < layout.record_size(); ++n)
      drawing[n] = static_cast<uint8_t>(bits.Get(layout.width));
  });
}

void UnpackBitmap(std::span<uint8_t> buffer, size_t data_offset, size_t data_size,
                  const PackingLayout& layout, text::PackedDate first_date) {
  BitReader in(buffer, data_offset, data_size, false);
  UnpackDrawings(buffer, layout, first_date, in, [&layout](uint8_t* drawing, BitReader& bits) {
    size_t stored = 0;
    for (int number = 1; number <= layout.highest; ++number) {
      // Numbers come back in ascending order. Set bits beyond D are dropped, and fewer than D set
      // bits leave the last numbers 0.
      if (bits.Get(1) != 0 && stored < static_cast<size_t>(layout.drawn))
        drawing[drawing_offset::kNumbers + stored++] = static_cast<uint8_t>(number);
    }
  });
}

}  // namespace history
