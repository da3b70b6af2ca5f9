/*
 * Tests KeepMadeWheel, which checks a made wheel, encodes it as a short-form BIN file or as text,
 * and writes it only when the check passes and any file already at the path may go. It also tests
 * WriteWheelFile, which writes given bytes under the same guard, and KeptRecipeWheel, which reads
 * a text-form wheel back for a recipe line. Each keep returns a verdict, the bytes meant for the
 * file and told lines, each flagged as a fault or not. Every test works in its own TempDir and
 * reads written files back to compare them with kept.bytes and with the counts AnalyzeWheel finds.
 */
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

// The made wheel is taken from the result without a check, so every shape passed here must be one
// MakeWheel can make.
Wheel Made(int k, int n, int w, int m) {
  const auto made = wheels::MakeWheel({k, n, w, m, 0, 1, 5000, {}});
  return *made.wheel;
}

// The match holds only when a line has the given fault flag and its text begins with start.
bool AnyLineStartsWith(const wheels::ToldLines& told, bool fault, const std::string& start) {
  for (const auto& line : told) {
    if (line.fault == fault && line.text.rfind(start, 0) == 0) return true;
  }
  return false;
}

TEST(KeepMadeWheel, WritesTheCheckedWheelWithItsCounts) {
  testing_support::TempDir dir;
  const Wheel wheel = Made(6, 14, 3, 4);
  // These are the counts a kept BIN file must state, so they are counted here once as the
  // reference.
  const wheels::PrizeCounts counts = wheels::AnalyzeWheel(wheel).counts;
  // Default limits leave time to count the prizes, so both cases end ready. Asking for the prize
  // table is the only difference, and it makes 6 told lines against none.
  struct Case {
    const char* name;
    wheels::CheckLimits limits;
    bool prize_table;
    size_t told_lines;
  } cases[] = {
      {"counted, no table", {}, false, 0},
      {"counted, with its table", {}, true, 6},
  };
  for (const Case& c : cases) {
    // Both cases write the same path, so the second writes over the first case's file, which holds
    // the same wheel.
    const std::string path = dir / "made.BIN";
    wheels::KeepSettings settings;
    settings.limits = c.limits;
    settings.prize_table = c.prize_table;
    const wheels::KeptWheel kept = wheels::KeepMadeWheel(wheel, path, settings);
    ASSERT_EQ(kept.verdict, KeepVerdict::kReady) << c.name;
    EXPECT_EQ(kept.told.size(), c.told_lines) << c.name;
    const auto bytes = platform::ReadWholeFile(path);
    ASSERT_TRUE(bytes) << c.name;
    // The file on disk must match byte for byte what the result reports it wrote.
    EXPECT_EQ(*bytes, kept.bytes) << c.name;
    const wheels::BinReadResult read = wheels::ReadBinWheel(*bytes);
    ASSERT_TRUE(read.wheel) << c.name << ": " << read.error;
    EXPECT_EQ(read.wheel->wheel.positions, wheel.positions) << c.name;
    EXPECT_EQ(read.wheel->stated, counts) << c.name;
  }
}

