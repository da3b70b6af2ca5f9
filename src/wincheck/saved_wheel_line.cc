/*
 * Builds the one-line text of a saved wheel record in the columns of kSavedWheelsHeading: number,
 * mark, saved date, win and right sizes, the wheel summary and the reference. The one-argument
 * form reads the record from the win check table.
 */
#include "wincheck/saved_wheel_line.h"

#include "text/dates.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"
#include "wincheck/win_check_file.h"

using wheellib::RightSizeOf;
using wheellib::WheelId;
using wheellib::WinSizeOf;

namespace wincheck {

namespace {
constexpr size_t kSummaryColumns = 18;
}  // namespace

std::string FormatSavedWheelLine(int number, const tickets::WheelRecord& record, char mark) {
  const WheelId id = record.identifier();
  std::string line = text::FormatNumber(number, 4 | text::kNoThousands) + "  ";
  line += record.mark() != 0 ? mark : ' ';
  line += ' ';
  line += text::FormatDate(record.saved_date());
  line += ' ';
  // Each size is written as one digit character, e.g. "3/4".
  line += static_cast<char>('0' + WinSizeOf(id));
  line += '/';
  line += static_cast<char>('0' + RightSizeOf(id));
  // The summary is cut to 18 columns so that the reference always starts in the same column.
  line += tickets::FormatWheelSummary(id).substr(0, kSummaryColumns);
  return line + "  " + record.reference();
}

std::string FormatSavedWheelLine(int number, char mark) {
  return FormatSavedWheelLine(number, SavedWheel(number), mark);
}

}  // namespace wincheck
