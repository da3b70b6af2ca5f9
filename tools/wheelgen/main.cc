// wheelgen: makes wheels (searched or full), writes them as short-form BIN files for the
// library append tool, and checks BIN wheels against their stated guarantee and prize counts;
// also makes the empty library the append tool starts from, and version-3 copies of libraries.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "platform/interrupt.h"
#include "platform/locked_change.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"
#include "text/whole_number.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/core/wheel.h"
#include "wheels/make/best_wheel.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/budget_wheel.h"
#include "wheels/make/empty_library.h"
#include "wheels/make/made_wheel_check.h"
#include "wheels/make/plain_wheel.h"
#include "wheels/make/recipe.h"
#include "wheels/make/recipe_wheel.h"
#include "wheels/make/version3_copy.h"
#include "wheels/make/wheel_check.h"
#include "wheels/make/wheel_maker.h"
#include "wheels/make/wheel_repair.h"
#include "wheels/make/wheel_text.h"
#include "wheels/search/parallel_search.h"

namespace {

using namespace wheels;
using text::ParseWholeNumber;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kDefaultSteps = 200000;
constexpr uint32_t kDefaultTitleKey = 0x2B7E1516;

const char kUsage[] =
    "usage:\n"
    "  wheelgen make K N W M [--power P] [--games B] [--seed S] [--steps S] [--seconds T]\n"
    "                [--jobs J] [--out FILE.BIN]\n"
    "      a small wheel of K numbers a game over N positions that wins W whenever M drawn\n"
    "      numbers are among the N; the power positions 1..P are in every game; J searches\n"
    "      (default: one a core; at most one a core runs at once), the smallest wheel kept.\n"
    "      With --games, B games that win W for as many of those draws as they can, written\n"
    "      with the guarantee they really hold. --seconds T bounds the whole run\n"
    "  wheelgen best K N W M [--power P] [--seconds T] [--jobs J] [--out FILE.BIN]\n"
    "               [--no-write]\n"
    "      the smallest wheel the constructions and the searches find together within T\n"
    "      seconds (default 60), checked and written as make writes it (with --no-write\n"
    "      checked only), with the method that made it and the best known size\n"
    "  wheelgen full K N [--power P] [--out FILE.BIN]\n"
    "      the full wheel: every combination\n"
    "  wheelgen check [--guarantee | --coverage] FILE.BIN [FILE.BIN ...]\n"
    "      checks each file's guarantee (and, without --guarantee, its prize counts) against\n"
    "      its games; a failing guarantee is told by the draws it misses; --coverage shows\n"
    "      instead the share of the draws with M right that win W, for every W <= M <= K\n"
    "  wheelgen import FILE.TXT [--numbers N] [--power P] [--win W --right M] [--out FILE.BIN]\n"
    "      a wheel written as text, one game a line, into a BIN file with the strongest\n"
    "      guarantee it holds (or the one given, when it holds)\n"
    "  wheelgen repair FILE.BIN [--seconds T] [--jobs J] [--out FILE.BIN]\n"
    "      adds to a wheel whose guarantee fails the fewest games the search finds in T seconds\n"
    "      (10 by default, J searches at once) so that it holds; written over FILE unless --out\n"
    "      names another file\n"
    "  wheelgen recipe FILE [--dir DIR] [--part I/N] [--form bin|text] [--jobs J] [--improve]\n"
    "      makes every wheel of a recipe (lines of K N W M P SEED STEPS, or K N W M P best T for\n"
    "      best in T seconds on J processors, default 1) into DIR; with --part, only every N-th\n"
    "      wheel from the I-th on; --form text writes each as K-N-W-M-P.txt in the compact text\n"
    "      form instead of a BIN file; with --improve a wheel kept there stays unless the line\n"
    "      makes a smaller one (a best line starts from it; one at the best known size stays)\n"
    "  wheelgen bins FILE.txt [FILE.txt ...] --dir DIR\n"
    "      checks the guarantee of each wheel in the text form against every draw and writes\n"
    "      it into DIR as a BIN file; fails when any guarantee does not hold\n"
    "  wheelgen newlib FILE.WLB --title TEXT --pick K [--key KEY]\n"
    "      a new library with no wheels for pick size K (4..7), its title stored scrambled\n"
    "      under the non-zero KEY (decimal or 0x hex); an existing file is never replaced.\n"
    "      VARNW shows a title without \"Pick\" under the name of its edition instead\n"
    "  wheelgen version3 LIBRARY.WLB COPY.WLB\n"
    "      a copy of a version-4 library in the version-3 layout\n";

std::string HelpText() {
  return std::string(
             "wheelgen makes wheels (searched for few games, or full), writes them as BIN files\n"
             "for tavrin, checks BIN wheels against their guarantee and prize counts, and makes\n"
             "empty libraries and version-3 copies of libraries.\n\n") +
         kUsage +
         "  wheelgen --help\n"
         "      shows this text\n"
         "  wheelgen --version\n"
         "      shows the version\n"
         "\n"
         "Ctrl-C to make, best, repair or recipe stops the search and writes the best wheel\n"
         "found so far, checked; a second Ctrl-C ends at once.\n"
         "\n"
         "See wheelgen(1), wlb(5).\n";
}

// A file the player made read-only is refused by the safe replace, and named as such.
void TellNotWritten(const std::string& path) {
  if (platform::IsReadOnlyFile(path)) {
    std::fprintf(stderr, "wheelgen: %s is read-only.\n", path.c_str());
  } else {
    std::fprintf(stderr, "wheelgen: cannot write %s\n", path.c_str());
  }
}

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "wheelgen: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 1;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

const char kInterruptNotice[] =
    "wheelgen: interrupted: the search stops; the best wheel found so far is checked and "
    "written (Ctrl-C again ends at once)\n";

// After Ctrl-C, the prize analysis of the wheel found so far is made only when it takes about
// this long at most; otherwise its guarantee alone is checked, as when the time runs out.
constexpr double kAnalysisSecondsAfterInterrupt = 5;

// A run is told to have taken longer than its limit only beyond this; less is the time it takes
// to see a stop and to write the file.
constexpr double kOverrunToldAfter = 0.5;

// What ends a search early: Ctrl-C, and with a limit of seconds the end of the run less the time
// that what follows the search will take for the best wheel so far (AnalysisReserve): the
// guarantee lines of a budget wheel (`required_walks`), and the prize analysis when the wheel
// is to be written. So the limit bounds the whole run, the check of the wheel included.
class SearchClock {
 public:
  // `limit` 0: none.
  SearchClock(double limit, const Wheel& shape, int games, int required_walks, bool analysis)
      : start_(Clock::now()),
        limit_(limit),
        shape_(shape),
        games_(games),
        required_walks_(required_walks),
        analysis_(analysis) {}

