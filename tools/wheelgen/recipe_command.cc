// wheelgen recipe FILE: every wheel of a recipe (or of a part of it) made into a directory, as
// BIN files or in the text form; with --improve a wheel kept there stays unless the line makes
// a smaller one.
#include <chrono>
#include <cstdio>

#include "platform/files.h"
#include "platform/interrupt.h"
#include "text/text_format.h"
#include "text/whole_number.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/make/recipe.h"
#include "wheels/make/recipe_wheel.h"
#include "wheels/make/wheel_text.h"
#include "wheels/search/parallel_search.h"

namespace wheelgen {

namespace {

using namespace wheels;
using Clock = std::chrono::steady_clock;
using text::ParseWholeNumber;

// "I/N" with 1 <= I <= N.
bool ParsePart(const std::string& text, int& part, int& parts) {
  const size_t slash = text.find('/');
  if (slash == std::string::npos) return false;
  const auto i = ParseWholeNumber(text.substr(0, slash), 1000);
  const auto n = ParseWholeNumber(text.substr(slash + 1), 1000);
  if (!i || !n || *i < 1 || *i > *n) return false;
  part = static_cast<int>(*i);
  parts = static_cast<int>(*n);
  return true;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

}  // namespace

int Recipe(Words words) {
  const text::CommandLine args =
      ReadWords(words, {"--dir", "--part", "--form", "--jobs"}, {"--improve", "--force"});
  const bool improve = args.Has("--improve");
  if (!args.error().empty()) return Usage(args.error());
  if (args.positional().size() != 1) return Usage("recipe needs one recipe file");
  const std::string& recipe_path = args.positional()[0];
  const auto form = args.Value("--form");
  const bool as_text = form == "text";
  if (form && !as_text && *form != "bin") {
    return Usage("--form '" + *form + "' is neither bin nor text");
  }
  if (improve && !as_text) return Usage("--improve works on wheels kept in the text form");
  int part = 1;
  int parts = 1;
  const auto part_option = args.Value("--part");
  if (part_option && !ParsePart(*part_option, part, parts)) {
    return Usage("--part '" + *part_option + "' is not I/N with 1 <= I <= N");
  }
  std::string error;
  const auto jobs = args.Number("--jobs", 1, kMaxJobs, 1, error);
  if (!jobs) return Usage(error);
  const auto text = platform::ReadWholeFile(recipe_path);
  if (!text) {
    TellFault("cannot read " + recipe_path);
    return 1;
  }
  const wheels::Recipe recipe = ParseRecipe(std::string(text->begin(), text->end()));
  if (!recipe.error.empty()) {
    TellFault(recipe_path + ": " + recipe.error);
    return 1;
  }
  const auto dir_option = args.Value("--dir");
  const std::string dir = dir_option ? *dir_option + "/" : "";
  int made_count = 0;
  bool all_made = true;
  std::string written;  // the wheel of the line in the making, once it is written
  const Clock::time_point run_start = Clock::now();
  // Ctrl-C stops the wheel in the making, which is written as far as it got; no line after it
  // is made.
  platform::StopOnInterrupt(kInterruptNotice);
  for (RecipeEntry entry : RecipePart(recipe, part, parts)) {
    if (platform::Interrupted()) break;
    written.clear();
    std::fflush(stdout);  // a line a wheel, as it is made, also into a log file
    entry.request.should_stop = [] { return platform::Interrupted(); };
    const double processor_start = ProcessorSeconds();
    const Wheel shape = RequestedWheel(entry.request);
    const std::string name = as_text ? WheelTextFileName(shape) : WheelFileName(shape);
    const std::optional<Wheel> kept = improve ? KeptRecipeWheel(dir + name, shape) : std::nullopt;
    const MadeWheel made = MakeRecipeWheel(entry, static_cast<int>(*jobs), kept ? &*kept : nullptr);
    if (!made.kept_since.empty()) {
      std::printf("%-14s %s  (kept: %s, %.2f s)\n", name.c_str(), DescribeWheel(*kept).c_str(),
                  made.kept_since.c_str(), ProcessorSeconds() - processor_start);
      continue;
    }
    if (!made.wheel) {
      TellFault("line " + std::to_string(entry.line) + ": " + made.error);
      all_made = false;
      continue;
    }
    const Wheel& wheel = *made.wheel;
    KeepSettings settings;
    // With --improve the wheel kept there was read and weighed: the made one replaces it.
    settings.replace_other = improve || args.Has("--force");
    if (as_text) {
      settings.form = KeptForm::kText;
      settings.comments =
          RecipeWheelComments(platform::SplitPath(recipe_path).name, entry, wheel, made.method);
    }
    if (!Keep(wheel, dir + name, settings, kForce)) {
      all_made = false;
      continue;
    }
    written = dir + name;
    ++made_count;
    PrintMade(name, wheel, made, ProcessorSeconds() - processor_start);
  }
  std::printf("%s made in %.2f s (%.2f s of processor time)\n",
              text::Plural(made_count, "wheel").c_str(), SecondsSince(run_start),
              ProcessorSeconds());
  return EndOfSearch(all_made ? 0 : 1, written);
}

}  // namespace wheelgen
