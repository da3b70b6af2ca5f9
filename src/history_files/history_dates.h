// Day arithmetic on the packed dates of draw history files: (year - 1950) * 512 + month * 32
// + day. The packings store the gap in days from one drawing to the next, so these are the
// exact rules the files were written with, 8-bit results and all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

#include "text/dates.h"

namespace history {

using text::PackedDate;

// Days of `month` (1-12) in the year 1950 + `year_offset`; a leap year whenever
// year_offset + 2 is divisible by 4. A month outside 1-12 (only in a damaged date) has 31.
int DaysInMonth(int month, int year_offset);

// Days from `earlier` to `later`, 0..255. Dates more than 255 days apart, and a later date in
// an earlier month, give 255; a later day earlier in the same month gives 256 minus the
// difference.
int DaysBetween(PackedDate earlier, PackedDate later);

PackedDate AddDays(PackedDate date, int days);

// A day that exists: month 1-12 and day 1 to the month's length.
bool IsCalendarDate(PackedDate date);

// Bits needed for `value`: 1 for 0 and 1, 2 for 2-3, ..., 8 for 128-255.
int BitLength(int value);

// The largest DaysBetween of consecutive drawings among the `count` drawings of `record_size`
// bytes at the start of `drawings`; the first gap of 128 or more is returned at once.
int LargestGap(std::span<const uint8_t> drawings, int count, size_t record_size);

}  // namespace history