  bool ShouldStop() const {
    if (platform::Interrupted()) return true;
    if (limit_ <= 0) return false;
    const double reserve =
        analysis_ ? AnalysisReserve(shape_, games_, limit_, required_walks_) : kSearchStopSeconds;
    return SecondsSince(start_) >= limit_ - reserve;
  }
  std::function<bool()> Stop() const {
    return [this] { return ShouldStop(); };
  }
  // The games of the best wheel so far, which the time kept for its analysis depends on.
  void Better(int games) { games_ = games; }

  // For the check of the wheel found: the time left, and a stop when it is up.
  // An analysis that was started is not cut short: its prize counts would be lost and the file
  // would fail its own check. One whose estimate does not fit is not started.
  CheckLimits Limits() const {
    CheckLimits limits;
    if (limit_ > 0) limits.seconds_left = limit_ - SecondsSince(start_);
    if (platform::Interrupted()) {
      limits.seconds_left = std::min(limits.seconds_left, kAnalysisSecondsAfterInterrupt);
    }
    return limits;
  }

  // A run past its limit is told: the search stops in time, but the walks over every draw
  // after it (a budget wheel's guarantee lines, the check of the guarantee) are never cut
  // short, since a wheel is never written unchecked, and may take longer than estimated.
  void TellIfOver() const {
    const double took = SecondsSince(start_);
    if (limit_ <= 0 || took <= limit_ + kOverrunToldAfter || platform::Interrupted()) return;
    std::fprintf(stderr,
                 "wheelgen: the run took %.2f s, more than the %g s given: the checks of the "
                 "wheel after the search are never cut short\n",
                 took, limit_);
  }

 private:
  Clock::time_point start_;
  double limit_;
  Wheel shape_;
  int games_;
  int required_walks_;
  bool analysis_;
};

// After a search: when Ctrl-C stopped it, says what became of the wheel found so far
// (`written`, empty when nothing was) and ends as Ctrl-C ends a program, so that a script
// running wheelgen stops too; otherwise tells a run past its `clock`'s limit and gives back
// `code`.
int EndOfSearch(int code, const std::string& written, const SearchClock* clock = nullptr) {
  if (clock != nullptr) clock->TellIfOver();
  if (!platform::Interrupted()) return code;
  std::fflush(stdout);
  if (written.empty()) {
    std::fprintf(stderr, "wheelgen: interrupted; nothing written\n");
  } else {
    std::fprintf(stderr, "wheelgen: interrupted; wrote the best wheel found so far: %s\n",
                 written.c_str());
  }
  platform::EndAsInterrupted();
}

// Positional arguments and --name value options.
struct Arguments {
  std::vector<std::string> positional;
  std::map<std::string, std::string> options;
  std::string error;
};

Arguments SplitArguments(int argc, char** argv, int first,
                         const std::vector<std::string>& known_options) {
  Arguments args;
  for (int i = first; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg.rfind("--", 0) != 0) {
      args.positional.push_back(arg);
      continue;
    }
    const std::string name = arg.substr(2);
    bool known = false;
    for (const auto& k : known_options) known = known || k == name;
    if (!known || i + 1 >= argc) {
      args.error = known ? arg + " needs a value" : "unknown option " + arg;
      return args;
    }
    args.options[name] = argv[++i];
  }
  return args;
}

// Reads the numeric values of `names` (positional first, then options with defaults).
bool ReadNumbers(const Arguments& args, const std::vector<std::string>& positional_names,
                 const std::map<std::string, uint64_t>& option_defaults,
                 std::map<std::string, uint64_t>& values, std::string& error) {
  if (args.positional.size() != positional_names.size()) {
    error = "expected " + std::to_string(positional_names.size()) + " numbers";
    return false;
  }
  for (size_t i = 0; i < positional_names.size(); ++i) {
    const auto value = ParseWholeNumber(args.positional[i], 255);
    if (!value) {
      error = positional_names[i] + " '" + args.positional[i] + "' is not a number 0..255";
      return false;
    }
    values[positional_names[i]] = *value;
  }
  for (const auto& [name, fallback] : option_defaults) {
    const auto it = args.options.find(name);
    const auto value = it == args.options.end() ? std::optional<uint64_t>(fallback)
                                                : ParseWholeNumber(it->second, UINT64_MAX);
    if (!value) {
      error = "--" + name + " '" + it->second + "' is not a whole number";
      return false;
    }
    values[name] = *value;
  }
  return true;
}

