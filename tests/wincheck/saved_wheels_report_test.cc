// The layout of the printed list of saved wheels: which records, groups of five, pages.
#include "wincheck/saved_wheels_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text/dates.h"
#include "wheellib/wheel_id.h"

namespace wincheck {
namespace {

// Record r has the reference "R<r>" and is marked when r is a multiple of 3.
std::vector<tickets::WheelRecord> Records(int count) {
  std::vector<tickets::WheelRecord> records(static_cast<size_t>(count));
  for (int r = 1; r <= count; ++r) {
    tickets::WheelRecord& record = records[static_cast<size_t>(r - 1)];
    record.set_identifier(wheellib::MakeWheelId(6, 0, 20, 100, 3, 6));
    record.set_saved_date(text::PackDate(2003, 5, 1));
    record.set_reference("R" + std::to_string(r));
    record.set_mark(r % 3 == 0 ? 1 : 0);
  }
  return records;
}

// The record numbers on a page, in order, and its empty lines as 0.
std::vector<int> Numbers(const std::vector<std::string>& page) {
  std::vector<int> numbers;
  for (size_t i = 2; i < page.size(); ++i)
    numbers.push_back(page[i].empty() ? 0 : std::stoi(page[i]));
  return numbers;
}

TEST(SavedWheelsList, AFullPageOfSixtyLinesHoldsNineGroupsOfFive) {
  EXPECT_EQ(FullPageRecords(60), 45);
  EXPECT_EQ(FullPageRecords(66), 49);
  EXPECT_EQ(FullPageRecords(6), 1);
  EXPECT_EQ(FullPageRecords(3), 1);  // never none

  const std::vector<tickets::WheelRecord> records = Records(100);
  const auto pages = LayOutSavedWheels(records, SavedWheelsChoice::kLastFullPage, 60, 4);
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0][0], " REC#     SAVED  WIN  SYS WS  P   BETS  REFERENCE");
  EXPECT_EQ(pages[0][1], "");
  EXPECT_EQ(pages[0][2], "  56     5/01/03 3/6  633 20       100  R56");
  EXPECT_EQ(pages[0][3], "  57  X  5/01/03 3/6  633 20       100  R57");
  EXPECT_EQ(pages[0].back(), " 100     5/01/03 3/6  633 20       100  R100");
  // 45 records and 8 empty lines under the 2 heading lines: 53 + 4 heading lines fit in 60.
  EXPECT_EQ(pages[0].size(), 55u);
  EXPECT_EQ(pages[0][7], "");
  EXPECT_EQ(Numbers(pages[0])[6], 61);
}

TEST(SavedWheelsList, PagesBreakWhenTheLinesReachThePageLength) {
  const std::vector<tickets::WheelRecord> records = Records(100);
  const auto pages = LayOutSavedWheels(records, SavedWheelsChoice::kAll, 60, 4);
  ASSERT_EQ(pages.size(), 3u);
  // The first page ends with the empty line after its ninth group; the next group opens page 2.
  EXPECT_EQ(Numbers(pages[0]).front(), 1);
  EXPECT_EQ(pages[0].back(), "");
  EXPECT_EQ(Numbers(pages[0])[Numbers(pages[0]).size() - 2], 45);
  EXPECT_EQ(Numbers(pages[1]).front(), 46);
  EXPECT_EQ(Numbers(pages[2]).front(), 91);
  // A top margin of 3 leaves room for fewer.
  EXPECT_EQ(Numbers(LayOutSavedWheels(records, SavedWheelsChoice::kAll, 60, 7)[1]).front(), 44);
}

TEST(SavedWheelsList, OnlyMarkedOrOnlyUnmarkedRecordsInGroupsOfFive) {
  const std::vector<tickets::WheelRecord> records = Records(20);
  const auto marked = LayOutSavedWheels(records, SavedWheelsChoice::kOnlyMarked, 60, 4);
  ASSERT_EQ(marked.size(), 1u);
  EXPECT_EQ(Numbers(marked[0]), (std::vector<int>{3, 6, 9, 12, 15, 0, 18}));
  const auto unmarked = LayOutSavedWheels(records, SavedWheelsChoice::kOnlyUnmarked, 60, 4);
  EXPECT_EQ(Numbers(unmarked[0]).size(), 14u + 2);
  EXPECT_EQ(Numbers(unmarked[0])[5], 0);
  EXPECT_TRUE(LayOutSavedWheels({}, SavedWheelsChoice::kAll, 60, 4).empty());
}

}  // namespace
}  // namespace wincheck
