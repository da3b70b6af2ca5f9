#include "shell/wheel_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/library_fixture.h"

using wheellib::kPowerVariantOffset;
using wheellib::WheelId;

namespace {

using shell::BuildWheelList;
using shell::WheelList;
using testing_support::Bare;
using testing_support::Id;
using testing_support::LibraryOf;

// A pick-6 library with one pick-7 group, so the pick-6 groups (no and one power number)
// have power variants: groups 1 (0x60), 2 (0x61), 3 (0x70), 4 (0x71), 5 (0x72).
constexpr WheelId kA = Id(6, 0, 12, 20, 3, 6);
constexpr WheelId kB = Id(6, 0, 10, 20, 3, 6);
constexpr WheelId kC = Id(6, 0, 12, 18, 4, 6);
// Equal in numbers used, games and power numbers; kD2 comes first in the directory.
constexpr WheelId kD1 = Id(6, 0, 14, 30, 3, 6);
constexpr WheelId kD2 = Id(6, 0, 14, 30, 4, 6);
constexpr WheelId kE = Id(6, 1, 12, 20, 3, 6);
constexpr WheelId kF = Id(7, 0, 13, 36, 7, 7);

constexpr WheelId Variant(WheelId id) { return id + kPowerVariantOffset; }

std::vector<WheelId> Entries(const WheelList& list) {
  return {list.ids.begin(), list.ids.begin() + list.count};
}

class WheelListTest : public testing_support::LibraryTest {
 protected:
  void SetUp() override {
    Open(LibraryOf({Bare(kA), Bare(kB), Bare(kC), Bare(kD1), Bare(kD2), Bare(kE), Bare(kF)}));
  }
  WheelList list_;
};

TEST_F(WheelListTest, OrdersEachModeAndPutsANewWheelBeforeItsEquals) {
  const WheelList untouched;
  struct Case {
    const char* what;
    int mode;
    int group;
    int low;
    int high;
    shell::PresetWanted preset;
    std::vector<WheelId> expected;
  } cases[] = {
      {"table: one group in directory order", 0, 1, 0, 0, {}, {kC, kD2, kB, kA, kD1}},
      {"numbers, then games, then power", 1, 1, 1, 99, {}, {kB, kC, kA, kE, kD1, kD2}},
      {"numbers within the range", 1, 2, 12, 12, {}, {kC, kA, kE}},
      {"games, then numbers descending", 2, 1, 1, 99, {}, {kC, kA, kE, kB, kD1, kD2}},
      {"games within the range", 2, 1, 20, 20, {}, {kA, kE, kB}},
      {"pick 7 holds the power variants",
       1,
       3,
       1,
       99,
       {},
       {Variant(kB), Variant(kC), Variant(kA), Variant(kE), kF, Variant(kD1), Variant(kD2)}},
      {"preset: the preset's numbers, by games", 3, 0, 0, 0, {6, 12}, {kC, kA, kE}},
      {"preset of pick 7", 3, 0, 0, 0, {7, 13}, {Variant(kC), Variant(kA), Variant(kE), kF}},
      {"preset of a pick size not in the library", 3, 0, 0, 0, {5, 12}, {}},
      {"no such group", 1, 9, 1, 99, {}, {}},
  };
  for (const Case& c : cases) {
    BuildWheelList(list_, c.mode, c.group, c.low, c.high, c.preset);
    EXPECT_EQ(list_.kind, 1) << c.what;
    EXPECT_EQ(Entries(list_), c.expected) << c.what;
    // Nothing is left of the previous list past the entries.
    EXPECT_TRUE(std::equal(list_.ids.begin() + list_.count, list_.ids.end(),
                           untouched.ids.begin() + list_.count))
        << c.what;
  }
}

TEST_F(WheelListTest, FindsTheFirstGroupNotBelowAKey) {
  struct Case {
    int key;
    int group;
  } cases[] = {{0x40, 1}, {0x60, 1}, {0x61, 2}, {0x62, 3}, {0x71, 4}, {0x72, 5}, {0x73, 0}};
  for (const Case& c : cases) EXPECT_EQ(shell::FirstGroupFrom(c.key), c.group) << c.key;
}

TEST(WheelListCapacityTest, AFullListKeepsTheWheelsThatComeFirstInItsOrder) {
  testing_support::LibraryDirectory directory;
  // 1,500 wheels: numbers used 10, 11 and 12, each with 1..500 games. By games they list as
  // (1 game: 12, 11, 10 numbers), (2 games: ...), so 1,455 entries end with 485 games.
  std::vector<testing_support::FixtureWheel> wheels;
  for (int numbers = 10; numbers <= 12; ++numbers) {
    for (int games = 1; games <= 500; ++games)
      wheels.push_back(Bare(Id(6, 0, numbers, games, 3, 6)));
  }
  directory.Open(LibraryOf(wheels));

  WheelList list;
  BuildWheelList(list, shell::kByGamesMode, 1, 1, 500);
  ASSERT_EQ(list.count, shell::kWheelListCapacity);
  EXPECT_EQ(list.ids.front(), Id(6, 0, 12, 1, 3, 6));
  EXPECT_EQ(list.ids[3], Id(6, 0, 12, 2, 3, 6));
  EXPECT_EQ(list.ids.back(), Id(6, 0, 10, 485, 3, 6));

  // In directory order the table keeps the first 1,455 wheels of its group.
  BuildWheelList(list, shell::kTableMode, 1, 0, 0);
  ASSERT_EQ(list.count, shell::kWheelListCapacity);
  EXPECT_EQ(list.ids.back(), Id(6, 0, 12, 455, 3, 6));
}

}  // namespace