// The wheel K N W M with --power P that make and best read, searched with `jobs` at once.
MakeRequest RequestOf(std::map<std::string, uint64_t>& v, int jobs) {
  MakeRequest request;
  request.pick_size = static_cast<int>(v["K"]);
  request.numbers_used = static_cast<int>(v["N"]);
  request.win_size = static_cast<int>(v["W"]);
  request.right_size = static_cast<int>(v["M"]);
  request.power_numbers = static_cast<int>(std::min<uint64_t>(v["power"], 255));
  request.jobs = jobs;
  return request;
}

// --jobs J: 1..kMaxJobs searches at once, one a core when it is not given; nullopt (and
// `error` set) for anything else.
std::optional<int> JobsOption(const Arguments& args, std::string& error) {
  const auto it = args.options.find("jobs");
  if (it == args.options.end()) return DefaultJobs();
  const auto jobs = ParseWholeNumber(it->second, kMaxJobs);
  if (!jobs || *jobs < 1) {
    error = "--jobs '" + it->second + "' is not 1.." + std::to_string(kMaxJobs);
    return std::nullopt;
  }
  return static_cast<int>(*jobs);
}

void PrintPrizeTable(const Wheel& wheel, const PrizeCounts& counts) {
  const int k = wheel.pick_size;
  std::printf("  correct  most games with h hits      fewest games with h hits\n");
  std::printf("  %7d  w/o jackpot:    -", k);
  for (int i = 0; i < 3; ++i) std::printf(" %5u", counts[kWithoutJackpotStart + i]);
  std::printf("\n");
  for (int row = 0; row < 4; ++row) {
    std::printf("  %7d  ", k - row);
    for (int pass = 0; pass < 2; ++pass) {
      const int base = pass == 0 ? kMaximumStart : 0;
      for (int column = 0; column < row; ++column) std::printf("     -");
      for (int column = 0; column <= 3 - row; ++column) {
        std::printf(" %5u", counts[base + MinimumEntry(row, column)]);
      }
      std::printf(pass == 0 ? "    " : "\n");
    }
  }
}

// Says, before a BIN file is written, when the library append tool will not take it.
void TellAppendRefusal(const std::string& path, const Wheel& wheel) {
  const std::string refusal = AppendRefusal(wheel);
  if (!refusal.empty())
    std::fprintf(stderr, "wheelgen: note: %s: %s\n", path.c_str(), refusal.c_str());
}

