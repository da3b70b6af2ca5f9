/*
 * Packs dates into 16 bits: year from 1950 times 512, month times 32, day. Today's date is cached
 * in a function-local static set by TakeToday. Times of day are formatted from hundredths of a
 * second.
 */
#include "text/dates.h"

#include "platform/clock.h"
#include "text/text_format.h"

namespace text {

namespace {
constexpr int32_t kHundredthsPerDay = 8'640'000;

PackedDate& TodayRecord() {
  static PackedDate today = 0;
  return today;
}
}  // namespace

PackedDate PackDate(int year, int month, int day) {
  // For 1 May 2003: 53 * 512 + 32 + 1 = 27169.
  return static_cast<PackedDate>((year - 1950) * 512 + month * 32 + day);
}

void TakeToday() {
  platform::CalendarDate date = platform::TodaysDate();
  TodayRecord() = PackDate(date.year, date.month, date.day);
}

PackedDate Today() { return TodayRecord(); }
void ResetToday() { TodayRecord() = 0; }

std::string FormatDate(PackedDate date) {
  // The month sits in bits 5-8 and the day in bits 0-4.
  std::string month = TwoDigits(static_cast<uint8_t>((date >> 5) & 0x0F));
  if (month[0] == '0') month[0] = ' ';
  std::string day = TwoDigits(static_cast<uint8_t>(date & 0x1F));
  // A zero date shows year 00 rather than the 50 the formula would give.
  std::string year = date == 0 ? "00" : TwoDigits(static_cast<uint8_t>((date / 512 + 1950) % 100));
  return month + "/" + day + "/" + year;
}

int32_t TimeOfDay() {
  platform::ClockTime now = platform::TimeOfDayNow();
  return ((now.hours * 60 + now.minutes) * 60 + now.seconds) * 100 + now.hundredths;
}

std::string FormatTime(int32_t hundredths) {
  // Negative times are wrapped forward by whole days.
  int64_t t = hundredths;
  while (t < 0) t += kHundredthsPerDay;
  // 360000 hundredths make an hour; 15:07 gives hours 15, shown as "3:07 p.m.".
  int64_t hours = t / 360'000;
  int64_t minutes = t / 6'000 % 60;
  std::string suffix = " a.m.";
  if (hours > 11) {
    suffix[1] = 'p';
    hours -= 12;
  }
  // Midnight and noon both show as 12.
  if (hours == 0) hours = 12;
  return std::to_string(hours) + ":" + TwoDigits(static_cast<uint8_t>(minutes)) + suffix;
}

}  // namespace text
