/*
 * Checks that MissedRange tells apart a word below the range, one above it, and one that is no
 * whole number. "0003" against 4..7 counts as below. "-0" is below when low is 1 but is no whole
 * number when low is 0. Any word past UINT64_MAX is above.
 */
#include "text/whole_number.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using text::RangeMiss;

TEST(MissedRange, TellsANumberOutOfRangeFromAWordThatIsNoNumber) {
  struct Case {
    const char* text;
    uint64_t low;
    uint64_t high;
    RangeMiss miss;
  } cases[] = {
      {"-5", 1, 86400, RangeMiss::kBelow},
      {"-99999999999999999999999", 0, 9, RangeMiss::kBelow},
      {"0", 1, 256, RangeMiss::kBelow},
      {"-0", 1, 256, RangeMiss::kBelow},
      {"0003", 4, 7, RangeMiss::kBelow},
      {"257", 1, 256, RangeMiss::kAbove},
      {"18446744073709551616", 0, UINT64_MAX, RangeMiss::kAbove},
      {"99999999999999999999999", 0, UINT64_MAX, RangeMiss::kAbove},
      {"-0", 0, 9, RangeMiss::kNotAWholeNumber},
      {"six", 0, 255, RangeMiss::kNotAWholeNumber},
      {"1.5", 0, 9, RangeMiss::kNotAWholeNumber},
      {"+5", 0, 9, RangeMiss::kNotAWholeNumber},
      {"-", 0, 9, RangeMiss::kNotAWholeNumber},
      {"--", 0, 9, RangeMiss::kNotAWholeNumber},
      {"", 0, 9, RangeMiss::kNotAWholeNumber},
      {"5x", 0, 9, RangeMiss::kNotAWholeNumber},
  };
  // The word is quoted in the failure message so that the empty word and "-" can be told apart.
  for (const Case& c : cases) {
    EXPECT_EQ(text::MissedRange(c.text, c.low, c.high), c.miss) << "'" << c.text << "'";
  }
}

}  // namespace