// Verifies a made wheel and writes it, as a BIN file or, with `text_comments`, in the text
// form; false (and nothing written) when anything fails. Within `limits` the prize counts may
// be left uncounted (0 in the file), which is said in a line of its own.
bool VerifyAndWrite(const Wheel& wheel, const std::string& path, bool show_table,
                    const std::optional<std::vector<std::string>>& text_comments = std::nullopt,
                    const CheckLimits& limits = {}) {
  if (AnalysisWork(wheel) > kMaxAnalysisWork) {
    std::fprintf(stderr, "wheelgen: %s is too large to check every draw; not written\n",
                 path.c_str());
    return false;
  }
  const std::string unusable = ShortFormProblem(wheel);
  if (!unusable.empty()) {
    std::fprintf(stderr, "wheelgen: %s: %s; not written\n", path.c_str(), unusable.c_str());
    return false;
  }
  if (text_comments && wheel.numbers_used > kMaxTextPosition) {
    std::fprintf(stderr, "wheelgen: %s: the text form names positions up to %d; not written\n",
                 path.c_str(), kMaxTextPosition);
    return false;
  }
  const MadeWheelCheck check = CheckMadeWheel(wheel, limits);
  if (check.too_large) {
    std::fprintf(stderr, "wheelgen: %s: %s; not written\n", path.c_str(), check.note.c_str());
    return false;
  }
  if (!check.guarantee_holds) {
    std::fprintf(stderr, "wheelgen: the made wheel fails its guarantee; not written\n");
    return false;
  }
  std::vector<uint8_t> bytes;
  if (text_comments) {
    const std::string text = WheelText(wheel, check.counts, *text_comments);
    bytes.assign(text.begin(), text.end());
  } else {
    bytes = EncodeShortFormBin(wheel, check.counts);
    TellAppendRefusal(path, wheel);
  }
  if (!platform::SafeReplace(path, bytes)) {
    TellNotWritten(path);
    return false;
  }
  if (!check.counted) {
    std::printf("%s; the guarantee holds (fast check), and %s holds 0 for every prize count\n",
                check.note.c_str(), path.c_str());
  } else if (show_table) {
    PrintPrizeTable(wheel, check.counts);
  }
  return true;
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

// One line per made wheel; the time is processor time (making and checking), which does not
// depend on what else the machine is doing.
void PrintMade(const std::string& path, const Wheel& wheel, const MadeWheel& made,
               double processor_seconds) {
  std::printf("%-14s %s  (", path.c_str(), DescribeWheel(wheel).c_str());
  if (made.greedy_games > 0) {
    std::printf("greedy %d, %llu steps, ", made.greedy_games,
                static_cast<unsigned long long>(made.steps_used));
  }
  std::printf("%.2f s)\n", processor_seconds);
}

std::string OutputPath(const Arguments& args, const Wheel& wheel) {
  const auto it = args.options.find("out");
  return it != args.options.end() ? it->second : WheelFileName(wheel);
}

// `written` is set to the file written.
int RunMade(const Arguments& args, const MadeWheel& made, double processor_start,
            const CheckLimits& limits, std::string& written) {
  if (!made.wheel) {
    std::fprintf(stderr, "wheelgen: %s\n", made.error.c_str());
    return 1;
  }
  const std::string path = OutputPath(args, *made.wheel);
  if (!VerifyAndWrite(*made.wheel, path, true, std::nullopt, limits)) return 1;
  written = path;
  PrintMade(path, *made.wheel, made, ProcessorSeconds() - processor_start);
  return 0;
}

// A wheel to a budget: its share of the draws, the guarantees it holds, and its BIN file with
// the strongest of them.
int RunBudget(const Arguments& args, const MadeWheel& budget, int right_size,
              double processor_start, const CheckLimits& limits, std::string& written) {
  if (!budget.wheel) {
    std::fprintf(stderr, "wheelgen: %s\n", budget.error.c_str());
    return 1;
  }
  const Wheel& wheel = *budget.wheel;
  std::printf("%s\n", BudgetShareText(budget, right_size).c_str());
  for (const std::string& line : budget.guarantee_lines) std::printf("%s\n", line.c_str());
  if (budget.guarantee == BudgetGuarantee::kNone) {
    std::printf("The games hold no guarantee a BIN file can state: nothing written.\n");
    return 1;
  }
  if (budget.guarantee == BudgetGuarantee::kWeakOnly) {
    std::printf(
        "No win of %d or more is guaranteed: the BIN file states win %d with %d right "
        "and is not meant for a library.\n",
        LowestStatedWin(wheel.power_numbers), wheel.win_size, wheel.right_size);
  }
  const std::string path = OutputPath(args, wheel);
  if (!VerifyAndWrite(wheel, path, true, std::nullopt, limits)) return 1;
  written = path;
  std::printf("%-14s %s  (%llu steps, %.2f s)\n", path.c_str(), DescribeWheel(wheel).c_str(),
              static_cast<unsigned long long>(budget.steps_used),
              ProcessorSeconds() - processor_start);
  return 0;
}

int Make(int argc, char** argv) {
  const Arguments args =
      SplitArguments(argc, argv, 2, {"power", "games", "seed", "steps", "seconds", "jobs", "out"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error;
  if (!error.empty() ||
      !ReadNumbers(
          args, {"K", "N", "W", "M"},
          {{"power", 0}, {"games", 0}, {"seed", 1}, {"steps", kDefaultSteps}, {"seconds", 0}}, v,
          error)) {
    return Usage(error);
  }
  const auto jobs = JobsOption(args, error);
  if (!jobs) return Usage(error);
  platform::StopOnInterrupt(kInterruptNotice);
  MakeRequest request = RequestOf(v, *jobs);
  request.seed = v["seed"];
  request.steps = v["steps"];
  // --seconds bounds the whole run: the search leaves time for the analysis of its best wheel
  // (and a budget wheel's guarantee lines before it) when that takes at most half the limit,
  // and the analysis is skipped when it does not fit.
  const bool budget = args.options.count("games") > 0;
  // The budget search keeps its count of games from its start.
  const int budget_games = budget ? static_cast<int>(std::min<uint64_t>(v["games"], INT32_MAX)) : 0;
  SearchClock clock(static_cast<double>(std::min<uint64_t>(v["seconds"], 1'000'000'000)),
                    RequestedWheel(request), budget_games, budget ? 1 : 0, true);
  request.should_stop = clock.Stop();
  if (!budget) request.on_better = [&clock](int games) { clock.Better(games); };
  const double processor_start = ProcessorSeconds();
  std::string written;
  if (budget) {
    const MadeWheel made = MakeBudgetWheel(request, budget_games);
    return EndOfSearch(
        RunBudget(args, made, request.right_size, processor_start, clock.Limits(), written),
        written, &clock);
  }
  const MadeWheel made = MakeWheel(request);
  return EndOfSearch(RunMade(args, made, processor_start, clock.Limits(), written), written,
                     &clock);
}

// Takes `flag` (a word without a value, anywhere after the command) out of `args`; whether it
// was there.
bool TakeFlag(std::vector<char*>& args, std::string_view flag) {
  const auto found = std::find_if(args.begin() + 2, args.end(),
                                  [flag](const char* a) { return std::string_view(a) == flag; });
  if (found == args.end()) return false;
  args.erase(found);
  return true;
}

// --no-write (anywhere) makes and checks the wheel and prints its line without the prize
// analysis a BIN file needs, which takes long for large wheels.
int Best(int argc, char** argv) {
  std::vector<char*> kept(argv, argv + argc);
  const bool write = !TakeFlag(kept, "--no-write");
  const Arguments args = SplitArguments(static_cast<int>(kept.size()), kept.data(), 2,
                                        {"power", "seconds", "jobs", "out"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error;
  if (!error.empty() ||
      !ReadNumbers(args, {"K", "N", "W", "M"}, {{"power", 0}, {"seconds", 60}}, v, error)) {
    return Usage(error);
  }
  const auto jobs = JobsOption(args, error);
  if (!jobs) return Usage(error);
  platform::StopOnInterrupt(kInterruptNotice);
  const double seconds = static_cast<double>(std::min<uint64_t>(v["seconds"], 1'000'000'000));
  MakeRequest request = RequestOf(v, *jobs);
  // The seconds bound the whole run: the methods share them, less what the check of the
  // smallest wheel so far will take.
  SearchClock clock(seconds, RequestedWheel(request), 0, 0, write);
  request.should_stop = clock.Stop();
  request.on_better = [&clock](int games) { clock.Better(games); };
  const MadeWheel best = MakeBestWheel(request, seconds);
  for (const auto& line : best.rejected)
    std::fprintf(stderr, "wheelgen: rejected %s\n", line.c_str());
  if (!best.wheel) {
    std::fprintf(stderr, "wheelgen: %s\n", best.error.c_str());
    return EndOfSearch(1, "", &clock);
  }
  const std::string path = write ? OutputPath(args, *best.wheel) : "";
  if (write && !VerifyAndWrite(*best.wheel, path, true, std::nullopt, clock.Limits())) {
    return EndOfSearch(1, "", &clock);
  }
  std::printf("%s\n", BestWheelLine(*best.wheel, best.method).c_str());
  return EndOfSearch(0, path, &clock);
}

int Full(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"power", "out"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error;
  if (!error.empty() || !ReadNumbers(args, {"K", "N"}, {{"power", 0}}, v, error)) {
    return Usage(error);
  }
  const double processor_start = ProcessorSeconds();
  const MadeWheel made = MakeFullWheel(static_cast<int>(v["K"]), static_cast<int>(v["N"]),
                                       static_cast<int>(std::min<uint64_t>(v["power"], 255)));
  std::string written;
  return RunMade(args, made, processor_start, {}, written);
}

// The shares of the draws each wheel wins, as a table.
bool ShowCoverage(const std::vector<uint8_t>& bytes) {
  const BinReadResult read = ReadBinWheel(bytes);
  std::string problem = read.error;
  if (problem.empty()) problem = ValidateWheel(read.wheel->wheel);
  if (!problem.empty()) {
    std::printf("  FAIL %s\n", problem.c_str());
    return false;
  }
  std::printf("  wheel %s\n", DescribeWheel(read.wheel->wheel).c_str());
  const Coverage coverage = MeasureCoverage(read.wheel->wheel);
  if (coverage.too_large) {
    std::printf("  FAIL too large to count every draw\n");
    return false;
  }
  for (const std::string& line : CoverageTable(coverage)) std::printf("  %s\n", line.c_str());
  return true;
}

int Check(int argc, char** argv) {
  CheckScope scope = CheckScope::kEverything;
  bool coverage = false;
  std::vector<const char*> files;
  for (int i = 2; i < argc; ++i) {
    if (std::string_view(argv[i]) == "--guarantee") {
      scope = CheckScope::kGuaranteeOnly;
    } else if (std::string_view(argv[i]) == "--coverage") {
      coverage = true;
    } else {
      files.push_back(argv[i]);
    }
  }
  if (files.empty()) return Usage("check needs a file");
  bool all_good = true;
  for (const char* file : files) {
    std::printf("%s\n", file);
    const auto bytes = platform::ReadWholeFile(file);
    if (!bytes) {
      std::printf("  FAIL cannot read the file\n");
      all_good = false;
      continue;
    }
    if (coverage) {
      all_good = ShowCoverage(*bytes) && all_good;
      continue;
    }
    const CheckReport report = CheckBinWheel(*bytes, scope);
    for (const auto& line : report.lines) std::printf("  %s\n", line.c_str());
    std::printf("  %s\n", report.good ? "GOOD" : "NOT GOOD");
    all_good = all_good && report.good;
  }
  return all_good ? 0 : 1;
}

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

// An option's whole-number value within low..high; `fallback` when it is not given.
std::optional<int> OptionNumber(const Arguments& args, const std::string& name, int low, int high,
                                int fallback, std::string& error) {
  const auto it = args.options.find(name);
  if (it == args.options.end()) return fallback;
  const auto value = ParseWholeNumber(it->second, static_cast<uint64_t>(high));
  if (!value || *value < static_cast<uint64_t>(low)) {
    error = "--" + name + " '" + it->second + "' is not a number " + std::to_string(low) + ".." +
            std::to_string(high);
    return std::nullopt;
  }
  return static_cast<int>(*value);
}

// The wheel kept in the text form at `path`, when there is one of the recipe line's shape.
std::optional<Wheel> KeptWheel(const std::string& path, const Wheel& shape) {
  if (!platform::FileExists(path)) return std::nullopt;
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return std::nullopt;
  TextWheelRead read = ParseWheelText(std::string(bytes->begin(), bytes->end()));
  if (!read.wheel) return std::nullopt;
  const Wheel& kept = read.wheel->wheel;
  if (!SameShape(kept, shape) || !ValidateWheel(kept).empty()) return std::nullopt;
  return std::move(read.wheel->wheel);
}

int RunRecipe(int argc, char** argv) {
  std::vector<char*> kept_args(argv, argv + argc);
  const bool improve = TakeFlag(kept_args, "--improve");
  const Arguments args = SplitArguments(static_cast<int>(kept_args.size()), kept_args.data(), 2,
                                        {"dir", "part", "form", "jobs"});
  if (!args.error.empty() || args.positional.size() != 1) return Usage(args.error);
  const auto form_option = args.options.find("form");
  const bool as_text = form_option != args.options.end() && form_option->second == "text";
  if (form_option != args.options.end() && !as_text && form_option->second != "bin") {
    return Usage("--form '" + form_option->second + "' is neither bin nor text");
  }
  if (improve && !as_text) return Usage("--improve works on wheels kept in the text form");
  int part = 1;
  int parts = 1;
  const auto part_option = args.options.find("part");
  if (part_option != args.options.end() && !ParsePart(part_option->second, part, parts)) {
    return Usage("--part '" + part_option->second + "' is not I/N with 1 <= I <= N");
  }
  std::string error;
  const auto jobs = OptionNumber(args, "jobs", 1, kMaxJobs, 1, error);
  if (!jobs) return Usage(error);
  const auto text = platform::ReadWholeFile(args.positional[0]);
  if (!text) {
    std::fprintf(stderr, "wheelgen: cannot read %s\n", args.positional[0].c_str());
    return 1;
  }
  const Recipe recipe = ParseRecipe(std::string(text->begin(), text->end()));
  if (!recipe.error.empty()) {
    std::fprintf(stderr, "wheelgen: %s: %s\n", args.positional[0].c_str(), recipe.error.c_str());
    return 1;
  }
  const auto dir_option = args.options.find("dir");
  const std::string dir = dir_option == args.options.end() ? "" : dir_option->second + "/";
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
    const std::optional<Wheel> kept = improve ? KeptWheel(dir + name, shape) : std::nullopt;
    const MadeWheel made = MakeRecipeWheel(entry, *jobs, kept ? &*kept : nullptr);
    if (!made.kept_since.empty()) {
      std::printf("%-14s %s  (kept: %s, %.2f s)\n", name.c_str(), DescribeWheel(*kept).c_str(),
                  made.kept_since.c_str(), ProcessorSeconds() - processor_start);
      continue;
    }
    if (!made.wheel) {
      std::fprintf(stderr, "wheelgen: line %d: %s\n", entry.line, made.error.c_str());
      all_made = false;
      continue;
    }
    const Wheel& wheel = *made.wheel;
    const auto& r = entry.request;
    std::optional<std::vector<std::string>> comments;
    if (as_text) {
      comments = std::vector<std::string>{
          DescribeWheel(wheel),
          "made by: wheelgen recipe " + platform::SplitPath(args.positional[0]).name + ", line " +
              std::to_string(r.pick_size) + " " + std::to_string(r.numbers_used) + " " +
              std::to_string(r.win_size) + " " + std::to_string(r.right_size) + " " +
              std::to_string(r.power_numbers) + " " + RecipeMethodText(entry)};
      if (!made.method.empty()) comments->push_back("method: " + made.method);
    }
    if (!VerifyAndWrite(wheel, dir + name, false, comments)) {
      all_made = false;
      continue;
    }
    written = dir + name;
    ++made_count;
    PrintMade(name, wheel, made, ProcessorSeconds() - processor_start);
  }
  std::printf("%d wheels made in %.2f s (%.2f s of processor time)\n", made_count,
              SecondsSince(run_start), ProcessorSeconds());
  return EndOfSearch(all_made ? 0 : 1, written);
}

// The build's step from the wheels kept as text to the BIN files the append tool reads: every
// guarantee is checked against every draw first.
int TextToBins(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"dir"});
  if (!args.error.empty() || args.positional.empty() || !args.options.count("dir")) {
    return Usage(args.error.empty() ? "bins needs text files and --dir" : args.error);
  }
  const std::string dir = args.options.at("dir") + "/";
  bool all_good = true;
  for (const std::string& path : args.positional) {
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) {
      std::fprintf(stderr, "wheelgen: cannot read %s\n", path.c_str());
      all_good = false;
      continue;
    }
    const TextWheelRead read = ParseWheelText(std::string(bytes->begin(), bytes->end()));
    std::string problem = read.error;
    if (problem.empty()) problem = ValidateWheel(read.wheel->wheel);
    if (problem.empty()) problem = ShortFormProblem(read.wheel->wheel);
    if (!problem.empty()) {
      std::fprintf(stderr, "wheelgen: %s: %s\n", path.c_str(), problem.c_str());
      all_good = false;
      continue;
    }
    const Wheel& wheel = read.wheel->wheel;
    const GuaranteeCheck check = CheckGuarantee(wheel);
    const std::string told = DescribeGuaranteeCheck(wheel, check);
    if (!check.holds()) {
      std::fprintf(stderr, "wheelgen: %s: guarantee win %d with %d right: %s\n", path.c_str(),
                   wheel.win_size, wheel.right_size, told.c_str());
      all_good = false;
      continue;
    }
    const std::string name = WheelFileName(wheel);
    TellAppendRefusal(dir + name, wheel);
    if (!platform::SafeReplace(dir + name, EncodeShortFormBin(wheel, read.wheel->counts))) {
      TellNotWritten(dir + name);
      all_good = false;
      continue;
    }
    std::printf("%-14s %s: guarantee %s\n", name.c_str(), DescribeWheel(wheel).c_str(),
                told.c_str());
  }
  return all_good ? 0 : 1;
}

// The whole file, or nullopt after telling that it cannot be read.
std::optional<std::vector<uint8_t>> ReadInput(const std::string& path) {
  auto bytes = platform::ReadWholeFile(path);
  if (!bytes) std::fprintf(stderr, "wheelgen: cannot read %s\n", path.c_str());
  return bytes;
}

// The guarantee the imported wheel is written with: the one asked for when it holds, else the
// strongest it holds; nullopt (and the reason told) when there is none to write.
std::optional<Guarantee> ChooseImportGuarantee(Wheel wheel, const Coverage& coverage,
                                               std::optional<Guarantee> asked) {
  if (!asked) {
    const auto strongest = StrongestGuarantee(coverage, LowestStatedWin(wheel.power_numbers));
    if (!strongest) std::printf("The wheel holds no guarantee: nothing written.\n");
    return strongest;
  }
  wheel.win_size = asked->win;
  wheel.right_size = asked->right;
  const std::string problem = ValidateDimensions(wheel);
  if (!problem.empty()) {
    std::fprintf(stderr, "wheelgen: %s\n", problem.c_str());
    return std::nullopt;
  }
  const GuaranteeCheck check = CheckGuarantee(wheel);
  if (check.holds()) return asked;
  std::printf("Win %d with %d Right: %s: nothing written.\n", asked->win, asked->right,
              DescribeGuaranteeCheck(wheel, check).c_str());
  return std::nullopt;
}

int Import(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"numbers", "power", "win", "right", "out"});
  std::string error = args.error;
  if (error.empty() && args.positional.size() != 1) error = "import needs one text file";
  if (error.empty() && args.options.count("win") != args.options.count("right")) {
    error = "--win and --right go together";
  }
  const auto numbers = OptionNumber(args, "numbers", 1, wheellib::kMaxPlayedNumbers, 0, error);
  const auto power = OptionNumber(args, "power", 0, kMaxPowerNumbers, 0, error);
  const auto win = OptionNumber(args, "win", 1, kMaxPickSize, 0, error);
  const auto right = OptionNumber(args, "right", 1, kMaxRightSize, 0, error);
  if (!error.empty()) return Usage(error);
  const std::string& path = args.positional[0];
  const auto file =
      platform::BinaryFile::Open(platform::ResolvePath(path), platform::BinaryFile::Mode::kRead);
  if (!file) {
    std::fprintf(stderr, "wheelgen: cannot read %s\n", path.c_str());
    return 1;
  }
  const PlainWheelRead read = ReadPlainWheel(text::FileBlocks(*file), {*numbers, *power});
  for (const std::string& warning : read.warnings) {
    std::fprintf(stderr, "wheelgen: %s: warning: %s\n", path.c_str(), warning.c_str());
  }
  if (!read.wheel) {
    std::fprintf(stderr, "wheelgen: %s: %s\n", path.c_str(), read.error.c_str());
    return 1;
  }
  Wheel wheel = *read.wheel;
  const Coverage coverage = MeasureCoverage(wheel);
  if (coverage.too_large) {
    std::fprintf(stderr, "wheelgen: %s: too large to check every draw\n", path.c_str());
    return 1;
  }
  std::printf("%s: %d games of %d numbers over %d numbers\n", path.c_str(), wheel.GameCount(),
              wheel.pick_size, wheel.numbers_used);
  for (const std::string& line : GuaranteeLines(coverage)) std::printf("%s\n", line.c_str());
  std::optional<Guarantee> asked;
  if (*win > 0) asked = Guarantee{*win, *right};
  const auto chosen = ChooseImportGuarantee(wheel, coverage, asked);
  if (!chosen) return 1;
  wheel.win_size = chosen->win;
  wheel.right_size = chosen->right;
  const std::string problem = ValidateWheel(wheel);
  if (!problem.empty()) {
    std::fprintf(stderr, "wheelgen: %s: %s; not written\n", path.c_str(), problem.c_str());
    return 1;
  }
  const std::string out = OutputPath(args, wheel);
  if (!VerifyAndWrite(wheel, out, true)) return 1;
  std::printf("%-14s %s\n", out.c_str(), DescribeWheel(wheel).c_str());
  return 0;
}

constexpr int kDefaultRepairSeconds = 10;

int Repair(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"seconds", "jobs", "out"});
  std::string error = args.error;
  if (error.empty() && args.positional.size() != 1) error = "repair needs one BIN file";
  const auto seconds = OptionNumber(args, "seconds", 1, 86400, kDefaultRepairSeconds, error);
  const auto jobs = JobsOption(args, error);
  if (!error.empty()) return Usage(error);
  const std::string& path = args.positional[0];
  const auto bytes = ReadInput(path);
  if (!bytes) return 1;
  const BinReadResult read = ReadBinWheel(*bytes);
  if (!read.wheel) {
    std::fprintf(stderr, "wheelgen: %s: %s\n", path.c_str(), read.error.c_str());
    return 1;
  }
  const Wheel& wheel = read.wheel->wheel;
  platform::StopOnInterrupt(kInterruptNotice);
  // The seconds bound the whole run, the check of the mended wheel included.
  SearchClock clock(*seconds, wheel, wheel.GameCount(), 0, true);
  ShapedSearchSettings settings;
  settings.steps = UINT64_MAX;
  settings.should_stop = clock.Stop();
  settings.on_better = [&clock, games = wheel.GameCount()](uint64_t added) {
    clock.Better(games + static_cast<int>(std::min<uint64_t>(added, kMaxGames)));
  };
  const MadeWheel repaired = RepairWheel(wheel, settings, *jobs);
  if (!repaired.error.empty()) {
    std::fprintf(stderr, "wheelgen: %s: %s\n", path.c_str(), repaired.error.c_str());
    return EndOfSearch(1, "", &clock);
  }
  const std::string stated = "win " + std::to_string(wheel.win_size) + " with " +
                             std::to_string(wheel.right_size) + " right";
  if (repaired.already_holds) {
    std::printf("%s: %s already holds for all %s draws; left as it is\n", path.c_str(),
                stated.c_str(), WithThousands(repaired.draws).c_str());
    return 0;
  }
  std::printf("%s: %s misses %s of %s draws\n", path.c_str(), stated.c_str(),
              WithThousands(repaired.missed).c_str(), WithThousands(repaired.draws).c_str());
  const Wheel& mended = *repaired.wheel;
  const auto out_option = args.options.find("out");
  const std::string out = out_option != args.options.end() ? out_option->second : path;
  if (!VerifyAndWrite(mended, out, false, std::nullopt, clock.Limits())) {
    return EndOfSearch(1, "", &clock);
  }
  std::printf("added %d game%s, %d in all: %-14s %s\n", repaired.added,
              repaired.added == 1 ? "" : "s", mended.GameCount(), out.c_str(),
              DescribeWheel(mended).c_str());
  return EndOfSearch(0, out, &clock);
}

// Decimal, or hexadecimal after "0x"; 32 bits.
std::optional<uint32_t> ParseKey(const std::string& text) {
  const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
  const std::string_view digits = std::string_view(text).substr(hex ? 2 : 0);
  uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

int NewLibrary(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"title", "pick", "key"});
  if (!args.error.empty()) return Usage(args.error);
  if (args.positional.size() != 1 || !args.options.count("title") || !args.options.count("pick")) {
    return Usage("newlib needs a file, --title and --pick");
  }
  const std::string& path = args.positional[0];
  const std::string& title = args.options.at("title");
  const auto pick = ParseWholeNumber(args.options.at("pick"), 255);
  const auto key_option = args.options.find("key");
  const auto key = key_option == args.options.end() ? std::optional(kDefaultTitleKey)
                                                    : ParseKey(key_option->second);
  if (!pick) return Usage("--pick '" + args.options.at("pick") + "' is not a number");
  if (!key) return Usage("--key '" + key_option->second + "' is not a 32-bit number");
  const std::string problem = EmptyLibraryProblem(title, static_cast<int>(*pick), *key);
  if (!problem.empty()) return Usage(problem);
  // Made only while the name is free: a file another program makes meanwhile stays as it is.
  switch (platform::WriteUnderLock(path, EmptyLibraryBytes(title, static_cast<int>(*pick), *key),
                                   false, {})) {
    case platform::LockedWriteResult::kWritten:
      return 0;
    case platform::LockedWriteResult::kNameTaken:
      std::fprintf(stderr, "wheelgen: %s exists; a library is never replaced\n", path.c_str());
      return 1;
    case platform::LockedWriteResult::kFailed:
      break;
  }
  TellNotWritten(path);
  return 1;
}

