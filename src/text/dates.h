// Today's date, the time of day, and their texts. A PackedDate is
// (year - 1950) * 512 + month * 32 + day; 0 means no date.
#pragma once

#include <cstdint>
#include <string>

namespace text {

using PackedDate = uint16_t;

PackedDate PackDate(int year, int month, int day);

// Takes today's date from the clock once, at program start; Today() then keeps it.
void TakeToday();
PackedDate Today();
void ResetToday();

// " 5/01/03" for 1 May 2003: month with a blank for its leading zero, day, year in two digits.
std::string FormatDate(PackedDate date);
// Hundredths of a second since midnight.
int32_t TimeOfDay();
// "3:07 p.m." from hundredths of a second since midnight.
std::string FormatTime(int32_t hundredths);

}  // namespace text
