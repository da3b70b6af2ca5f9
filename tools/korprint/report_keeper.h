// What KORPRINT.EXE does with a finished report: the system's print spooler takes it when
// there is one; otherwise (or when the spooler refuses it) a copy is kept as
// REPORTS/<date>-<time>.txt under the current directory, so that no report is ever lost.
// A copy never takes the place of an earlier one: a second copy within the same second is
// named <date>-<time>-2.txt, and so on.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "platform/clock.h"

namespace korprint {

inline constexpr const char* kReportsDirectory = "REPORTS";

// "20240501-153012.txt" for 1 May 2024 at 15:30:12; from the second copy on, "-2", "-3", ...
// before ".txt".
std::string ReportCopyName(const platform::CalendarDate& date, const platform::ClockTime& time,
                           int copy_number);

struct Outcome {
  bool ok = false;
  std::string message;  // for the player: where the report went, or why it went nowhere
  std::string kept_as;  // the copy's path when one was kept
};

// Keeps `report` as a new file in the reports directory of the current directory (found
// without regard to case, made when missing), named by today's date and the time now.
Outcome KeepReportCopy(std::span<const uint8_t> report);

// The whole program for the report file `file_name`.
Outcome HandOverReport(const std::string& file_name);

// Writes `kept_as` as the whole content of the existing file `note_path`, which the program
// that started us made for it (never a new file); false when it cannot.
bool WriteKeptName(const std::string& note_path, const std::string& kept_as);

}  // namespace korprint
