/*
 * Tests UnpackCurrentWheel, which decodes the selected wheel's stored block into WheelBuffer at
 * one byte per position and pick_size bytes per game. A wheel must be selected first.
 * SetUnpackHooks installs progress begin and end callbacks and an error callback, which stay in
 * force for later unpacks. The cases cover storage methods 0 to 3, power positions placed ahead of
 * each game, the error codes a failed decode sets, and a power variant too large for the buffer.
 */
#include <gtest/gtest.h>

#include <functional>

#include "support/library_fixture.h"
#include "wheellib/unpack_hooks.h"

using wheellib::CloseLibrary;
using wheellib::CurrentWheel;
using wheellib::kHeaderSize;
using wheellib::kPowerVariantOffset;
using wheellib::kPrizeCount;
using wheellib::Library;
using wheellib::OpenLibrary;
using wheellib::SelectWheel;
using wheellib::SelectWheelAt;
using wheellib::SetUnpackHooks;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelBuffer;
using wheellib::WheelId;

namespace testing_support {
namespace {

// Every k-combination of 1..n in lexicographic order, after `power` power positions 1..P.
Games FullWheel(int k, int n, int power) {
  // Values are chosen in rising order starting from `from`, so games come out in lexicographic
  // order. Positions run 1 to n-power and are shifted past the power positions. For example,
  // FullWheel(6, 8, 1) gives the 21 five-sets of 7, each written as 1 followed by values from 2 to
  // 8.
  Games games;
  std::vector<int> game(static_cast<size_t>(k - power));
  std::function<void(size_t, int)> fill = [&](size_t place, int from) {
    if (place == game.size()) {
      std::vector<int> whole;
      for (int p = 1; p <= power; ++p) whole.push_back(p);
      for (int position : game) whole.push_back(position + power);
      games.push_back(whole);
      return;
    }
    for (int v = from; v <= n - power; ++v) {
      game[place] = v;
      fill(place + 1, v + 1);
    }
  };
  fill(0, 1);
  return games;
}

Bytes Unpacked() {
  const CurrentWheel& wheel = Library().current;
  // Only games times pick_size bytes are compared; the rest of the buffer is ignored.
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size);
  return Bytes(WheelBuffer().begin(), WheelBuffer().begin() + static_cast<ptrdiff_t>(size));
}

constexpr WheelId kFull = Id(6, 0, 8, 28, 6, 6);
constexpr WheelId kFullPower = Id(6, 1, 8, 21, 6, 6);
constexpr WheelId kOffsets = Id(3, 0, 7, 3, 2, 3);
constexpr WheelId kOffsetsPower = Id(4, 1, 8, 2, 3, 4);
constexpr WheelId kBitmaps = Id(3, 0, 10, 2, 2, 3);
constexpr WheelId kBitmapsPick6 = Id(6, 0, 9, 2, 3, 4);
constexpr WheelId kGaps = Id(4, 0, 9, 3, 3, 4);
constexpr WheelId kGapsPower = Id(5, 2, 9, 2, 3, 4);
constexpr WheelId kPick7 = Id(7, 0, 9, 36, 7, 7);

// One wheel for each storage method and power count. The method-0 wheels list no games, so their
// expected games come from FullWheel.
FixtureLibrary MethodsLibrary() {
  return LibraryOf({
      StoredWheel(kFull, 0),
      StoredWheel(kFullPower, 0),
      StoredWheel(kOffsets, 1, {{1, 2, 3}, {2, 5, 7}, {4, 6, 7}}),
      StoredWheel(kOffsetsPower, 1, {{1, 2, 3}, {3, 6, 7}}),
      StoredWheel(kBitmaps, 2, {{2, 5, 10}, {1, 3, 4}}),
      StoredWheel(kBitmapsPick6, 2, {{1, 2, 3, 4, 5, 6}, {2, 4, 6, 7, 8, 9}}),
      StoredWheel(kGaps, 3, {{1, 2, 3, 4}, {1, 2, 3, 9}, {5, 6, 8, 9}}),
      StoredWheel(kGapsPower, 3, {{1, 2, 3}, {2, 3, 4}}),
      StoredWheel(kPick7, 0),
  });
}

TEST_F(LibraryTest, UnpacksEveryMethodWithItsPowerPositions) {
  Open(MethodsLibrary());
  int progress_begun = 0;
  int progress_ended = 0;
  // The third slot, the error hook, is left empty here.
  SetUnpackHooks({[&] { ++progress_begun; }, [&] { ++progress_ended; }, nullptr});
  struct Case {
    const char* what;
    WheelId id;
    Games games;
    bool shows_progress;
  } cases[] = {
      {"full wheel", kFull, FullWheel(6, 8, 0), false},
      {"full wheel, 1 power number", kFullPower, FullWheel(6, 8, 1), false},
      {"offsets", kOffsets, {{1, 2, 3}, {2, 5, 7}, {4, 6, 7}}, false},
      {"offsets, 1 power number", kOffsetsPower, {{1, 2, 3, 4}, {1, 4, 7, 8}}, false},
      {"bitmaps", kBitmaps, {{2, 5, 10}, {1, 3, 4}}, false},
      {"gaps", kGaps, {{1, 2, 3, 4}, {1, 2, 3, 9}, {5, 6, 8, 9}}, true},
      {"gaps, 2 power numbers", kGapsPower, {{1, 2, 3, 4, 5}, {1, 2, 4, 5, 6}}, true},
      {"power variant of a pick-6 wheel",
       kBitmapsPick6 + kPowerVariantOffset,
       {{1, 2, 3, 4, 5, 6, 7}, {1, 3, 5, 7, 8, 9, 10}},
       false},
      {"power variant of a full wheel", kFull + kPowerVariantOffset, FullWheel(7, 9, 1), false},
  };
  // Power positions are prepended and the stored positions are shifted past them. kOffsetsPower's
  // {3, 6, 7} becomes {1, 4, 7, 8}, and the power variant of kBitmapsPick6 turns {2, 4, 6, 7, 8,
  // 9} into {1, 3, 5, 7, 8, 9, 10}. Only the gaps method fires the progress hooks, once each.
  for (const auto& c : cases) {
    progress_begun = progress_ended = 0;
    SelectWheel(c.id);
    ASSERT_EQ(Library().current.identifier, c.id) << c.what;
    // Zeroing first keeps bytes left by an earlier case from passing the comparison.
    std::fill(WheelBuffer().begin(), WheelBuffer().end(), 0);
    UnpackCurrentWheel();
    EXPECT_EQ(Library().error, 0) << c.what;
    EXPECT_TRUE(Library().current.unpacked) << c.what;
    EXPECT_EQ(Unpacked(), Flatten(c.games)) << c.what;
    EXPECT_EQ(progress_begun, c.shows_progress ? 1 : 0) << c.what;
    EXPECT_EQ(progress_ended, progress_begun) << c.what;
  }
  EXPECT_EQ(FullWheel(6, 8, 0).size(), 28u);
  EXPECT_EQ(FullWheel(6, 8, 1).size(), 21u);
}

// A one-wheel pick-3 library of `wheel`.
FixtureLibrary OneWheel(FixtureWheel wheel) { return LibraryOf({std::move(wheel)}, 3); }

// Takes the data bytes as given, with no encoding of games, so malformed blocks can be fed to the
// decoders.
FixtureWheel Raw(WheelId id, uint8_t method, Bytes data) {
  FixtureWheel wheel;
  wheel.id = id;
  wheel.method = method;
  wheel.data = std::move(data);
  wheel.prizes[kPrizeCount - 1] = 1;
  return wheel;
}

// Each case builds and opens its own library and selects position 1, its only wheel, unless told
// not to. It then expects one error code, reported exactly once to the error hook, with the
// unpacked flag left clear.
TEST_F(LibraryTest, UnpackFailuresSetTheErrorAndLeaveTheFlagClear) {
  const FixtureWheel offsets = StoredWheel(kOffsets, 1, {{1, 2, 3}, {2, 5, 7}, {4, 6, 7}});
  FixtureWheel short_block = offsets;
  // Puts the data start one byte closer to the end than the data's size, so the block comes out
  // one byte short.
  short_block.data_offset_from_end = static_cast<uint32_t>(offsets.data.size() - 1);
  FixtureWheel no_such_method = offsets;
  no_such_method.method = 4;
  struct Case {
    const char* what;
    FixtureLibrary library;
    std::function<void(Bytes&)> damage;  // may be empty
    bool select = true;
    bool close_first = false;
    int error;
    bool buffer_untouched;  // else a decoder may have written part of a wheel
  } cases[] = {
      {"nothing selected", OneWheel(offsets), {}, false, false, 7, true},
      {"library closed", OneWheel(offsets), {}, true, true, 11, false},
      {"block one byte short", OneWheel(short_block), {}, true, false, 8, true},
      {"changed byte", OneWheel(offsets), [](Bytes& b) { b[kHeaderSize] ^= 0x10; }, true, false, 9,
       true},
      // 4, 4, 5 in 3 bits each: positions 5, 6, 8 of only 7.
      {"position past N", OneWheel(Raw(kOffsets, 1, {0x92, 0x80})), {}, true, false, 10, false},
      // Width 1, base 9: skips of 9 and 10 run past the 10 combinations of 3 from 5.
      {"gaps past the last combination",
       OneWheel(Raw(Id(3, 0, 5, 2, 2, 3), 3, {1, 9, 0, 0, 0x40})),
       {},
       true,
       false,
       10,
       false},
      {"full wheel with more games than there are",
       OneWheel(StoredWheel(Id(3, 0, 5, 11, 3, 3), 0)),
       {},
       true,
       false,
       10,
       false},
      {"no such method", OneWheel(no_such_method), {}, true, false, 10, true},
      {"no stored positions", OneWheel(Bare(Id(3, 3, 6, 1, 3, 3))), {}, true, false, 10, true},
      {"fewer numbers than picks", OneWheel(Bare(Id(6, 0, 5, 1, 6, 6))), {}, true, false, 10, true},
      {"more than 100 numbers",
       OneWheel(StoredWheel(Id(3, 0, 101, 1, 3, 3), 1, {{1, 2, 3}})),
       {},
       true,
       false,
       10,
       true},
  };
  for (const auto& c : cases) {
    Bytes bytes = BuildLibraryBytes(c.library);
    // Damage is applied after building, so the altered byte no longer agrees with what the builder
    // wrote.
    if (c.damage) c.damage(bytes);
    dir_.Write("ERR.WLB", bytes);
    ASSERT_TRUE(OpenLibrary("ERR")) << c.what;
    std::vector<int> reported;
    SetUnpackHooks({nullptr, nullptr, [&](int error) { reported.push_back(error); }});
    if (c.select) SelectWheelAt(1, true);
    const size_t buffer_size = WheelBuffer().size();
    // 0xEE marks the bytes that the buffer_untouched check expects to find unchanged.
    std::fill(WheelBuffer().begin(), WheelBuffer().end(), 0xEE);
    // Closing after selecting leaves a current wheel but no open library, which gives error 11.
    if (c.close_first) CloseLibrary();

    UnpackCurrentWheel();
    EXPECT_EQ(Library().error, c.error) << c.what;
    EXPECT_FALSE(Library().current.unpacked) << c.what;
    EXPECT_EQ(reported, std::vector<int>{c.error}) << c.what;
    if (c.buffer_untouched) {
      EXPECT_EQ(Bytes(WheelBuffer().begin(), WheelBuffer().end()), Bytes(buffer_size, 0xEE))
          << c.what;
    }
  }
}

// The wheel buffer is sized to this wheel, 12,376 times 6 bytes. Its power variant would need
// 12,376 games of 7, so it is refused with error 5. The real wheel still unpacks afterwards.
TEST_F(LibraryTest, PowerVariantTooLargeForTheWheelBufferIsRefused) {
  // 12,376 games of 6: the buffer holds them, but not 12,376 games of 7.
  const WheelId big = Id(6, 0, 17, 12376, 6, 6);
  Open(LibraryOf({StoredWheel(big, 0), StoredWheel(kPick7, 0)}));
  ASSERT_EQ(Library().wheel_buffer.size(), 12376u * 6);

  SelectWheel(big + kPowerVariantOffset);
  ASSERT_FALSE(Library().current.real);
  UnpackCurrentWheel();
  EXPECT_EQ(Library().error, 5);
  EXPECT_FALSE(Library().current.unpacked);

  SelectWheel(big);
  UnpackCurrentWheel();
  EXPECT_EQ(Library().error, 0);
  EXPECT_EQ(Unpacked(), Flatten(FullWheel(6, 17, 0)));
}

}  // namespace
}  // namespace testing_support