TEST(KeepMadeWheel, WritesNothingItCannotVouchForAndTellsWhy) {
  testing_support::TempDir dir;
  Wheel half = Made(6, 14, 3, 4);
  // Halving the positions and then rounding down to a multiple of 6 keeps whole games of 6. For
  // example, 84 positions become 42, that is 7 games.
  half.positions.resize(half.positions.size() / 2 / 6 * 6);
  Wheel wide = Made(3, 62, 2, 2);  // position 62 has no character in the text form
  wheels::KeepSettings text;
  text.form = KeptForm::kText;
  // Without its prize counts the file would fail its own check.
  const Wheel whole = Made(6, 14, 3, 4);
  // With no seconds left the prizes are not counted. The note is taken from CheckMadeWheel so the
  // expected message can be built from it.
  wheels::KeepSettings no_time;
  no_time.limits.seconds_left = 0;
  const std::string uncounted = wheels::CheckMadeWheel(whole, no_time.limits).note;
  ASSERT_EQ(uncounted.rfind("prize counts not counted: the analysis takes about ", 0), 0u);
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
      {"no time to count the prizes", whole, no_time, KeepVerdict::kPrizesNotCounted,
       uncounted +
           "; the guarantee holds (fast check), but a file without its prize counts "
           "fails its own check: " +
           dir / "out" + " not written; give the run more seconds"},
  };
  // Every refused case must tell exactly one fault line and leave no file at all at the path.
  for (const Case& c : cases) {
    const wheels::KeptWheel kept = wheels::KeepMadeWheel(c.wheel, dir / "out", c.settings);
    EXPECT_EQ(kept.verdict, c.verdict) << c.name;
    ASSERT_EQ(kept.told.size(), 1u) << c.name;
    EXPECT_TRUE(kept.told[0].fault) << c.name;
    EXPECT_EQ(kept.told[0].text, c.told) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir / "out")) << c.name;
  }

  // A file the user made read-only stays as it is, even when it is to be replaced.
  dir.WriteText("locked.BIN", "mine");
  // Owner read alone takes away write permission, so even with replace_other set the keep must
  // stop and leave "mine" in the file.
  std::filesystem::permissions(dir / "locked.BIN", std::filesystem::perms::owner_read);
  wheels::KeepSettings replace;
  replace.replace_other = true;
  const wheels::KeptWheel locked =
      wheels::KeepMadeWheel(Made(6, 10, 3, 3), dir / "locked.BIN", replace);
  EXPECT_EQ(locked.verdict, KeepVerdict::kNotWritten);
  EXPECT_TRUE(AnyLineStartsWith(locked.told, true, dir / "locked.BIN" + " is read-only."));
  const auto left = platform::ReadWholeFile(dir / "locked.BIN");
  EXPECT_EQ(std::string(left->begin(), left->end()), "mine");
}

// A pick-8 wheel is written and ready, yet its first told line is a note flagged as a fault. The
// pick-6 wheel afterwards tells nothing, so the note belongs to the pick size.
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

// Two wheels of one guarantee share a file name: a file holding another wheel, or no wheel,
// stays unless the caller says it may be replaced; the same wheel made again replaces its file
// quietly, even when the file's prize counts were not counted.
TEST(KeepMadeWheel, ReplacesAFileHoldingAnotherWheelOnlyWhenAskedTo) {
  testing_support::TempDir dir;
  const Wheel wheel = Made(6, 14, 3, 4);
  // Dropping the last game (6 positions) gives a different wheel with the same shape and
  // guarantee, so it targets the same file name.
  Wheel fewer = wheel;  // another wheel of the same guarantee
  fewer.positions.resize(fewer.positions.size() - 6);
  const std::string path = dir / "63214.BIN";
  // As an earlier run wrote it when it had no time to count the prizes.
  const std::vector<uint8_t> same_uncounted = wheels::EncodeShortFormBin(wheel, {});
  const std::vector<uint8_t> other = wheels::EncodeShortFormBin(fewer, {});
  // The same other wheel in text form must also be recognised as another wheel, not as an
  // unreadable file.
  const std::string text = wheels::WheelText(fewer, {}, {});
  const std::vector<uint8_t> other_text(text.begin(), text.end());
  const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};

  wheels::KeepSettings as_text;
  as_text.form = KeptForm::kText;
  wheels::KeepSettings replace;
  replace.replace_other = true;
  // The message names the wheel found in the file by its fewer games, not the wheel being kept.
  const std::string another = path + " holds another wheel (pick 6, 14 numbers, " +
                              std::to_string(fewer.GameCount()) +
                              " games, win 3 with 4 right); not replaced";
  struct Case {
    const char* name;
    std::vector<uint8_t> there;
    wheels::KeepSettings settings;
    KeepVerdict verdict;
    std::string told;  // the first line told; empty: none
  } cases[] = {
      {"another wheel", other, {}, KeepVerdict::kOtherFileThere, another},
      {"another wheel in the text form", other_text, as_text, KeepVerdict::kOtherFileThere,
       another},
      {"not a wheel",
       mine,
       {},
       KeepVerdict::kOtherFileThere,
       path + " holds a file that is not a wheel (the file is text, not a BIN wheel); not "
              "replaced"},
      {"larger than any BIN wheel",
       std::vector<uint8_t>(wheellib::kLargestBinFile + 1, 0),
       {},
       KeepVerdict::kOtherFileThere,
       path + " holds a file that is not a wheel (larger than any BIN wheel); not replaced"},
      {"the same wheel, uncounted before", same_uncounted, {}, KeepVerdict::kReady, ""},
      {"another wheel, replaced as asked", other, replace, KeepVerdict::kReady, ""},
  };
  // Each case first puts its file at the path. When nothing is told, the file is replaced and must
  // now state the analysed counts. When something is told, the file must be left exactly as it
  // was.
  for (const Case& c : cases) {
    dir.Write("63214.BIN", c.there);
    const wheels::KeptWheel kept = wheels::KeepMadeWheel(wheel, path, c.settings);
    EXPECT_EQ(kept.verdict, c.verdict) << c.name;
    const std::vector<uint8_t> after = dir.Read("63214.BIN");
    if (c.told.empty()) {
      EXPECT_TRUE(kept.told.empty()) << c.name << ": " << kept.told[0].text;
      EXPECT_EQ(after, kept.bytes) << c.name;
      EXPECT_EQ(wheels::ReadBinWheel(after).wheel->stated, wheels::AnalyzeWheel(wheel).counts)
          << c.name;
    } else {
      ASSERT_EQ(kept.told.size(), 1u) << c.name;
      EXPECT_TRUE(kept.told[0].fault) << c.name;
      EXPECT_EQ(kept.told[0].text, c.told) << c.name;
      EXPECT_EQ(after, c.there) << c.name;
    }
  }

  // The file written straight from its bytes (text wheels into BIN files) is guarded the same.
  dir.Write("63214.BIN", other);
  wheels::ToldLines told;
  EXPECT_EQ(wheels::WriteWheelFile(path, wheel, KeptForm::kBin, same_uncounted, false, told),
            KeepVerdict::kOtherFileThere);
  EXPECT_EQ(dir.Read("63214.BIN"), other);
  EXPECT_EQ(wheels::WriteWheelFile(path, wheel, KeptForm::kBin, same_uncounted, true, told),
            KeepVerdict::kReady);
  EXPECT_EQ(dir.Read("63214.BIN"), same_uncounted);
}

