/*
 * Answers today's date, the time of day and random draws from one process-wide record that holds
 * optional test overrides and the generator. The date and time calls return their override when
 * one is set, and otherwise read local time. A fixed seed takes effect only at the next
 * SeedRandomFromClock, which replaces the generator.
 */
#include "platform/clock.h"

#include <sys/time.h>
#include <time.h>

#include "platform/split_mix.h"

namespace platform {

namespace {
struct ClockRecord {
  std::optional<CalendarDate> fixed_date;
  std::optional<ClockTime> fixed_time;
  std::optional<uint32_t> fixed_seed;
  SplitMix generator{1};
};

ClockRecord& Clock() {
  static ClockRecord record;
  return record;
}

struct LocalNow {
  tm calendar{};
  int hundredths = 0;
};

LocalNow Now() {
  LocalNow now;
  timeval tv{};
  gettimeofday(&tv, nullptr);
  time_t seconds = tv.tv_sec;
  localtime_r(&seconds, &now.calendar);
  // Microseconds become hundredths by truncation, so a tv_usec of 987654 gives 98.
  now.hundredths = static_cast<int>(tv.tv_usec / 10000);
  return now;
}
}  // namespace

CalendarDate TodaysDate() {
  if (Clock().fixed_date) return *Clock().fixed_date;
  LocalNow now = Now();
  return {now.calendar.tm_year + 1900, now.calendar.tm_mon + 1, now.calendar.tm_mday};
}

ClockTime TimeOfDayNow() {
  if (Clock().fixed_time) return *Clock().fixed_time;
  LocalNow now = Now();
  return {now.calendar.tm_hour, now.calendar.tm_min, now.calendar.tm_sec, now.hundredths};
}

void SeedRandomFromClock() {
  uint32_t seed;
  if (Clock().fixed_seed) {
    seed = *Clock().fixed_seed;
  } else {
    timeval tv{};
    gettimeofday(&tv, nullptr);
    // The arithmetic is unsigned, so a large seconds count wraps modulo 2^32 instead of
    // overflowing.
    seed = static_cast<uint32_t>(tv.tv_sec) * 1000003u + static_cast<uint32_t>(tv.tv_usec);
  }
  Clock().generator = SplitMix{seed};
}

int RandomBelow(int n) {
  // Returns before drawing, so a call with n below 1 does not advance the sequence.
  if (n < 1) return 0;
  return static_cast<int>(Clock().generator.Below(static_cast<uint64_t>(n)));
}

void SetFixedDate(std::optional<CalendarDate> date) { Clock().fixed_date = date; }
void SetFixedTime(std::optional<ClockTime> time) { Clock().fixed_time = time; }
void SetFixedRandomSeed(std::optional<uint32_t> seed) { Clock().fixed_seed = seed; }
void ResetClock() { Clock() = ClockRecord{}; }

}  // namespace platform
