/*
 * Delivers a finished report. HandOverReport reads the report file and gives it to the print
 * spooler when one is installed and accepts it; otherwise it passes the bytes to KeepReportCopy.
 * KeepReportCopy writes them under a new date-and-time name in the reports directory, trying
 * numbered names until one is free. WriteKeptName stands apart: it overwrites an existing note
 * file with such a path.
 */
#include "korprint/report_keeper.h"

#include <cstdio>

#include "platform/files.h"
#include "platform/new_files.h"
#include "platform/print_spooler.h"

namespace korprint {

namespace {
// Copies made within one second before the program gives up looking for a free name.
constexpr int kMostCopiesPerSecond = 1000;

std::string TwoDigit(int value) {
  char text[8];
  // The % 100 keeps two digits at most, so 7 gives "07" and 123 gives "23".
  std::snprintf(text, sizeof text, "%02d", value % 100);
  return text;
}
}  // namespace

std::string ReportCopyName(const platform::CalendarDate& date, const platform::ClockTime& time,
                           int copy_number) {
  std::string name = std::to_string(date.year) + TwoDigit(date.month) + TwoDigit(date.day) + "-" +
                     TwoDigit(time.hours) + TwoDigit(time.minutes) + TwoDigit(time.seconds);
  if (copy_number > 1) name.append("-").append(std::to_string(copy_number));
  return name + ".txt";
}

Outcome KeepReportCopy(std::span<const uint8_t> report) {
  const std::string directory = platform::ResolvePath(kReportsDirectory);
  if (!platform::MakeDirectory(directory)) {
    return {false, "cannot make the directory " + directory, {}};
  }
  // Date and time are read once, before the loop, so every name tried carries the same stamp and
  // only the copy number changes; reading the clock per attempt could cross into the next second.
  const platform::CalendarDate date = platform::TodaysDate();
  const platform::ClockTime time = platform::TimeOfDayNow();
  for (int copy = 1; copy <= kMostCopiesPerSecond; ++copy) {
    const std::string path = directory + "/" + ReportCopyName(date, time, copy);
    // Only kNameTaken moves on to the next copy number; a failed write ends the attempt at once.
    switch (platform::WriteNewFile(path, report)) {
      case platform::NewFileResult::kWritten:
        return {true, "report kept as " + path, path};
      case platform::NewFileResult::kNameTaken:
        continue;
      case platform::NewFileResult::kWriteFailed:
        // Named by its directory: the name it would have had is only known once it is written.
        return {false, "cannot write the report into " + directory, {}};
    }
  }
  // Reached only when every numbered name for this second, up to the limit, was already taken.
  return {false, "no free name for the report in " + directory, {}};
}

Outcome HandOverReport(const std::string& file_name) {
  // Copies that a killed KORPRINT left half made under REPORTS/.
  platform::RemoveLeftoverTemporaries(kReportsDirectory, {"*"});
  const auto report = platform::ReadWholeFile(file_name);
  if (!report) return {false, "cannot read the report " + file_name, {}};
  // A spooler that is absent or refuses the bytes falls through to keeping a copy.
  if (platform::SpoolerInstalled() && platform::SendToSpooler(*report)) {
    return {true, "report sent to the printer", {}};
  }
  return KeepReportCopy(*report);
}

bool WriteKeptName(const std::string& note_path, const std::string& kept_as) {
  auto note = platform::BinaryFile::Open(note_path, platform::BinaryFile::Mode::kReadWrite);
  // Truncating before writing keeps a shorter path from leaving the tail of a longer earlier one;
  // && stops at the first step that fails and returns false.
  return note && note->Truncate(0) && note->WriteAt(0, kept_as.data(), kept_as.size());
}

}  // namespace korprint