// The recipe keeps its wheels in the text form, and a later run with --improve starts from the
// wheel kept there when it is one of the line's shape.
TEST(KeptRecipeWheel, ReadsBackAWheelKeptInTheTextFormOnlyForItsOwnShape) {
  testing_support::TempDir dir;
  const Wheel wheel = Made(6, 12, 3, 4);
  // The recipe line asks for the same pick 6, 12 numbers, win 3 with 4 right as the wheel made
  // above.
  const wheels::Recipe recipe = wheels::ParseRecipe("6 12 3 4 0 1 5000\n");
  ASSERT_EQ(recipe.error, "");
  wheels::KeepSettings text;
  text.form = KeptForm::kText;
  // Without its prize counts the file would fail its own check.
  const Wheel whole = Made(6, 14, 3, 4);
  wheels::KeepSettings no_time;
  no_time.limits.seconds_left = 0;
  const std::string uncounted = wheels::CheckMadeWheel(whole, no_time.limits).note;
  ASSERT_EQ(uncounted.rfind("prize counts not counted: the analysis takes about ", 0), 0u);
  // These comments end up in the text file, including the "# made by:" line checked below.
  text.comments = wheels::RecipeWheelComments("r.txt", recipe.entries[0], wheel, "");
  const std::string path = dir / wheels::WheelTextFileName(wheel);
  ASSERT_EQ(wheels::KeepMadeWheel(wheel, path, text).verdict, KeepVerdict::kReady);

  // The wheel kept is read back only because it matches the shape the recipe entry requests.
  const auto kept =
      wheels::KeptRecipeWheel(path, wheels::RequestedWheel(recipe.entries[0].request));
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->positions, wheel.positions);
  const auto written = platform::ReadWholeFile(path);
  EXPECT_NE(std::string(written->begin(), written->end())
                .find("# made by: wheelgen recipe r.txt, line 6 12 3 4 0 1 5000\n"),
            std::string::npos);

  // Changing only win_size makes the shape differ, so the file no longer counts as this line's
  // wheel.
  Wheel other_shape = wheel;
  other_shape.win_size = 2;
  EXPECT_FALSE(wheels::KeptRecipeWheel(path, other_shape));
  // A missing file and a file that does not read back as the wheel both give nothing rather than
  // an error.
  EXPECT_FALSE(wheels::KeptRecipeWheel(dir / "none.txt", wheel));
  dir.WriteText("broken.txt", "wheel 6 12 3 4 0 2\n123456\n");
  EXPECT_FALSE(wheels::KeptRecipeWheel(dir / "broken.txt", wheel));
}

}  // namespace
