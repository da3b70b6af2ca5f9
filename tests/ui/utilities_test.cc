// Number, date and text utilities and the record sort, on the values the program uses.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "platform/clock.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "ui/record_sort.h"

namespace {

// In every case with a nonzero low byte in flags, the text is that many characters long, padded on
// the left with spaces. The exception is 1234 with 4, whose five characters show that the number
// is not cut to fit.
TEST(FormatNumber, WidthsSeparatorsAndFlags) {
  struct Case {
    int32_t value;
    uint16_t flags;
    const char* text;
  } cases[] = {
      {1234567, 0, "1,234,567"},
      {1234, 6, " 1,234"},
      {1234, 5, "1,234"},
      {1234, 4, "1,234"},  // the text grows when the field has no room
      {-1234, 0, "-1,234"},
      {-1234567, 10, "-1,234,567"},
      {0, 0x203, "  -"},
      {42, 0x804, "0042"},
      {12345, 0x406, " 12345"},
      {999, 3, "999"},
      {0, 0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::FormatNumber(c.value, c.flags), c.text) << c.value;
}

// A comma can take the place of a leading space, so the length stays the same. For example, "
// 1234.56" (9 characters) becomes " 1,234.56" (9), and " -1000" (6) becomes "-1,000" (6).
TEST(InsertThousands, KeepsDecimalsAndBlankTexts) {
  struct Case {
    std::string in, out;
  } cases[] = {{"   ", "   "}, {"  1234.56", " 1,234.56"}, {"123", "123"}, {" -1000", "-1,000"}};
  for (const auto& c : cases) {
    std::string text = c.in;
    text::InsertThousands(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

// The list puts each number in two digits, joins them with '-' and ends with a space.
TEST(NumberTexts, ListsAndTwoDigits) {
  const uint8_t numbers[] = {5, 12, 19};
  EXPECT_EQ(text::FormatNumberList(numbers), "05-12-19 ");
  EXPECT_EQ(text::TwoDigits(7), "07");
  EXPECT_EQ(text::TwoDigits(49), "49");
  EXPECT_EQ(text::UpperCase("lucky 7s"), "LUCKY 7S");
}

// The month is padded with a space, the day is given in two digits and the year by its last two
// digits. For example, 2003-05-01 gives " 5/01/03".
TEST(Dates, PackedDatesAsText) {
  struct Case {
    text::PackedDate date;
    const char* text;
  } cases[] = {
      {text::PackDate(2003, 5, 1), " 5/01/03"},
      {text::PackDate(1999, 12, 31), "12/31/99"},
      {text::PackDate(2050, 1, 2), " 1/02/50"},
      {0, " 0/00/00"},
  };
  for (const auto& c : cases) EXPECT_EQ(text::FormatDate(c.date), c.text) << c.date;
}

// The input is hundredths of a second since midnight. For example, 5,442,000 is 54,420 s, or
// 15:07, which gives 3:07 p.m. A negative value counts back from midnight: -6,000 is 60 s before
// it, which gives 11:59 p.m.
TEST(Dates, TimesOfDayAsText) {
  struct Case {
    int32_t hundredths;
    const char* text;
  } cases[] = {
      {0, "12:00 a.m."},        {4'500'000, "12:30 p.m."}, {5'442'000, "3:07 p.m."},
      {3'000'000, "8:20 a.m."}, {-6'000, "11:59 p.m."},
  };
  for (const auto& c : cases) EXPECT_EQ(text::FormatTime(c.hundredths), c.text) << c.hundredths;
}

TEST(Dates, TodayAndTimeOfDayComeFromTheClock) {
  platform::SetFixedDate(platform::CalendarDate{2003, 6, 12});
  platform::SetFixedTime(platform::ClockTime{15, 7, 30, 25});
  text::TakeToday();
  EXPECT_EQ(text::Today(), text::PackDate(2003, 6, 12));
  // The value is (15 * 3600 + 7 * 60 + 30) * 100 + 25 = 5,445,025 hundredths.
  EXPECT_EQ(text::TimeOfDay(), 5'445'025);
  platform::ResetClock();
  text::ResetToday();
}

TEST(Compare, BytesAndStrings) {
  const uint8_t a[] = {1, 2, 200};
  const uint8_t b[] = {1, 2, 100};
  // Only the sign of the first differing byte counts. With a length of 2, the bytes 200 and 100
  // are never reached, so the result is 0.
  EXPECT_EQ(text::CompareBytes(a, b, 3), 1);
  EXPECT_EQ(text::CompareBytes(b, a, 3), -1);
  EXPECT_EQ(text::CompareBytes(a, b, 2), 0);
  // A string that is a prefix of another sorts first.
  EXPECT_EQ(text::CompareStrings("AB", "ABC"), -1);
  EXPECT_EQ(text::CompareStrings("ABD", "ABC"), 1);
  EXPECT_EQ(text::CompareStrings("AB", "AB"), 0);
  EXPECT_EQ(text::CompareStrings("\xC8", "A"), 1);  // unsigned bytes
}

// Sorts records given as byte rows and returns them in their new order.
std::vector<std::vector<uint8_t>> Sorted(const std::vector<std::vector<uint8_t>>& rows,
                                         int key_offset, uint16_t spec) {
  // Every row is taken to have the length of the first one.
  int size = static_cast<int>(rows.front().size());
  std::vector<uint8_t> bytes;
  for (const auto& row : rows) bytes.insert(bytes.end(), row.begin(), row.end());
  // The rows are sorted in place as one flat buffer, then cut back into rows of the same size.
  ui::SortRecords(bytes, static_cast<int>(rows.size()), size, key_offset, spec);
  std::vector<std::vector<uint8_t>> result;
  for (size_t i = 0; i < rows.size(); ++i) {
    result.emplace_back(bytes.begin() + i * size, bytes.begin() + (i + 1) * size);
  }
  return result;
}

TEST(SortRecords, TheSortsOfTheProgram) {
  struct Case {
    const char* name;
    std::vector<std::vector<uint8_t>> rows, sorted;
    int key_offset;
    uint16_t spec;
  } cases[] = {
      {"tickets, whole ticket ascending",
       {{23, 31, 40}, {5, 12, 19}, {5, 12, 41}, {5, 9, 99}},
       {{5, 9, 99}, {5, 12, 19}, {5, 12, 41}, {23, 31, 40}},
       0,
       3},
      {"a wheel's numbers", {{40}, {5}, {49}, {12}, {5}}, {{5}, {5}, {12}, {40}, {49}}, 0, 1},
      // Pair counts: key bytes (complemented positions) then the frequency, one number stored
      // least significant byte first, descending.
      {"pair counts 905h",
       {{0, 8, 9, 1, 0}, {0, 7, 9, 2, 0}, {0, 7, 8, 2, 0}, {0, 1, 2, 0, 1}},
       {{0, 1, 2, 0, 1}, {0, 7, 9, 2, 0}, {0, 7, 8, 2, 0}, {0, 8, 9, 1, 0}},
       0,
       0x905},
      // Library table: wheel count (16 bits) and sort byte as one 24-bit number, descending.
      {"library table 903h",
       {{0x2C, 0x01, 14, 'B'}, {0xF4, 0x01, 14, 'A'}, {0x90, 0x01, 15, 'C'}},
       {{0x90, 0x01, 15, 'C'}, {0xF4, 0x01, 14, 'A'}, {0x2C, 0x01, 14, 'B'}},
       0,
       0x903},
      {"history names 400h",
       {{4, 'T', 'X', '0', '6'},
        {4, 'N', 'Y', '0', '6'},
        {2, 'N', 'Y', 0, 0},
        {4, 'C', 'A', '0', '5'}},
       {{4, 'C', 'A', '0', '5'},
        {2, 'N', 'Y', 0, 0},
        {4, 'N', 'Y', '0', '6'},
        {4, 'T', 'X', '0', '6'}},
       0,
       0x400},
      {"names ignoring case 600h",
       {{2, 'b', 'x'}, {2, 'A', 'z'}, {2, 'a', 'y'}},
       {{2, 'a', 'y'}, {2, 'A', 'z'}, {2, 'b', 'x'}},
       0,
       0x600},
      {"a length byte that lies is cut to the record",
       {{200, 'B'}, {200, 'A'}},
       {{200, 'A'}, {200, 'B'}},
       0,
       0x400},
      {"key at an offset", {{9, 3}, {8, 1}, {7, 2}}, {{8, 1}, {7, 2}, {9, 3}}, 1, 1},
  };
  // In the 903h case, each record's first three bytes are read low byte first. So 0x90 0x01 15 is
  // 15 << 16 | 0x190, which is the largest, and 0xF4 0x01 14 beats 0x2C 0x01 14 because 0x1F4 >
  // 0x12C.
  for (const auto& c : cases) EXPECT_EQ(Sorted(c.rows, c.key_offset, c.spec), c.sorted) << c.name;
}

TEST(SortRecords, ManyRecordsComeOutInOrder) {
  std::vector<uint8_t> bytes;
  platform::SetFixedRandomSeed(7);
  platform::SeedRandomFromClock();
  for (int i = 0; i < 2000; ++i) {
    bytes.push_back(static_cast<uint8_t>(platform::RandomBelow(256)));
    bytes.push_back(static_cast<uint8_t>(platform::RandomBelow(4)));
  }
  // 2000 records of 2 bytes each fill exactly 4000 bytes.
  ui::SortRecords(bytes, 2000, 2, 0, 0x102);  // 16-bit numbers, ascending
  for (int i = 1; i < 2000; ++i) {
    // The low byte comes first. The high byte is below 4, so each value is below 1024. For
    // example, 0x10 0x02 is 0x210 = 528.
    int previous = bytes[2 * i - 2] | bytes[2 * i - 1] << 8;
    int current = bytes[2 * i] | bytes[2 * i + 1] << 8;
    ASSERT_LE(previous, current) << i;
  }
  platform::ResetClock();
}

TEST(SortRecords, RefusesRecordsThatDoNotFit) {
  std::vector<uint8_t> bytes(10);
  // Six 2-byte records need 12 bytes but only 10 are given. In the second call, 5 * 2 does fit the
  // 10 bytes, but the key starts at byte 1 of each record.
  EXPECT_THROW(ui::SortRecords(bytes, 6, 2, 0, 1), std::invalid_argument);
  EXPECT_THROW(ui::SortRecords(bytes, 5, 2, 1, 2), std::invalid_argument);
  // A single record is accepted even though 50 bytes exceed the 10 given.
  EXPECT_NO_THROW(ui::SortRecords(bytes, 1, 50, 0, 1));  // one record: nothing to do
}

}  // namespace
