#include "wheels/make/keep_wheel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/files.h"
#include "support/temp_dir.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/recipe.h"
#include "wheels/make/recipe_wheel.h"
#include "wheels/make/wheel_maker.h"
#include "wheels/make/wheel_text.h"

namespace {

using wheels::KeepVerdict;
using wheels::KeptForm;
using wheels::Wheel;

Wheel Made(int k, int n, int w, int m) {
  const auto made = wheels::MakeWheel({k, n, w, m, 0, 1, 5000, {}});
  return *made.wheel;
}

bool AnyLineStartsWith(const wheels::ToldLines& told, bool fault, const std::string& start) {
  for (const auto& line : told) {
    if (line.fault == fault && line.text.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(KeepMadeWheel, WritesTheCheckedWheelWithItsCountsOrSaysTheyWereNotCounted) {
  testing_support::TempDir dir;
  const Wheel wheel = Made(6, 14, 3, 4);
  const wheels::PrizeCounts counts = wheels::AnalyzeWheel(wheel).counts;
  struct Case {
    const char* name;
    wheels::CheckLimits limits;
    bool prize_table;
    bool counted;
    size_t told_lines;
  } cases[] = {
      {"counted, no table", {}, false, true, 0},
      {"counted, with its table", {}, true, true, 6},
      {"no time to count", {0, nullptr}, true, false, 1},
  };
  for (const Case& c : cases) {
    const std::string path = dir / "made.BIN";
    wheels::KeepSettings settings;
    settings.limits = c.limits;
    settings.prize_table = c.prize_table;
    const wheels::KeptWheel kept = wheels::KeepMadeWheel(wheel, path, settings);
    ASSERT_EQ(kept.verdict, KeepVerdict::kReady) << c.name;
    EXPECT_EQ(kept.told.size(), c.told_lines) << c.name;
    const auto bytes = platform::ReadWholeFile(path);
    ASSERT_TRUE(bytes) << c.name;
    EXPECT_EQ(*bytes, kept.bytes) << c.name;
    const wheels::BinReadResult read = wheels::ReadBinWheel(*bytes);
    ASSERT_TRUE(read.wheel) << c.name << ": " << read.error;
    EXPECT_EQ(read.wheel->wheel.positions, wheel.positions) << c.name;
    EXPECT_EQ(read.wheel->stated, c.counted ? counts : wheels::PrizeCounts{}) << c.name;
    if (!c.counted) {
      EXPECT_TRUE(AnyLineStartsWith(kept.told, false, "prize counts not counted: "));
      EXPECT_NE(kept.told[0].text.find(path + " holds 0 for every prize count"), std::string::npos);
    }
  }
}

TEST(KeepMadeWheel, WritesNothingItCannotVouchForAndTellsWhy) {
  testing_support::TempDir dir;
  Wheel half = Made(6, 14, 3, 4);
  half.positions.resize(half.positions.size() / 2 / 6 * 6);
  Wheel wide = Made(3, 62, 2, 2);  // position 62 has no character in the text form
  wheels::KeepSettings text;
  text.form = KeptForm::kText;
  struct Case {
    const char* name;
    Wheel wheel;
    wheels::KeepSettings settings;
    KeepVerdict verdict;
    std::string told;
  } cases[] = {
      {"guarantee fails",
       half,
       {},
       KeepVerdict::kGuaranteeFails,
       "the made wheel fails its guarantee; not written"},
      {"beyond the text form", wide, text, KeepVerdict::kCannotBeKept,
       dir / "out" + ": the text form names positions up to 61; not written"},
  };
  for (const Case& c : cases) {
    const wheels::KeptWheel kept = wheels::KeepMadeWheel(c.wheel, dir / "out", c.settings);
    EXPECT_EQ(kept.verdict, c.verdict) << c.name;
    ASSERT_EQ(kept.told.size(), 1u) << c.name;
    EXPECT_TRUE(kept.told[0].fault) << c.name;
    EXPECT_EQ(kept.told[0].text, c.told) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.name;
  }

  // A file the user made read-only stays as it is.
  dir.WriteText("locked.BIN", "mine");
  std::filesystem::permissions(dir / "locked.BIN", std::filesystem::perms::owner_read);
  const wheels::KeptWheel locked = wheels::KeepMadeWheel(Made(6, 10, 3, 3), dir / "locked.BIN", {});
  EXPECT_EQ(locked.verdict, KeepVerdict::kNotWritten);
  EXPECT_TRUE(AnyLineStartsWith(locked.told, true, dir / "locked.BIN" + " is read-only."));
  const auto left = platform::ReadWholeFile(dir / "locked.BIN");
  EXPECT_EQ(std::string(left->begin(), left->end()), "mine");
}

TEST(KeepMadeWheel, NotesABinFileTheAppendToolWillNotAddAndStillWritesIt) {
  testing_support::TempDir dir;
  const std::string path = dir / "eight.BIN";
  const wheels::KeptWheel kept = wheels::KeepMadeWheel(Made(8, 12, 3, 3), path, {});
  EXPECT_EQ(kept.verdict, KeepVerdict::kReady);
  ASSERT_FALSE(kept.told.empty());
  EXPECT_TRUE(kept.told[0].fault);
  EXPECT_EQ(kept.told[0].text.rfind("note: " + path + ": ", 0), 0u) << kept.told[0].text;
  EXPECT_TRUE(std::filesystem::exists(path));

  const wheels::KeptWheel six = wheels::KeepMadeWheel(Made(6, 10, 3, 3), dir / "six.BIN", {});
  EXPECT_TRUE(six.told.empty());
}

// The recipe keeps its wheels in the text form, and a later run with --improve starts from the
// wheel kept there when it is one of the line's shape.
TEST(KeptRecipeWheel, ReadsBackAWheelKeptInTheTextFormOnlyForItsOwnShape) {
  testing_support::TempDir dir;
  const Wheel wheel = Made(6, 12, 3, 4);
  const wheels::Recipe recipe = wheels::ParseRecipe("6 12 3 4 0 1 5000\n");
  ASSERT_EQ(recipe.error, "");
  wheels::KeepSettings text;
  text.form = KeptForm::kText;
  text.comments = wheels::RecipeWheelComments("r.txt", recipe.entries[0], wheel, "");
  const std::string path = dir / wheels::WheelTextFileName(wheel);
  ASSERT_EQ(wheels::KeepMadeWheel(wheel, path, text).verdict, KeepVerdict::kReady);

  const auto kept =
      wheels::KeptRecipeWheel(path, wheels::RequestedWheel(recipe.entries[0].request));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->positions, wheel.positions);
  const auto written = platform::ReadWholeFile(path);
  EXPECT_NE(std::string(written->begin(), written->end())
                .find("# made by: wheelgen recipe r.txt, line 6 12 3 4 0 1 5000\n"),
            std::string::npos);

  Wheel other_shape = wheel;
  other_shape.win_size = 2;
  EXPECT_FALSE(wheels::KeptRecipeWheel(path, other_shape));
  EXPECT_FALSE(wheels::KeptRecipeWheel(dir / "none.txt", wheel));
  dir.WriteText("broken.txt", "wheel 6 12 3 4 0 2\n123456\n");
  EXPECT_FALSE(wheels::KeptRecipeWheel(dir / "broken.txt", wheel));
}

}  // namespace
