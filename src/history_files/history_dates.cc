/*
 * Does day arithmetic on packed history dates. Dates are unpacked into year offset, month and day,
 * stepped one month at a time with DaysInMonth, and packed again. DaysBetween is capped at 255
 * days, and LargestGap applies it to consecutive drawings.
 */
#include "history_files/history_dates.h"

#include "history_files/history_header.h"

namespace history {

namespace {

constexpr int kLargestGap = 255;
constexpr int kUnpackedGap = 128;  // a gap this large needs 8 bits: no packing holds it

struct Calendar {
  int year_offset;
  int month;
  int day;
};

// The year offset is in bits 9 and up, the month in bits 5-8 and the day in bits 0-4.
Calendar Unpack(PackedDate date) { return {date >> 9, (date >> 5) & 0x0F, date & 0x1F}; }

PackedDate Pack(const Calendar& c) {
  return static_cast<PackedDate>(((c.year_offset & 0x7F) << 9) | ((c.month & 0x0F) << 5) |
                                 (c.day & 0x1F));
}

}  // namespace

int DaysInMonth(int month, int year_offset) {
  if (month == 2) return (year_offset + 2) % 4 == 0 ? 29 : 28;
  if (month < 1 || month > 12) return 31;
  const bool odd = month % 2 == 1;
  if (month <= 7) return odd ? 31 : 30;
  return odd ? 30 : 31;
}

bool IsCalendarDate(PackedDate date) {
  const Calendar c = Unpack(date);
  return c.month >= 1 && c.month <= 12 && c.day >= 1 &&
         c.day <= DaysInMonth(c.month, c.year_offset);
}

int DaysBetween(PackedDate earlier, PackedDate later) {
  const Calendar from = Unpack(earlier);
  Calendar at = Unpack(later);
  int sum = at.day;
  // Sums the days from the start of earlier's month up to later, then subtracts earlier's day.
  // Example: Jan 30 to Feb 2 gives 2 + 31 - 30 = 3.
  while (at.month != from.month || at.year_offset != from.year_offset) {
    if (at.month <= 1) {
      at.month = 12;
      --at.year_offset;
    } else {
      --at.month;
    }
    sum += DaysInMonth(at.month, at.year_offset);
    if (sum > kLargestGap) return kLargestGap;
  }
  return (sum - from.day) & 0xFF;
}

PackedDate AddDays(PackedDate date, int days) {
  Calendar c = Unpack(date);
  c.day += days;
  // Overflow rolls over one month at a time; Dec 30 + 5 gives Jan 4 of the next year offset.
  while (c.day > DaysInMonth(c.month, c.year_offset)) {
    c.day -= DaysInMonth(c.month, c.year_offset);
    if (c.month >= 12) {
      c.month = 1;
      ++c.year_offset;
    } else {
      ++c.month;
    }
  }
  return Pack(c);
}

int BitLength(int value) {
  int bits = 1;
  while (value >> bits != 0) ++bits;
  return bits;
}

int LargestGap(std::span<const uint8_t> drawings, int count, size_t record_size) {
  int largest = 0;
  for (int i = 1; i < count; ++i) {
    const uint8_t* previous = &drawings[static_cast<size_t>(i - 1) * record_size];
    const int gap = DaysBetween(DrawingDate(previous), DrawingDate(previous + record_size));
    // Any gap of 128 or more already needs all 8 bits, so no later gap can change what the caller
    // learns.
    if (gap >= kUnpackedGap) return gap;
    if (gap > largest) largest = gap;
  }
  return largest;
}

}  // namespace history
