// The sample libraries as the build leaves them beside the programs: opened as VARNW opens
// them (from a copy, so that nothing here can change them), every wheel unpacked and checked
// again by wheelgen's own checks, and tavrin's lines read back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <set>
#include <string>
#include <tuple>

#include "platform/files.h"
#include "support/library_fixture.h"
#include "wheellib/library.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/recipe.h"

using wheellib::CurrentWheel;
using wheellib::FormatWheelId;
using wheellib::kMatrixFirstNumbers;
using wheellib::kMatrixLastNumbers;
using wheellib::kMaxWinTypes;
using wheellib::kPowerVariantOffset;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::LibraryState;
using wheellib::MakeWheelId;
using wheellib::NumbersUsedOf;
using wheellib::OpenLibrary;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::RightSizeOf;
using wheellib::SelectWheelAt;
using wheellib::UnpackCurrentWheel;
using wheellib::UpgradeLibraryInPlace;
using wheellib::UpgradeResult;
using wheellib::WheelBuffer;
using wheellib::WheelGroup;
using wheellib::WheelId;
using wheellib::WheelIdAt;
using wheellib::WinSizeOf;
using wheellib::WinTypeOf;

namespace {

struct Sample {
  std::string name;
  std::string recipe;
  int pick_size;
  int least_wheels;
  // Real groups, then the power-variant groups VARNW adds to a pick-6 library with exactly one
  // pick-7 group.
  std::vector<uint8_t> group_keys;
};

const Sample kSamples[] = {
    {"PICK6", "pick6.recipe", 6, 400, {0x60, 0x61, 0x70, 0x71, 0x72}},
    {"PICK5", "pick5.recipe", 5, 30, {0x50}},
    {"PICK4", "pick4.recipe", 4, 30, {0x40}},
};

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::vector<uint8_t> ReadOrFail(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  EXPECT_TRUE(bytes) << "cannot read " << path;
  return bytes.value_or(std::vector<uint8_t>{});
}

std::string BuiltFile(const std::string& name) {
  return Environment("WHEEL_BINARY_DIR") + "/" + name;
}

wheels::Recipe RecipeOf(const Sample& sample) {
  const auto text = ReadOrFail(Environment("WHEEL_SOURCE_DIR") + "/samples/" + sample.recipe);
  auto recipe = wheels::ParseRecipe(std::string(text.begin(), text.end()));
  EXPECT_EQ(recipe.error, "") << sample.recipe;
  return recipe;
}

// A wheel as the recipe asks for it and as an identifier names it, games aside.
using Shape = std::tuple<int, int, int, int, int>;  // k, P, N, w, m

std::multiset<Shape> RecipeShapes(const wheels::Recipe& recipe) {
  std::multiset<Shape> shapes;
  for (const auto& e : recipe.entries) {
    const auto& r = e.request;
    shapes.insert({r.pick_size, r.power_numbers, r.numbers_used, r.win_size, r.right_size});
  }
  return shapes;
}

// Opens a copy of the sample library in a fresh directory.
class SampleLibrary {
 public:
  explicit SampleLibrary(const Sample& sample) {
    directory_.dir().Write(sample.name + ".WLB",
                           ReadOrFail(BuiltFile("bin/" + sample.name + ".WLB")));
    opened_ = OpenLibrary(sample.name);
    EXPECT_TRUE(opened_) << sample.name << ": " << LibraryErrorMessage(Library().error);
  }
  bool opened() const { return opened_; }

 private:
  testing_support::LibraryDirectory directory_;
  bool opened_ = false;
};

TEST(SampleLibraries, HoldEveryRecipeWheelWithinTheLimitsOfTheWheelProgram) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const wheels::Recipe recipe = RecipeOf(sample);
    SampleLibrary library(sample);
    if (!library.opened()) continue;
    const LibraryState& lib = Library();
    EXPECT_NE(lib.title.find("Pick"), std::string::npos) << lib.title;
    EXPECT_EQ(lib.pick_size, sample.pick_size);
    EXPECT_GE(lib.wheel_count, sample.least_wheels);

    std::multiset<Shape> stored;
    for (int position = 1; position <= lib.wheel_count; ++position) {
      const WheelId id = WheelIdAt(position);
      stored.insert(
          {PickSizeOf(id), PowerNumbersOf(id), NumbersUsedOf(id), WinSizeOf(id), RightSizeOf(id)});
    }
    EXPECT_EQ(stored, RecipeShapes(recipe));

    std::vector<uint8_t> keys;
    for (int g = 0; g < lib.index.group_count; ++g) {
      const WheelGroup& group = lib.index.groups[g];
      keys.push_back(group.key);
      const WheelId variant_offset = g < lib.index.real_group_count ? 0 : kPowerVariantOffset;
      // Win types counted afresh from the directory, since the index keeps at most 15.
      int win_types = 0;
      uint8_t previous = 0;
      for (int position = group.first; position <= group.last; ++position) {
        const WheelId id = WheelIdAt(position) + variant_offset;
        win_types += WinTypeOf(id) != previous;
        previous = WinTypeOf(id);
        EXPECT_GE(NumbersUsedOf(id), kMatrixFirstNumbers) << FormatWheelId(id);
        EXPECT_LE(NumbersUsedOf(id), kMatrixLastNumbers) << FormatWheelId(id);
      }
      EXPECT_LE(win_types, kMaxWinTypes) << "group " << g + 1;
      EXPECT_EQ(win_types, group.win_type_count) << "group " << g + 1;
    }
    EXPECT_EQ(keys, sample.group_keys);
  }
}

