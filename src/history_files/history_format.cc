/*
 * Turns drawings into the bytes of a history file, and checks bytes read back against their
 * header. EncodeHistory fills in the header's dates, asks ChoosePacking for a packing byte, and
 * packs the drawings in place with the packing routines. ChoosePacking first proves, through
 * DatesRoundTrip and FixedWidthHolds or BitmapHolds, that every value will come back unchanged.
 * ConvertOlderLayout lifts an older-layout file into a current header. ExpectedDataSize and
 * DrawingsFitHeader let a reader reject a header whose data size or drawings disagree with it.
 */
#include "history_files/history_format.h"

#include <algorithm>
#include <set>

#include "history_files/history_dates.h"
#include "history_files/history_packing.h"

namespace history {

namespace {

// ChoosePacking returns 0 when the largest day gap needs exactly this many bits, that is a gap of
// 128-255 days.
constexpr int kUnpackedGapWidth = 8;
constexpr int kWidestField = 8;
constexpr int kWidestBitmapGap = 7;
constexpr int kLargestNumber = 99;
// The bitmap packing is only considered for games drawing at least this many numbers.
constexpr int kMinDrawnForBitmap = 10;
// A converted header gets this as its last-drawing-used word, and 1 as its first.
constexpr uint16_t kLastDrawingUsed = 32767;

const uint8_t* DrawingAt(std::span<const uint8_t> drawings, size_t record_size, int index) {
  return &drawings[static_cast<size_t>(index) * record_size];
}

// Every date comes back from the day gaps as it was.
bool DatesRoundTrip(const HistoryHeader& header, std::span<const uint8_t> drawings) {
  const size_t size = header.record_size();
  PackedDate previous = DrawingDate(DrawingAt(drawings, size, 0));
  PackedDate unpacked = previous;
  // For i = 0 the gap is from the first date to itself, matching the 0 the packer writes for the
  // first drawing. Drawing 0 is read before the loop, so callers must check the count is non-zero
  // first.
  for (int i = 0; i < header.drawing_count(); ++i) {
    const PackedDate date = DrawingDate(DrawingAt(drawings, size, i));
    unpacked = AddDays(unpacked, DaysBetween(previous, date));
    if (unpacked != date) return false;
    previous = date;
  }
  return true;
}

// Without the extra-bytes flag the extra byte must be 0, because unpacking clears it and only
// fills it when it was stored. Example: width 7 holds 0-127, so a 128 anywhere fails.
bool FixedWidthHolds(const HistoryHeader& header, std::span<const uint8_t> drawings, int width) {
  const size_t size = header.record_size();
  const bool extra_stored = (header.flags() & kFlagExtraBytes) != 0;
  for (int i = 0; i < header.drawing_count(); ++i) {
    const uint8_t* drawing = DrawingAt(drawings, size, i);
    const uint8_t extra = drawing[drawing_offset::kExtra];
    if (extra_stored ? BitLength(extra) > width : extra != 0) return false;
    for (size_t n = drawing_offset::kNumbers; n < size; ++n) {
      if (BitLength(drawing[n]) > width) return false;
    }
  }
  return true;
}

// The map records only which of 1..highest were drawn, not their order or a second copy. A
// repeated number, a 0, or one above highest would therefore not come back. The scan runs to the
// end of the record, which is the drawn numbers alone only because ChoosePacking calls this with a
// bonus count of 0.
bool BitmapHolds(const HistoryHeader& header, std::span<const uint8_t> drawings, int highest) {
  const size_t size = header.record_size();
  for (int i = 0; i < header.drawing_count(); ++i) {
    const uint8_t* drawing = DrawingAt(drawings, size, i);
    if (drawing[drawing_offset::kExtra] != 0) return false;
    std::set<int> numbers;
    for (size_t n = drawing_offset::kNumbers; n < size; ++n) {
      const int number = drawing[n];
      if (number < 1 || number > highest || !numbers.insert(number).second) return false;
    }
  }
  return true;
}

}  // namespace

// The low nibble is g for a bitmap packing (40h + g), or the field width for a fixed packing,
// whose 80h bit marks a stored extra byte.
PackingLayout LayoutOf(const HistoryHeader& header) {
  return {.count = header.drawing_count(),
          .drawn = header.drawn_count(),
          .bonus = header.bonus_count(),
          .width = header.packing() & 0x0F,
          .extra_stored = (header.packing() & kPackingExtraStored) != 0,
          .highest = HighestOfLastEntry(header)};
}

bool UsableHeader(const HistoryHeader& header) {
  return header.drawn_count() + header.bonus_count() <= kMaxNumbersPerDrawing;
}

uint8_t ChoosePacking(const HistoryHeader& header, std::span<const uint8_t> drawings) {
  const int count = header.drawing_count();
  const size_t size = header.record_size();
  if (count == 0 || drawings.size() < static_cast<size_t>(count) * size) return 0;
  const int highest = HighestOfLastEntry(header);
  // number_width is the bit length of h, e.g. 7 for h = 80. gap_width is that of the largest day
  // gap, e.g. 3 for gaps up to 7 days.
  const int number_width = BitLength(highest);
  const int gap_width = BitLength(LargestGap(drawings, count, size));
  if (gap_width == kUnpackedGapWidth || !DatesRoundTrip(header, drawings)) return 0;

  // The bitmap costs g + h bits per drawing. The fixed estimate spends number_width bits on each
  // of R − 2 = D + B + 1 fields. Example: D = 20, B = 0, h = 80, g = 3, 100 drawings gives 8,307
  // bits for the bitmap against 7 × 100 × 21 + 7 = 14,707 for fixed.
  const int64_t bitmap_bits = int64_t{gap_width + highest} * count + 7;
  const int64_t fixed_bits = int64_t{number_width} * count * static_cast<int64_t>(size - 2) + 7;
  const uint8_t flags = header.flags();
  // When the bitmap wins the size test but BitmapHolds fails, the result is 0, not the fixed
  // packing.
  if ((flags & kFlagExtraBytes) == 0 && (flags & kFlagBitmapAllowed) != 0 &&
      header.bonus_count() == 0 && header.drawn_count() >= kMinDrawnForBitmap &&
      bitmap_bits < fixed_bits) {
    return BitmapHolds(header, drawings, highest) ? static_cast<uint8_t>(kPackingBitmap + gap_width)
                                                  : 0;
  }
  // A single field width must hold both numbers and gaps: h = 10 (4 bits) with gaps up to 100 days
  // (7 bits) gives width 7.
  const int width = std::max(number_width, gap_width);
  if (!FixedWidthHolds(header, drawings, width)) return 0;
  return static_cast<uint8_t>((flags & kFlagExtraBytes) != 0 ? width + kPackingExtraStored : width);
}

std::optional<std::vector<uint8_t>> EncodeHistory(HistoryHeader& header,
                                                  std::vector<uint8_t> drawings) {
  const int count = header.drawing_count();
  const size_t size = header.record_size();
  const size_t unpacked_size = static_cast<size_t>(count) * size;
  // Short input is padded with zero bytes, so count × R bytes are always there to read and pack in
  // place.
  drawings.resize(std::max(drawings.size(), unpacked_size), 0);

  // The dates come from the first and last records, so the drawings are expected oldest first.
  header.set_first_date(count > 0 ? DrawingDate(&drawings[0]) : 0);
  header.set_last_date(count > 0 ? DrawingDate(&drawings[unpacked_size - size]) : 0);
  // These are reset first, so a header with no drawings is written with data size 0, packing 0 and
  // no data after it.
  header.set_data_size(0);
  header.SetWord(header_offset::kReservedWord, 0);
  header.set_packing(0);

  size_t data_size = 0;
  if (count > 0) {
    RangeEntry first_range = header.range_entry(1);
    first_range.start_date = header.first_date();
    header.set_range_entry(1, first_range);
    // PackBitmap and PackFixed overwrite the buffer from its start and return the byte count.
    // Unpacked data is the buffer as it stands.
    header.set_packing(ChoosePacking(header, drawings));
    const uint8_t packing = header.packing();
    if (packing == 0) {
      data_size = unpacked_size;
    } else if ((packing & kPackingBitmap) != 0) {
      data_size = PackBitmap(drawings, LayoutOf(header));
    } else {
      data_size = PackFixed(drawings, LayoutOf(header));
    }
    // The header has already been changed when nullopt comes back.
    if (data_size > kMaxDataSize) return std::nullopt;
    header.set_data_size(static_cast<uint16_t>(data_size));
  }
  header.SetSignature();

  std::vector<uint8_t> file(header.bytes.begin(), header.bytes.end());
  file.insert(file.end(), drawings.begin(), drawings.begin() + static_cast<ptrdiff_t>(data_size));
  return file;
}

std::optional<HistoryContents> ConvertOlderLayout(std::span<const uint8_t> file) {
  if (file.size() < kOlderHeaderSize) return std::nullopt;
  HistoryContents contents;
  HistoryHeader& header = contents.header;
  // The 73 bytes land at header bytes 4-76, where the accessors read count, dates, description,
  // flags and range table. Every other byte, packing included, stays 0, so the drawings count as
  // unpacked.
  std::copy_n(file.begin(), kOlderHeaderSize, header.bytes.begin() + kOlderHeaderStart);
  header.SetSignature();
  // The numbers-from-zero bit is dropped here, so DrawingsFitHeader then requires numbers from 1.
  // The extra-bytes bit is rebuilt below from the data.
  header.set_flags(header.flags() & kFlagBitmapAllowed);
  if (!UsableHeader(header)) return std::nullopt;

  const size_t size = header.record_size();
  // Any bytes after count × R are ignored.
  const size_t data_size = header.drawing_count() * size;
  if (file.size() - kOlderHeaderSize < data_size) return std::nullopt;
  contents.drawings.assign(file.begin() + kOlderHeaderSize,
                           file.begin() + static_cast<ptrdiff_t>(kOlderHeaderSize + data_size));
  if (!DrawingsFitHeader(header, contents.drawings)) return std::nullopt;
  // Visits the extra byte of each record (offsets 2, 2 + R, ...). A single non-zero one is enough
  // to set the flag.
  for (size_t at = drawing_offset::kExtra; at < data_size; at += size) {
    if (contents.drawings[at] != 0) header.set_flags(header.flags() | kFlagExtraBytes);
  }
  header.SetWord(header_offset::kFirstDrawingUsed, 1);
  header.SetWord(header_offset::kLastDrawingUsed, kLastDrawingUsed);
  std::fill_n(&header.bytes[header_offset::kReservedOnes], 8, 1);
  return contents;
}

std::optional<size_t> ExpectedDataSize(const HistoryHeader& header) {
  const size_t count = header.drawing_count();
  const uint8_t packing = header.packing();
  if (count == 0) return 0;
  if (packing == 0) return count * header.record_size();
  const PackingLayout layout = LayoutOf(header);
  const size_t width = static_cast<size_t>(layout.width);
  if ((packing & kPackingBitmap) != 0) {
    if (layout.width < 1 || layout.width > kWidestBitmapGap || layout.highest < 1 ||
        layout.highest > kLargestNumber) {
      return std::nullopt;
    }
    // The floor division plus 1 matches BitWriter, which in bitmap mode always emits its last
    // byte. For 100 drawings with g = 3 and h = 80, 8,300 bits give 1,037 + 1 = 1,038 bytes;
    // exactly 664 bits still give 83 + 1 = 84.
    return count * (width + static_cast<size_t>(layout.highest)) / 8 + 1;
  }
  if (layout.width < 1 || layout.width > kWidestField) return std::nullopt;
  // Each drawing has the gap, the extra byte when 80h is set, then D + B numbers. Example: 21
  // fields of 7 bits over 100 drawings gives (14,700 + 7) / 8 = 1,838 bytes.
  const size_t fields = 1 + (layout.extra_stored ? 1 : 0) + static_cast<size_t>(layout.drawn) +
                        static_cast<size_t>(layout.bonus);
  return (count * fields * width + 7) / 8;
}

bool DrawingsFitHeader(const HistoryHeader& header, std::span<const uint8_t> drawings) {
  const int count = header.drawing_count();
  const size_t size = header.record_size();
  if (drawings.size() < static_cast<size_t>(count) * size) return false;
  const uint8_t packing = header.packing();
  // A bitmap holds the numbers 1..h only: a 0 there is a number the map did not have.
  const bool from_zero =
      (header.flags() & kFlagNumbersFromZero) != 0 && (packing & kPackingBitmap) == 0;
  const int lowest = from_zero ? 0 : 1;
  // If every used entry has highest 0 and the game numbers from 1, no drawing can pass.
  int highest = 0;
  for (int entry = 1; entry <= header.used_range_count(); ++entry) {
    highest = std::max<int>(highest, header.range_entry(entry).highest);
  }
  highest = std::min(highest, kLargestNumber);
  for (int i = 0; i < count; ++i) {
    const uint8_t* drawing = DrawingAt(drawings, size, i);
    const PackedDate date = DrawingDate(drawing);
    if (!IsCalendarDate(date) || (packing != 0 && date > header.last_date())) return false;
    // Bonus numbers are checked too, since the loop runs to the end of the record.
    for (size_t n = drawing_offset::kNumbers; n < size; ++n) {
      if (drawing[n] < lowest || drawing[n] > highest) return false;
    }
  }
  return true;
}

void TrimRangeTable(HistoryHeader& header) {
  // Starts from the count held within 1..10, so a stored 0 becomes 1. Example: a count of 4 with
  // entries 3 and 4 at highest 0 becomes 2, and entries 3-10 are cleared.
  int used = header.used_range_count();
  while (used > 1 &&
         (header.range_entry(used).start_date == 0 || header.range_entry(used).highest == 0)) {
    --used;
  }
  header.set_range_count(used);
  for (int entry = used + 1; entry <= kRangeEntries; ++entry) header.set_range_entry(entry, {});
}

}  // namespace history
