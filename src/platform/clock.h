// Today's date, the time of day and the random generator, all from the system clock.
// Tests can fix each of the three so that dates, report stamps and fills come out the same
// every run.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

struct CalendarDate {
  int year = 1980;
  int month = 1;
  int day = 1;
};

struct ClockTime {
  int hours = 0;
  int minutes = 0;
  int seconds = 0;
  int hundredths = 0;
};

CalendarDate TodaysDate();
ClockTime TimeOfDayNow();

// Seeds the random generator from the clock (or from the fixed seed a test gave).
void SeedRandomFromClock();
// A random integer 0..n-1 (0 when n < 1).
int RandomBelow(int n);

// Test settings: a fixed date, a fixed time, a fixed seed; nullopt goes back to the clock.
void SetFixedDate(std::optional<CalendarDate> date);
void SetFixedTime(std::optional<ClockTime> time);
void SetFixedRandomSeed(std::optional<uint32_t> seed);
// Back to the clock for all three, and a generator seeded with 1.
void ResetClock();

}  // namespace platform
