/*
 * Tests the mapping of a version-4 wheel identifier to version 3 and the copy of a whole library
 * in version 3. In both cases the library upgrade must restore the original exactly. Copies that
 * cannot be made are refused with an error and no bytes.
 */
#include "wheels/make/version3_copy.h"

#include <gtest/gtest.h>

#include "platform/files.h"
#include "support/library_fixture.h"
#include "wheellib/library_format.h"

using wheellib::ConvertVersion3Id;
using wheellib::UpgradeLibraryInPlace;
using wheellib::UpgradeResult;
using wheellib::WheelId;

namespace {

using testing_support::Id;
using wheels::MakeVersion3Copy;
using wheels::Version3IdOf;

// In these cases the numbers field holds numbers used less 3, for example 9 for 12 numbers.
// 0x64224007 carries 9 << 14 = 0x24000, and version 3 holds 9 << 15 = 0x48000, giving 0x64248007.
// Adding v << 14 again equals moving v up one bit, as the third case does with 6 for 9 numbers.
TEST(Version3IdOf, MovesNumbersUsedUpOneBitAndIsUndoneByTheUpgrade) {
  struct Case {
    WheelId id;
    std::optional<WheelId> version3;
  } cases[] = {
      // pick 6, win 3 with 4 right, 12 numbers (9 at bit 14; at bit 15 in version 3), 7 games
      {0x64224007, 0x64248007},
      // 66 numbers, the most: 63 fills bits 14-19, and bits 15-20 in version 3
      {Id(6, 0, 66, 1, 3, 3), 0x641F8001},
      {Id(4, 3, 9, 8191, 4, 4), Id(4, 3, 9, 8191, 4, 4) + (6u << 14)},
      {Id(6, 0, 67, 1, 3, 3), std::nullopt},     // bit 20: the upgrade would clear it
      {Id(6, 0, 12, 8192, 3, 3), std::nullopt},  // bit 13: likewise
  };
  // Each identifier that converts must come back unchanged through ConvertVersion3Id.
  for (const auto& c : cases) {
    EXPECT_EQ(Version3IdOf(c.id), c.version3) << std::hex << c.id;
    if (c.version3) {
      EXPECT_EQ(ConvertVersion3Id(*c.version3), c.id) << std::hex << c.id;
    }
  }
}

testing_support::FixtureLibrary TwoWheels() {
  // The good input: a small fixture library with two stored wheels.
  return testing_support::LibraryOf({
      testing_support::StoredWheel(Id(6, 0, 10, 3, 3, 6), 1,
                                   {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 7, 8, 10}}),
      testing_support::StoredWheel(Id(6, 1, 7, 1, 6, 6), 0),
  });
}

TEST(MakeVersion3Copy, TheUpgradeGivesTheLibraryBackByteForByte) {
  testing_support::TempDir dir;
  const std::vector<uint8_t> library = testing_support::BuildLibraryBytes(TwoWheels());
  // The copy keeps the size but differs, and bytes 8 and 9 read 0 and 3. Upgrading it in place
  // must give back the original bytes exactly.
  const auto copy = MakeVersion3Copy(library);
  ASSERT_EQ(copy.error, "");
  ASSERT_EQ(copy.bytes.size(), library.size());
  EXPECT_EQ(copy.bytes[8], 0);
  EXPECT_EQ(copy.bytes[9], 3);
  EXPECT_NE(copy.bytes, library);
  dir.Write("V3.WLB", copy.bytes);
  ASSERT_EQ(UpgradeLibraryInPlace(dir / "V3.WLB"), UpgradeResult::kUpgraded);
  EXPECT_EQ(platform::ReadWholeFile(dir / "V3.WLB"), library);
}

// Each case must yield its error and an empty copy. The cases are a file cut to 90 bytes, a
// library already in version 3, a file one byte short, a directory that names three wheels while
// two are stored, and 8192 games, which have no version-3 identifier.
TEST(MakeVersion3Copy, RefusesWhatItCannotCopy) {
  const std::vector<uint8_t> good = testing_support::BuildLibraryBytes(TwoWheels());
  auto version3 = TwoWheels();
  version3.version = 3;
  auto many_games = testing_support::LibraryOf({testing_support::Bare(Id(6, 0, 12, 8192, 3, 3))});
  std::vector<uint8_t> long_directory = good;
  long_directory[0] = 3;  // three wheels named, two stored
  struct Case {
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {std::vector<uint8_t>(good.begin(), good.begin() + 90), "shorter than a library header"},
      {testing_support::BuildLibraryBytes(version3), "not a version-4 library"},
      {std::vector<uint8_t>(good.begin(), good.end() - 1), "the directory does not end the file"},
      {long_directory, "the directory entries do not fill the directory"},
      {testing_support::BuildLibraryBytes(many_games), "wheel 1 has no version-3 identifier"},
  };
  for (const auto& c : cases) {
    const auto copy = MakeVersion3Copy(c.bytes);
    EXPECT_EQ(copy.error, c.error);
    EXPECT_TRUE(copy.bytes.empty()) << c.error;
  }
}

}  // namespace
