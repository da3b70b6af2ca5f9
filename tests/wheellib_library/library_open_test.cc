/*
 * Tests the wheel library reader on libraries written by the shared fixture: the header check with
 * its error codes and base name, the in-place upgrade of a version-3 library, and the index that
 * opening builds. That index holds groups by pick size and power numbers, their win types,
 * per-pick statistics, power-variant groups and the wheel buffer size. Each test writes bytes into
 * the fixture directory, works through the global Library() state and reads its results back from
 * there; a failed open must leave that state empty. The last test pins the text of each error
 * code.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/library_fixture.h"

using wheellib::BuildGroupMatrix;
using wheellib::CheckLibraryHeader;
using wheellib::FindWheel;
using wheellib::GetLong;
using wheellib::GetWord;
using wheellib::GroupMatrix;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::LibraryErrorText;
using wheellib::LibraryIndex;
using wheellib::LibraryState;
using wheellib::OpenLibrary;
using wheellib::PickStatistics;
using wheellib::PutLong;
using wheellib::PutWord;
using wheellib::SelectWheel;
using wheellib::SelectWheelAt;
using wheellib::WheelGroup;
using wheellib::WheelId;
using wheellib::WheelIdAt;
using wheellib::WinTypeOf;

namespace testing_support {
namespace {

// Two wheels for the header and directory tests: a pick-6 full wheel over 8 numbers, and a
// 3-with-4 wheel over 10 numbers with its two games listed.
FixtureLibrary TwoWheels() {
  return LibraryOf(
      {StoredWheel(Id(6, 0, 8, 28, 6, 6), 0),
       StoredWheel(Id(6, 0, 10, 2, 3, 4), 1, {{1, 2, 3, 4, 5, 6}, {3, 5, 6, 7, 8, 10}})});
}

TEST_F(LibraryTest, CheckLibraryHeaderRefusesWhatIsNotAVersion4Library) {
  struct Case {
    const char* what;
    std::function<Bytes()> bytes;  // nullptr: no file at all
    int error;
  } cases[] = {
      {"missing file", nullptr, 1},
      {"short header", [] { return Bytes(90, 0); }, 2},
      {"file longer than the directory's end",
       [] {
         // Error 2 covers a file whose size does not end where the directory ends, as well as 90
         // zero bytes, which fall short of a header.
         Bytes b = BuildLibraryBytes(TwoWheels());
         b.push_back(0);
         return b;
       },
       2},
      {"directory offset past the end",
       [] {
         Bytes b = BuildLibraryBytes(TwoWheels());
         // Bytes 2-5 hold the directory offset; this one points past the end of the file.
         PutLong(&b[2], 0xFFFFFFF0);
         return b;
       },
       2},
      {"version 2",
       [] {
         FixtureLibrary lib = TwoWheels();
         // A version field of 0 and one of 5 are both refused with error 3.
         lib.version = 0;
         return BuildLibraryBytes(lib);
       },
       3},
      {"version 5",
       [] {
         FixtureLibrary lib = TwoWheels();
         lib.version = 5;
         return BuildLibraryBytes(lib);
       },
       3},
  };
  for (const auto& c : cases) {
    // Each case starts with no LIB.WLB on disk, so the missing-file case really finds none.
    std::filesystem::remove(dir_ / "LIB.WLB");
    if (c.bytes) dir_.Write("LIB.WLB", c.bytes());
    EXPECT_FALSE(CheckLibraryHeader("LIB")) << c.what;
    EXPECT_EQ(Library().error, c.error) << c.what;
    // The base name is recorded even when the header is refused.
    EXPECT_EQ(Library().base_name, "LIB") << c.what;
  }
}

TEST_F(LibraryTest, CheckLibraryHeaderTakesBaseNameTitlePickSizeAndCount) {
  FixtureLibrary lib = TwoWheels();
  lib.title = "Pick 6 Wheels";
  lib.title_key = 0x9ABCDEF1;
  lib.pick_size = 7;
  struct Case {
    const char* file_on_disk;
    const char* name_given;
    const char* base_name;
  } cases[] = {
      {"pick6.wlb", "PICK6.WLB", "PICK6"},
      {"LONGNAME.WLB", "longname99.xyz", "longname"},
      {"A.WLB", "A", "A"},
  };
  // The base name is the given name up to its dot, cut to eight characters, so longname99.xyz
  // gives longname. The title, pick size and wheel count come from the header alone, and the
  // library is not left open.
  for (const auto& c : cases) {
    Write(c.file_on_disk, lib);
    ASSERT_TRUE(CheckLibraryHeader(c.name_given)) << c.name_given;
    EXPECT_EQ(Library().base_name, c.base_name);
    EXPECT_EQ(Library().title, "Pick 6 Wheels");
    EXPECT_EQ(Library().pick_size, 7);
    EXPECT_EQ(Library().wheel_count, 2);
    EXPECT_FALSE(Library().open);
  }
}

// The version-3 layout of a version-4 identifier (games below 8,192, numbers used below 67),
// with bit 14 set: the conversion drops it.
WheelId Version3IdOf(WheelId id) {
  // For Id(6, 0, 10, 2, 3, 4), the field 7 moves from bit 14 up to bit 15 and bit 14 is set;
  // ConvertVersion3Id then drops bit 14 and moves the field back down.
  const uint32_t numbers = (id >> 14) & 0x3F;
  return (id & 0xFFE01FFF) | (numbers << 15) | (1u << 14);
}

TEST_F(LibraryTest, Version3LibraryIsUpgradedInPlaceByTheHeaderCheck) {
  FixtureLibrary v4 = TwoWheels();
  FixtureLibrary v3 = v4;
  v3.version = 3;
  v3.version_low = 7;
  for (auto& wheel : v3.wheels) wheel.id = Version3IdOf(wheel.id);
  const Bytes old_bytes = BuildLibraryBytes(v3);
  dir_.Write("OLD.WLB", old_bytes);

  ASSERT_TRUE(CheckLibraryHeader("old"));
  // The upgrade rewrites the file where it is: it keeps the same size, and every byte, identifiers
  // and version included, comes out equal to the version-4 build of the same wheels.
  const Bytes upgraded = dir_.Read("OLD.WLB");
  const Bytes expected = BuildLibraryBytes(v4);
  ASSERT_EQ(upgraded.size(), old_bytes.size());
  EXPECT_EQ(upgraded, expected);
  EXPECT_EQ(upgraded[8], 0x00);
  EXPECT_EQ(upgraded[9], 0x04);

  // The upgraded file then opens normally and yields the version-4 identifiers.
  ASSERT_TRUE(OpenLibrary("OLD"));
  EXPECT_EQ(WheelIdAt(1), v4.wheels[0].id);
  EXPECT_EQ(WheelIdAt(2), v4.wheels[1].id);
}

TEST_F(LibraryTest, OpenBuildsGroupsWinTypesStatisticsAndBufferSize) {
  const WheelId pick5_full = Id(5, 0, 7, 21, 5, 5);
  const WheelId pick5_34 = Id(5, 0, 10, 5, 3, 4);
  const WheelId pick6_full = Id(6, 0, 8, 28, 6, 6);
  const WheelId pick6_45 = Id(6, 0, 10, 6, 4, 5);
  const WheelId pick6_34a = Id(6, 0, 12, 9, 3, 4);
  const WheelId pick6_34b = Id(6, 0, 14, 20, 3, 4);
  const WheelId pick7_full = Id(7, 0, 8, 8, 7, 7);
  // The second argument to LibraryOf is the library's pick size. At 5, no pick-7 power variant is
  // made, so all three groups are real.
  Open(LibraryOf({Bare(pick5_full), Bare(pick5_34), Bare(pick6_full), Bare(pick6_45),
                  Bare(pick6_34a), Bare(pick6_34b), Bare(pick7_full)},
                 5));

  const LibraryState& lib = Library();
  EXPECT_TRUE(lib.open);
  EXPECT_EQ(lib.wheel_count, 7);
  const LibraryIndex& index = lib.index;
  ASSERT_EQ(index.group_count, 3);
  EXPECT_EQ(index.real_group_count, 3);

  struct GroupCase {
    uint8_t key;
    int first, last, min_numbers, max_numbers;
    std::vector<uint8_t> win_types;
  } groups[] = {
      {0x50, 1, 2, 7, 10, {0x55, 0x34}},
      {0x60, 3, 6, 8, 14, {0x66, 0x45, 0x34}},
      {0x70, 7, 7, 8, 8, {0x77}},
  };
  // First and last are 1-based directory positions, and the number range spans the group's wheels.
  // Each win type is listed once, so the two pick-6 3-with-4 wheels give a single 0x34.
  for (int g = 0; g < 3; ++g) {
    const WheelGroup& got = index.groups[g];
    const GroupCase& want = groups[g];
    EXPECT_EQ(got.key, want.key) << "group " << g + 1;
    EXPECT_EQ(got.first, want.first) << "group " << g + 1;
    EXPECT_EQ(got.last, want.last) << "group " << g + 1;
    EXPECT_EQ(got.min_numbers, want.min_numbers) << "group " << g + 1;
    EXPECT_EQ(got.max_numbers, want.max_numbers) << "group " << g + 1;
    EXPECT_EQ(
        std::vector<uint8_t>(got.win_types.begin(), got.win_types.begin() + got.win_type_count),
        want.win_types)
        << "group " << g + 1;
  }

  // One group each for pick sizes 5, 6 and 7, counted in an array indexed by pick size 0-10.
  const std::array<int, 11> per_pick{0, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0};
  EXPECT_EQ(index.groups_per_pick_size, per_pick);
  EXPECT_EQ(index.pick_sizes_present, 3);

  struct StatsCase {
    int pick, fewest_games, most_games, fewest_numbers, most_numbers;
  } stats[] = {
      {4, 65535, 0, 255, 0}, {5, 5, 21, 7, 10},      {6, 6, 28, 8, 14},
      {7, 8, 8, 8, 8},       {10, 65535, 0, 255, 0},
  };
  // A pick size with no wheels keeps 65535 and 255 as its fewest games and numbers, and 0 as its
  // most: the starting extremes, untouched.
  for (const auto& s : stats) {
    const PickStatistics& got = index.pick_statistics[s.pick];
    EXPECT_EQ(got.fewest_games, s.fewest_games) << "pick " << s.pick;
    EXPECT_EQ(got.most_games, s.most_games) << "pick " << s.pick;
    EXPECT_EQ(got.fewest_numbers, s.fewest_numbers) << "pick " << s.pick;
    EXPECT_EQ(got.most_numbers, s.most_numbers) << "pick " << s.pick;
  }
  // A pick-6 wheel keeps room for its 7-position variant: 28 x 7.
  EXPECT_EQ(lib.wheel_buffer.size(), 196u);
}

// Pick-6 groups with 0..3 power numbers and `pick7_groups` pick-7 groups.
FixtureLibrary PowerLibrary(int pick7_groups, uint8_t pick_size) {
  // Pick-6 groups 0x60-0x63; group 0x60 holds three wheels over 10 to 16 numbers with 5 to 30
  // games. Pick-7 group p has p power numbers.
  std::vector<FixtureWheel> wheels = {Bare(Id(6, 0, 10, 5, 3, 4)),  Bare(Id(6, 0, 12, 9, 3, 4)),
                                      Bare(Id(6, 0, 16, 30, 4, 5)), Bare(Id(6, 1, 11, 7, 3, 4)),
                                      Bare(Id(6, 2, 12, 8, 3, 4)),  Bare(Id(6, 3, 13, 9, 3, 4))};
  for (int p = 0; p < pick7_groups; ++p) wheels.push_back(Bare(Id(7, p, 9, 36, 7, 7)));
  return LibraryOf(wheels, pick_size);
}

TEST_F(LibraryTest, PowerVariantGroupsOnlyWithExactlyOnePick7Group) {
  struct Case {
    int pick7_groups;
    uint8_t pick_size;
    std::vector<uint8_t> keys;
  } cases[] = {
      {0, 6, {0x60, 0x61, 0x62, 0x63}},
      {1, 6, {0x60, 0x61, 0x62, 0x63, 0x70, 0x71, 0x72, 0x73}},
      {2, 6, {0x60, 0x61, 0x62, 0x63, 0x70, 0x71}},
      {1, 5, {0x60, 0x61, 0x62, 0x63, 0x70}},
  };
  // Variant groups 0x71-0x73 are made, one for each pick-6 group of 0-2 power numbers, only when
  // the pick size is 6 and there is exactly one pick-7 group. The 3-power group would need 4 power
  // numbers, so it gets none.
  for (const auto& c : cases) {
    Open(PowerLibrary(c.pick7_groups, c.pick_size));
    const LibraryIndex& index = Library().index;
    std::vector<uint8_t> keys;
    for (int g = 0; g < index.group_count; ++g) keys.push_back(index.groups[g].key);
    EXPECT_EQ(keys, c.keys) << c.pick7_groups << " pick-7 groups, pick size " << int{c.pick_size};
    // Variant groups are not counted as real groups, yet they are counted among the pick-7 groups.
    EXPECT_EQ(index.real_group_count, 4 + c.pick7_groups);
    EXPECT_EQ(index.groups_per_pick_size[7], c.keys.size() - 4);
  }
}

TEST_F(LibraryTest, PowerVariantGroupCopiesItsPick6GroupAndTakesOverPick7Statistics) {
  Open(PowerLibrary(1, 6));
  const LibraryIndex& index = Library().index;
  const WheelGroup& real = index.groups[0];
  // Index 5 is the first variant, after the four pick-6 groups and the single pick-7 group 0x70.
  const WheelGroup& variant = index.groups[5];
  EXPECT_EQ(variant.key, 0x71);
  // The variant points at the stored wheels of 0x60 with one more number each, so their 10-16
  // numbers become 11-17.
  EXPECT_EQ(variant.first, real.first);
  EXPECT_EQ(variant.last, real.last);
  EXPECT_EQ(real.min_numbers, 10);
  EXPECT_EQ(variant.min_numbers, 11);
  EXPECT_EQ(variant.max_numbers, 17);
  // Each variant win type is a stored one raised by one in win and in right.
  ASSERT_EQ(variant.win_type_count, 2);
  EXPECT_EQ(variant.win_types[0], 0x56);  // 4/5 of the stored group
  EXPECT_EQ(variant.win_types[1], 0x45);  // 3/4

  // Pick 6 covers 5..30 games over 10..16 numbers (every power-number count included).
  const PickStatistics& seven = index.pick_statistics[7];
  // The pick-7 group's own wheel, with 36 games over 9 numbers, no longer counts. The statistics
  // become those of every pick-6 wheel, with one number added.
  EXPECT_EQ(seven.fewest_games, 5);
  EXPECT_EQ(seven.most_games, 30);
  EXPECT_EQ(seven.fewest_numbers, 11);
  EXPECT_EQ(seven.most_numbers, 17);
  // Only pick sizes 6 and 7 have groups.
  EXPECT_EQ(index.pick_sizes_present, 2);
}

TEST_F(LibraryTest, Pick7StatisticsStayTheirOwnWhenNoVariantIsMade) {
  // The only pick-6 group has 3 power numbers, which leaves no room for another.
  Open(LibraryOf({Bare(Id(6, 3, 13, 9, 3, 4)), Bare(Id(7, 0, 9, 36, 7, 7))}));
  EXPECT_EQ(Library().index.group_count, 2);
  const PickStatistics& seven = Library().index.pick_statistics[7];
  EXPECT_EQ(seven.fewest_numbers, 9);
  EXPECT_EQ(seven.most_numbers, 9);
  EXPECT_EQ(seven.fewest_games, 36);
}

TEST_F(LibraryTest, LibraryWithoutWheelsOpensEmpty) {
  Open(LibraryOf({}));
  EXPECT_EQ(Library().index.group_count, 0);
  EXPECT_EQ(Library().index.pick_sizes_present, 0);
  // FindWheel gives 0 for an identifier not in the library, and selecting such a wheel sets error
  // 12, Wheel Not in Library.
  EXPECT_EQ(FindWheel(Id(6, 0, 10, 5, 3, 4)), 0);
  SelectWheel(Id(6, 0, 10, 5, 3, 4));
  EXPECT_EQ(Library().error, 12);
}

TEST_F(LibraryTest, IdentifierKeptInFewerThanFourBytesReadsAsZeroPastThem) {
  // Pick 3, win 4 with 4 right, 3 numbers used and 261 games: only bytes 0-1 are not zero.
  const WheelId short_id = 0x0105;
  const WheelId next = Id(6, 0, 10, 5, 3, 4);
  // The wheel after the short identifier must still read back whole and be found at position 2.
  Open(LibraryOf({Bare(short_id), StoredWheel(next, 0)}));
  EXPECT_EQ(WheelIdAt(1), short_id);
  EXPECT_EQ(WheelIdAt(2), next);
  SelectWheelAt(1, true);
  EXPECT_EQ(Library().current.identifier, short_id);
  EXPECT_EQ(FindWheel(next), 2);
}

TEST_F(LibraryTest, FaultyDirectoryIsRefusedWithError4) {
  const Bytes good = BuildLibraryBytes(TwoWheels());
  // The directory offset is read from bytes 2-5 of an intact build.
  const size_t directory = GetLong(&good[2]);
  struct Case {
    const char* what;
    std::function<void(Bytes&)> damage;
  } cases[] = {
      {"length byte 0", [&](Bytes& b) { b[directory] = 0; }},
      {"length byte 54", [&](Bytes& b) { b[directory] = 54; }},
      {"entries short of the directory size",
       [&](Bytes& b) {
         // One extra byte is appended and the directory size word at bytes 6-7 is raised to cover
         // it, so the entries no longer fill the directory.
         b.push_back(0);
         PutWord(&b[6], static_cast<uint16_t>(GetWord(&b[6]) + 1));
       }},
      {"wheel count larger than the entries", [&](Bytes& b) { PutWord(&b[0], 3); }},
  };
  // Each case damages a fresh copy: a length byte of 0 or 54 at the directory's start, a directory
  // larger than its entries, or a wheel count (bytes 0-1) above the entries present. All of them
  // must give error 4.
  for (const auto& c : cases) {
    Bytes bytes = good;
    c.damage(bytes);
    dir_.Write("BAD.WLB", bytes);
    EXPECT_FALSE(OpenLibrary("BAD")) << c.what;
    EXPECT_EQ(Library().error, 4) << c.what;
    EXPECT_FALSE(Library().open) << c.what;
  }
}

TEST_F(LibraryTest, FailedOpenLeavesNoLibraryOpenEvenWhenOneWasOpen) {
  // A library is open, with a wheel selected, before the version-0 file is tried.
  Open(TwoWheels());
  SelectWheelAt(1, true);
  FixtureLibrary old = TwoWheels();
  old.version = 0;
  Write("OLD.WLB", old);

  EXPECT_FALSE(OpenLibrary("OLD"));
  EXPECT_EQ(Library().error, 3);
  EXPECT_FALSE(Library().open);
  // The refused open releases the file, the wheel buffer, the current wheel and the directory, so
  // lookups by identifier or by position give 0.
  EXPECT_FALSE(Library().file.has_value());
  EXPECT_TRUE(Library().wheel_buffer.empty());
  EXPECT_EQ(Library().current.identifier, 0u);
  EXPECT_EQ(FindWheel(TwoWheels().wheels[0].id), 0);
  EXPECT_EQ(WheelIdAt(1), 0u);
}

TEST_F(LibraryTest, MoreThan21GroupsIsAFaultyDirectory) {
  // Pick sizes 3..8 with 0..3 power numbers: 24 group keys; the first 21 and 22 of them.
  for (int groups : {21, 22}) {
    std::vector<FixtureWheel> wheels;
    for (int key = 0; key < groups; ++key) {
      // Key index i gives pick 3 + i / 4 with i % 4 power numbers, as a single-game full wheel. So
      // 21 wheels make 21 groups: picks 3-7 with 0-3 power numbers, plus pick 8 with none.
      const int k = 3 + key / 4;
      wheels.push_back(Bare(Id(k, key % 4, k + 4, 1, k, k)));
    }
    Write("MANY.WLB", LibraryOf(wheels));
    EXPECT_EQ(OpenLibrary("MANY"), groups == 21) << groups;
    EXPECT_EQ(Library().error, groups == 21 ? 0 : 4) << groups;
  }
  // After the 22-group refusal, the index still reports 21 groups.
  EXPECT_EQ(Library().index.group_count, 21);
}

TEST_F(LibraryTest, WinTypesPastTheFifteenthAreNotListed) {
  // Pick 10, win w with m right for w = 3..10, m = w..10 while 16 win types are wanted.
  std::vector<FixtureWheel> wheels;
  // w = 3 gives 8 wheels and w = 4 gives 7, so the 16th wheel is 5 with 5 right; all 16 fall in
  // one pick-10 group.
  for (int w = 3; w <= 10 && wheels.size() < 16; ++w) {
    for (int m = w; m <= 10 && wheels.size() < 16; ++m)
      wheels.push_back(Bare(Id(10, 0, 20, 5, w, m)));
  }
  Open(LibraryOf(wheels, 10));
  const WheelGroup& group = Library().index.groups[0];
  // The group still spans all 16 wheels, but only 15 win types are listed.
  EXPECT_EQ(group.win_type_count, 15);
  EXPECT_EQ(group.last, 16);

  GroupMatrix matrix;
  BuildGroupMatrix(1, matrix);
  // All these wheels use 20 numbers; cell 20 of each of the 15 columns must hold a wheel of the
  // win type listed for that column.
  for (int column = 1; column <= 15; ++column) {
    EXPECT_EQ(WinTypeOf(matrix.cell(20, column)), group.win_types[column - 1]) << column;
  }
}

TEST(LibraryErrorMessage, EndsInExactlyOnePeriod) {
  struct Case {
    int code;
    const char* message;
  } cases[] = {
      {1, "WLB Disk Error (1) Unable to Open Wheel Library."},
      {4, "WLB Disk Error (4) Wheel Library Directory is faulty."},
      {8, "WLB Disk Error (8) Undetermined Error."},
      {9, "WLB Disk Error (9) Wheel is damaged or altered."},
      {10, "WLB Disk Error (10) Failure in de-compressing Wheel."},
      {12, "WLB Disk Error (12) Wheel Not in Library."},
      {6, "WLB Disk Error (6) Undetermined Error."},
      {99, "WLB Disk Error (99) Undetermined Error."},
  };
  // The message wraps the code's text as WLB Disk Error (code) and ends in one period. Codes 6, 8
  // and 99 all read Undetermined Error, and LibraryErrorText gives the text without the period.
  for (const auto& c : cases) EXPECT_EQ(LibraryErrorMessage(c.code), c.message);
  EXPECT_EQ(LibraryErrorText(9), "Wheel is damaged or altered");
}

}  // namespace
}  // namespace testing_support
