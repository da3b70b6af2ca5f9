/*
 * Tests how ChooseImportGuarantee picks the guarantee to state for a wheel read from plain text.
 * It takes the guarantee asked for when the measured coverage shows it holds, and otherwise the
 * strongest one that holds. When it can choose none, it returns exactly one told line, flagged as
 * a fault only where the guarantee asked for could hold in no wheel.
 */
#include "wheels/make/import_guarantee.h"

#include <gtest/gtest.h>

#include "wheels/make/plain_wheel.h"

namespace {

using wheels::Guarantee;

// Reads the text as a wheel over numbers_used numbers and reports a failed read as a test failure.
wheels::Wheel Plain(std::string_view text, int numbers_used) {
  const wheels::PlainWheelRead read = wheels::ReadPlainWheel(text, {numbers_used, 0});
  EXPECT_TRUE(read.wheel) << read.error;
  return *read.wheel;
}

TEST(ChooseImportGuarantee, TakesTheOneAskedForWhenItHoldsElseTheStrongest) {
  // The Fano plane: every pair of 1..7 in exactly one game, so any 2 right (and any 3) win 2.
  const wheels::Wheel fano = Plain("1 2 3\n1 4 5\n1 6 7\n2 4 6\n2 5 7\n3 4 7\n3 5 6\n", 7);
  // Numbers 8, 9 and 10 lie in neither game, so a draw of only those wins nothing, and no
  // guarantee holds.
  const wheels::Wheel weak = Plain("1 2 3 4 5\n1 2 3 6 7\n", 10);
  struct Case {
    const char* name;
    wheels::Wheel wheel;
    std::optional<Guarantee> asked;
    std::optional<Guarantee> chosen;
    bool fault;
    std::string told;
  } cases[] = {
      {"the strongest", fano, std::nullopt, Guarantee{2, 2}, false, ""},
      {"asked, holds", fano, Guarantee{2, 3}, Guarantee{2, 3}, false, ""},
      {"asked, fails", fano, Guarantee{3, 3}, std::nullopt, false,
       "Win 3 with 3 Right: misses 28 of 35 draws with 3 right"},
      {"asked, no wheel has it", fano, Guarantee{3, 2}, std::nullopt, true, ""},
      {"none holds", weak, std::nullopt, std::nullopt, false,
       "The wheel holds no guarantee: nothing written."},
  };
  // The Fano plane's seven games are 7 of the C(7,3) = 35 draws of 3, so win 3 with 3 right misses
  // 28. Win 3 with 2 right cannot hold in any wheel, and that case alone is a fault.
  for (const auto& c : cases) {
    const wheels::ImportGuarantee result =
        wheels::ChooseImportGuarantee(c.wheel, wheels::MeasureCoverage(c.wheel), c.asked);
    ASSERT_EQ(result.chosen.has_value(), c.chosen.has_value()) << c.name;
    if (c.chosen) {
      EXPECT_EQ(result.chosen->win, c.chosen->win) << c.name;
      EXPECT_EQ(result.chosen->right, c.chosen->right) << c.name;
      EXPECT_TRUE(result.told.empty()) << c.name;
      continue;
    }
    ASSERT_EQ(result.told.size(), 1u) << c.name;
    EXPECT_EQ(result.told[0].fault, c.fault) << c.name;
    // rfind(prefix, 0) only searches at position 0, so it returns 0 exactly when the text begins
    // with the expected words.
    EXPECT_EQ(result.told[0].text.rfind(c.told, 0), 0u) << c.name << ": " << result.told[0].text;
  }
}

}  // namespace