void TellWaiting(const std::string& path) {
  std::fprintf(stderr, "wheelgen: %s\n", platform::WaitingForFileLine(path).c_str());
}

int CopyAsVersion3(int argc, char** argv) {
  if (argc != 4) return Usage("version3 needs a library and the name of its copy");
  // An existing copy is a library another program may be changing: it is held from before the
  // library is read (which may be the copy itself) until the copy has replaced it.
  const std::string copy_path = argv[3];
  platform::LockedChange change =
      platform::LockedChange::Wait(copy_path, [&] { TellWaiting(copy_path); });
  const auto bytes = platform::ReadWholeFile(argv[2]);
  if (!bytes) {
    std::fprintf(stderr, "wheelgen: cannot read %s\n", argv[2]);
    return 1;
  }
  const Version3Copy copy = MakeVersion3Copy(*bytes);
  if (!copy.error.empty()) {
    std::fprintf(stderr, "wheelgen: %s: %s\n", argv[2], copy.error.c_str());
    return 1;
  }
  // No copy yet: one made meanwhile by another program is replaced under its lock.
  const auto tell = [&] { TellWaiting(copy_path); };
  const bool written = change.ready()
                           ? change.Replace(copy.bytes)
                           : platform::WriteUnderLock(copy_path, copy.bytes, true, tell) ==
                                 platform::LockedWriteResult::kWritten;
  if (!written) {
    TellNotWritten(copy_path);
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto code = platform::AnswerHelpOrVersion(arguments, "wheelgen", HelpText(), std::cout))
    return *code;
  if (argc < 2) return Usage("");
  const std::string command = argv[1];
  if (command == "make") return Make(argc, argv);
  if (command == "best") return Best(argc, argv);
  if (command == "full") return Full(argc, argv);
  if (command == "check") return Check(argc, argv);
  if (command == "recipe") return RunRecipe(argc, argv);
  if (command == "bins") return TextToBins(argc, argv);
  if (command == "import") return Import(argc, argv);
  if (command == "repair") return Repair(argc, argv);
  if (command == "newlib") return NewLibrary(argc, argv);
  if (command == "version3") return CopyAsVersion3(argc, argv);
  return Usage("unknown command " + command);
}