// Every wheel's guarantee is checked against every draw; the prize counts are counted afresh
// for the wheels small enough to count quickly (about 250 of the 416 pick-6 wheels; the others
// were counted when they were made),
// and on those the quick guarantee check must agree with the full analysis, for the wheel and
// for the wheel less its first game.
constexpr uint64_t kMostWorkToCount = 20'000'000;

wheels::Wheel WithoutFirstGame(wheels::Wheel wheel) {
  wheel.positions.erase(wheel.positions.begin(), wheel.positions.begin() + wheel.pick_size);
  return wheel;
}

TEST(SampleLibraries, EveryWheelUnpacksAndKeepsItsGuaranteeAndPrizeCounts) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    SampleLibrary library(sample);
    if (!library.opened()) continue;
    int counted = 0;
    for (int position = 1; position <= Library().wheel_count; ++position) {
      SelectWheelAt(position, true);
      UnpackCurrentWheel();
      const CurrentWheel& current = Library().current;
      ASSERT_TRUE(current.unpacked) << current.text << ": " << LibraryErrorMessage(Library().error);
      wheels::Wheel wheel;
      wheel.pick_size = current.pick_size;
      wheel.power_numbers = current.power_numbers;
      wheel.numbers_used = current.numbers_used;
      wheel.win_size = current.win_size;
      wheel.right_size = current.right_size;
      const auto buffer = WheelBuffer();
      wheel.positions.assign(buffer.begin(), buffer.begin() + current.games * current.pick_size);
      ASSERT_EQ(wheels::ValidateWheel(wheel), "") << current.text;
      EXPECT_TRUE(wheels::CheckGuarantee(wheel).holds()) << current.text;
      if (wheels::AnalysisWork(wheel) > kMostWorkToCount) continue;
      ++counted;
      const wheels::WheelAnalysis analysis = wheels::AnalyzeWheel(wheel);
      EXPECT_TRUE(analysis.guarantee_holds) << current.text;
      EXPECT_EQ(analysis.counts, current.prize_counts) << current.text;
      if (wheel.GameCount() > 1 && wheel.win_size != wheel.pick_size) {
        const wheels::Wheel cut = WithoutFirstGame(wheel);
        const wheels::GuaranteeCheck quick = wheels::CheckGuarantee(cut);
        const wheels::WheelAnalysis full = wheels::AnalyzeWheel(cut);
        EXPECT_EQ(quick.holds(), full.guarantee_holds) << current.text << " less its first game";
        if (!quick.holds()) {
          EXPECT_EQ(quick.first_misses.front(), full.counterexample) << current.text;
        }
      }
    }
    // Most wheels are counted afresh.
    EXPECT_GE(counted * 2, Library().wheel_count);
  }
}

TEST(SampleLibraries, TavrinsLinesShowEveryWheelAdded) {
  for (const Sample& sample : kSamples) {
    SCOPED_TRACE(sample.name);
    const wheels::Recipe recipe = RecipeOf(sample);
    std::multiset<std::string> expected;
    for (const auto& e : recipe.entries) {
      const auto& r = e.request;
      const std::string text = FormatWheelId(
          MakeWheelId(r.pick_size, r.power_numbers, r.numbers_used, 0, r.win_size, r.right_size));
      const std::string file = text + ".BIN";
      expected.insert(">>> Adding: " + file + std::string(14 - file.size(), ' ') + "as " + text);
    }
    const auto bytes = ReadOrFail(BuiltFile("bin/" + sample.name + ".log"));
    std::vector<std::string> lines;
    std::string line;
    for (uint8_t c : bytes) {
      if (c != '\n') {
        line += static_cast<char>(c);
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "Adding Wheels:");
    const std::string count = std::to_string(recipe.entries.size());
    EXPECT_EQ(lines.back(), count + " Wheels added to Library for a total of " + count);
    EXPECT_EQ(std::multiset<std::string>(lines.begin() + 1, lines.end() - 1), expected);
  }
}

TEST(SampleLibraries, TheVersion3CopyIsUpgradedBackByteForByte) {
  testing_support::TempDir dir;
  const auto copy = ReadOrFail(BuiltFile("samples/PICK4V3.WLB"));
  ASSERT_GT(copy.size(), 9u);
  EXPECT_EQ(copy[9], 3);
  dir.Write("PICK4V3.WLB", copy);
  ASSERT_EQ(UpgradeLibraryInPlace(dir / "PICK4V3.WLB"), UpgradeResult::kUpgraded);
  EXPECT_EQ(platform::ReadWholeFile(dir / "PICK4V3.WLB"),
            ReadOrFail(BuiltFile("samples/PICK4.WLB")));
}

}  // namespace
