/*
 * Checks how wheels of an open library are found and selected. FindWheel and IsRealWheelId map
 * identifiers to positions, SelectWheel and SelectWheelAt fill Library().current from the stored
 * record, and BuildGroupMatrix lays out a group's wheels by numbers used. Every test reads the one
 * global library, which SelectionTest opens fresh in SetUp. Selecting, unpacking and closing
 * change that shared state, so the order of calls inside a test matters.
 */
#include <gtest/gtest.h>

#include "support/library_fixture.h"

using wheellib::BuildGroupMatrix;
using wheellib::CloseLibrary;
using wheellib::CurrentWheel;
using wheellib::FindWheel;
using wheellib::GroupMatrix;
using wheellib::IsRealWheelId;
using wheellib::kPowerVariantOffset;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::PrizeCounts;
using wheellib::PutWord;
using wheellib::SelectWheel;
using wheellib::SelectWheelAt;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelId;

namespace testing_support {
namespace {

// Positions: 1 kC, 2 kA, 3 kB, 4 kB2, 5 kD. A pick-6 library with one pick-7 group, so the
// pick-6 group gets a power-variant group (group 3).
constexpr WheelId kC = Id(6, 0, 16, 30, 4, 5);
constexpr WheelId kA = Id(6, 0, 10, 5, 3, 4);
constexpr WheelId kB = Id(6, 0, 12, 9, 3, 4);
constexpr WheelId kB2 = Id(6, 0, 12, 10, 3, 4);
constexpr WheelId kD = Id(7, 0, 9, 36, 7, 7);

// Arbitrary non-zero counts, so the tests can tell that prize_counts is copied from kA's record,
// for its power variant too.
const PrizeCounts kPrizesOfA = {1, 0, 3, 16, 300, 4, 0, 0, 0, 0, 0, 0,
                                2, 9, 0, 0,  0,   7, 0, 0, 0, 0, 1};

// Only kA carries stored games and prizes; the other four wheels are Bare.
FixtureLibrary SelectionLibrary() {
  FixtureWheel a = StoredWheel(kA, 1,
                               {{1, 2, 3, 4, 5, 6},
                                {1, 2, 3, 7, 8, 9},
                                {4, 5, 6, 7, 8, 10},
                                {1, 4, 7, 8, 9, 10},
                                {2, 3, 5, 6, 9, 10}});
  a.prizes = kPrizesOfA;
  return LibraryOf({Bare(kC), a, Bare(kB), Bare(kB2), Bare(kD)});
}

class SelectionTest : public LibraryTest {
 protected:
  void SetUp() override {
    LibraryTest::SetUp();
    Open(SelectionLibrary());
  }
};

// An identifier between two wheels resolves to the later position, and 0 means past the end. A
// power-variant identifier lands where its real form would: kA plus the offset gives 2, the same
// as kA.
TEST_F(SelectionTest, FindWheelGivesTheFirstPositionNotBelowTheIdentifier) {
  struct Case {
    const char* what;
    WheelId id;
    int position;
  } cases[] = {
      {"first", kC, 1},
      {"exact", kA, 2},
      {"last", kD, 5},
      {"between kA and kB", Id(6, 0, 11, 1, 3, 4), 3},
      {"below every wheel", Id(5, 0, 7, 1, 5, 5), 1},
      {"beyond every wheel, same group", kD + 1, 0},
      {"beyond every group", Id(10, 0, 20, 5, 10, 10), 0},
      {"power variant of kA", kA + kPowerVariantOffset, 2},
      {"power variant between", Id(6, 0, 11, 1, 3, 4) + kPowerVariantOffset, 3},
  };
  for (const auto& c : cases) EXPECT_EQ(FindWheel(c.id), c.position) << c.what;
}

// A real identifier need not be stored in the library, but the power-variant form never counts as
// real.
TEST_F(SelectionTest, IsRealWheelIdFollowsTheGroupOrder) {
  EXPECT_TRUE(IsRealWheelId(kA));
  EXPECT_TRUE(IsRealWheelId(kD));
  EXPECT_TRUE(IsRealWheelId(Id(5, 2, 9, 3, 4, 4)));  // leads to the pick-6 group
  EXPECT_FALSE(IsRealWheelId(kA + kPowerVariantOffset));
  EXPECT_FALSE(IsRealWheelId(Id(8, 0, 12, 3, 4, 4)));  // no group is that large
}

// The power variant shares kA's position, record, method, games and prizes. It reports one more
// number used, one power number, and pick, win and right each one larger. Its stored identifier
// differs from the value passed in.
TEST_F(SelectionTest, SelectWheelFillsTheRealWheelOrItsPowerVariant) {
  struct Case {
    WheelId selected;
    WheelId identifier;
    int games, numbers, power, pick, win, right;
    const char* text;
    bool real;
  } cases[] = {
      {kA, kA, 5, 10, 0, 6, 3, 4, "63110", true},
      {kA + kPowerVariantOffset, kA + 0x28004000, 5, 11, 1, 7, 4, 5, "74111-1", false},
  };
  for (const auto& c : cases) {
    SelectWheel(c.selected);
    const CurrentWheel& wheel = Library().current;
    EXPECT_EQ(Library().error, 0);
    EXPECT_EQ(wheel.position, 2);
    EXPECT_EQ(wheel.identifier, c.identifier);
    EXPECT_EQ(wheel.games, c.games);
    EXPECT_EQ(wheel.numbers_used, c.numbers);
    EXPECT_EQ(wheel.power_numbers, c.power);
    EXPECT_EQ(wheel.pick_size, c.pick);
    EXPECT_EQ(wheel.win_size, c.win);
    EXPECT_EQ(wheel.right_size, c.right);
    EXPECT_EQ(wheel.text, c.text);
    EXPECT_EQ(wheel.real, c.real);
    EXPECT_FALSE(wheel.unpacked);
    EXPECT_EQ(wheel.record.id(), kA);
    EXPECT_EQ(wheel.record.method(), 1);
    EXPECT_EQ(wheel.prize_counts, kPrizesOfA);
  }
}

// Out-of-range positions and missing identifiers give error 12, and selecting after CloseLibrary
// gives 11. Each failure leaves the identifier at 0.
TEST_F(SelectionTest, SelectingWhatIsNotThereClearsTheCurrentWheel) {
  struct Case {
    const char* what;
    int position;
    int error;
  } cases[] = {{"position 0", 0, 12}, {"past the last position", 6, 12}};
  for (const auto& c : cases) {
    SelectWheel(kA);
    SelectWheelAt(c.position, true);
    EXPECT_EQ(Library().error, c.error) << c.what;
    EXPECT_EQ(Library().current.identifier, 0u) << c.what;
  }
  SelectWheel(kD + 1);
  EXPECT_EQ(Library().error, 12);
  EXPECT_EQ(LibraryErrorMessage(Library().error), "WLB Disk Error (12) Wheel Not in Library.");

  CloseLibrary();
  SelectWheel(kA);
  EXPECT_EQ(Library().error, 11);
  EXPECT_EQ(Library().current.identifier, 0u);
}

// The flag follows the identifier, not the position: going back to kA after the power variant does
// not bring it back.
TEST_F(SelectionTest, UnpackedFlagSurvivesOnlyAReselectionOfTheSameIdentifier) {
  SelectWheel(kA);
  UnpackCurrentWheel();
  ASSERT_TRUE(Library().current.unpacked);
  SelectWheel(kA);
  EXPECT_TRUE(Library().current.unpacked);
  SelectWheel(kA + kPowerVariantOffset);  // same position, another identifier
  EXPECT_FALSE(Library().current.unpacked);
  SelectWheel(kA);
  EXPECT_FALSE(Library().current.unpacked);
}

// Group 3 holds the power variants, each placed one number used above its real wheel. Group 4 does
// not exist, so only the group word at bytes 1 and 2 is set.
TEST_F(SelectionTest, GroupMatrixPlacesEachWheelByNumbersUsedAndWinType) {
  struct Cell {
    int numbers, column;
    WheelId id;
  };
  struct Case {
    int group;
    std::vector<Cell> cells;
  } cases[] = {
      // A later wheel of the same numbers used and win type (kB2) replaces the earlier one.
      {1, {{16, 1, kC}, {10, 2, kA}, {12, 2, kB2}}},
      {2, {{9, 1, kD}}},
      {3,
       {{17, 1, kC + kPowerVariantOffset},
        {11, 2, kA + kPowerVariantOffset},
        {13, 2, kB2 + kPowerVariantOffset}}},
      {4, {}},
  };
  for (const auto& c : cases) {
    GroupMatrix expected;
    PutWord(&expected.bytes[1], static_cast<uint16_t>(c.group));
    for (const Cell& cell : c.cells) expected.set_cell(cell.numbers, cell.column, cell.id);
    GroupMatrix matrix;
    // Pre-filling with 0xEE shows that BuildGroupMatrix writes every byte, including zeros in
    // cells it leaves empty.
    matrix.bytes.fill(0xEE);
    BuildGroupMatrix(c.group, matrix);
    EXPECT_EQ(matrix.bytes, expected.bytes) << "group " << c.group;
    EXPECT_EQ(matrix.kind(), 0);
  }
}

// In this pick-3 library, 3 and 101 numbers used get no cell while 100 does, so a wheel is placed
// only when its count falls inside the matrix rows.
TEST_F(LibraryTest, GroupMatrixLeavesOutNumbersUsedOutsideItsRows) {
  const WheelId three = Id(3, 0, 3, 1, 3, 3);
  const WheelId hundred = Id(3, 0, 100, 2, 3, 3);
  const WheelId beyond = Id(3, 0, 101, 3, 3, 3);
  Open(LibraryOf({Bare(three), Bare(hundred), Bare(beyond)}, 3));
  GroupMatrix expected;
  PutWord(&expected.bytes[1], 1);
  expected.set_cell(100, 1, hundred);
  GroupMatrix matrix;
  BuildGroupMatrix(1, matrix);
  EXPECT_EQ(matrix.bytes, expected.bytes);
}

}  // namespace
}  // namespace testing_support
