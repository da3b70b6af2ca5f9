/*
 * Decides which saved wheel records go on which printed page. Records are filtered by the menu
 * choice and placed in groups of five, with an empty line between groups. A new page, opened by
 * the column heading and an empty line, begins when the line counter reaches the page length.
 */
#include "wincheck/saved_wheels_report.h"

#include <algorithm>

#include "wincheck/saved_wheel_line.h"

namespace wincheck {

namespace {

constexpr int kGroupSize = 5;
// The heading of a page that the layout allows for: headings, column heading and empty line.
constexpr int kPageTopLines = 6;
constexpr char kPrintedMark = 'X';

bool Chosen(const tickets::WheelRecord& record, SavedWheelsChoice choice) {
  switch (choice) {
    case SavedWheelsChoice::kOnlyMarked:
      return record.mark() == 1;
    case SavedWheelsChoice::kOnlyUnmarked:
      return record.mark() == 0;
    default:
      return true;
  }
}

}  // namespace

int FullPageRecords(int lines_per_page) {
  const int room = lines_per_page - kPageTopLines;
  // Room minus the gap lines between groups: for 30 lines, room 24, 3 gaps, 21 records; a page
  // always gets at least one.
  return std::max(1, room - (room / kGroupSize - 1));
}

std::vector<std::vector<std::string>> LayOutSavedWheels(
    std::span<const tickets::WheelRecord> records, SavedWheelsChoice choice, int lines_per_page,
    int heading_lines) {
  const int count = static_cast<int>(records.size());
  int first = 1;
  if (choice == SavedWheelsChoice::kLastFullPage) {
    // 100 records on 60-line pages give first = 100 - 45 + 1 = 56.
    first = std::max(1, count - FullPageRecords(lines_per_page) + 1);
  }
  std::vector<std::vector<std::string>> pages;
  int line_counter = 9999;  // the first record opens a page
  int in_group = 0;
  for (int number = first; number <= count; ++number) {
    const tickets::WheelRecord& record = records[static_cast<size_t>(number - 1)];
    if (!Chosen(record, choice)) continue;
    // The gap is added to the page in progress before the page-full test, so a page can end with
    // it.
    if (in_group == kGroupSize) {
      pages.back().emplace_back();
      ++line_counter;
      in_group = 0;
    }
    if (line_counter >= lines_per_page) {
      pages.push_back({kSavedWheelsHeading, ""});
      // The count restarts after the headings, the column heading and its empty line, and each
      // page starts a new group of five.
      line_counter = heading_lines + 2;
      in_group = 0;
    }
    // The number shown is the record's place in the whole table, even when unchosen records were
    // skipped.
    pages.back().push_back(FormatSavedWheelLine(number, record, kPrintedMark));
    ++line_counter;
    ++in_group;
  }
  return pages;
}

}  // namespace wincheck
