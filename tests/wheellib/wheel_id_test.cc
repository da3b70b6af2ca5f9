/*
 * Checks the packed wheel identifier: building one from its fields and reading each field back,
 * the offset that turns a stored wheel into its power variant, the short text form, and the
 * conversion of version-3 identifiers. Each test works on plain integer identifiers, with no
 * library or file involved.
 */
#include "wheellib/wheel_id.h"

#include <gtest/gtest.h>

using wheellib::ConvertVersion3Id;
using wheellib::FormatWheelId;
using wheellib::GamesOf;
using wheellib::GroupKeyOf;
using wheellib::kPowerVariantOffset;
using wheellib::MakeWheelId;
using wheellib::NumbersUsedOf;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::RightSizeOf;
using wheellib::WheelId;
using wheellib::WinSizeOf;
using wheellib::WinTypeOf;

namespace {

TEST(WheelId, FieldsComeBackFromThePackedForm) {
  // Pick 6, win 3 with 4 right, 12 numbers, 20 games: 0x14 | 9 << 14 | 1 << 21 | 4 << 24 | 3 << 29.
  const WheelId id = 0x64224014;
  // MakeWheelId takes pick size, power numbers, numbers used, games, win and right in that order,
  // which is the order the field checks below read them back in.
  EXPECT_EQ(MakeWheelId(6, 0, 12, 20, 3, 4), id);
  EXPECT_EQ(PickSizeOf(id), 6);
  EXPECT_EQ(PowerNumbersOf(id), 0);
  EXPECT_EQ(NumbersUsedOf(id), 12);
  EXPECT_EQ(GamesOf(id), 20);
  EXPECT_EQ(WinSizeOf(id), 3);
  EXPECT_EQ(RightSizeOf(id), 4);
  // The group key puts the pick size in the high nibble and the power numbers in the low one. The
  // win type does the same with win and right, so 3 with 4 right reads 0x34.
  EXPECT_EQ(GroupKeyOf(id), 0x60);
  EXPECT_EQ(WinTypeOf(id), 0x34);
}

TEST(WheelId, PowerVariantOffsetRaisesPickPowerNumbersWinAndRight) {
  const WheelId stored = MakeWheelId(6, 1, 12, 20, 3, 4);
  // Adding the offset raises pick, power numbers, numbers used, win and right by one each and
  // leaves the games alone, so pick 6 with one power number becomes pick 7 with two.
  const WheelId variant = stored + kPowerVariantOffset;
  EXPECT_EQ(PickSizeOf(variant), 7);
  EXPECT_EQ(PowerNumbersOf(variant), 2);
  EXPECT_EQ(NumbersUsedOf(variant), 13);
  EXPECT_EQ(WinSizeOf(variant), 4);
  EXPECT_EQ(RightSizeOf(variant), 5);
  EXPECT_EQ(GamesOf(variant), 20);
}

TEST(WheelId, TextForm) {
  struct Case {
    WheelId id;
    const char* text;
  } cases[] = {
      {MakeWheelId(6, 0, 12, 20, 3, 4), "63112"},  {MakeWheelId(6, 1, 12, 20, 3, 4), "63112-1"},
      {MakeWheelId(10, 0, 20, 1, 6, 6), "106020"}, {MakeWheelId(5, 0, 7, 21, 5, 5), "55007"},
      {MakeWheelId(4, 0, 100, 3, 2, 2), "420100"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatWheelId(c.id), c.text);
}

TEST(WheelId, Version3ConversionMovesNumbersUsedDownOneBit) {
  // Version 3 keeps N - 3 in bits 15-20; bits 13 and 14 are dropped.
  EXPECT_EQ(ConvertVersion3Id(0x64248014), 0x64224014u);
  EXPECT_EQ(ConvertVersion3Id(0x6424E014), 0x64224014u);
  // Bits 0-12 and 21-31 pass through untouched.
  EXPECT_EQ(ConvertVersion3Id(0xFFE01FFF), 0xFFE01FFFu);
  // All six version-3 bits land in bits 14-19 and bit 20 stays clear, so a converted identifier
  // names at most 63 + 3 = 66 numbers.
  EXPECT_EQ(ConvertVersion3Id(0x001F8000), 0x000FC000u);
}

}  // namespace
