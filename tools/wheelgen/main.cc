// wheelgen: makes wheels (searched or full), writes them as short-form BIN files for the
// library append tool, and checks BIN wheels against their stated guarantee and prize counts.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "wheelgen/bin_file.h"
#include "wheelgen/prize_analysis.h"
#include "wheelgen/recipe.h"
#include "wheelgen/wheel.h"
#include "wheelgen/wheel_check.h"
#include "wheelgen/wheel_maker.h"

namespace {

using namespace wheelgen;
using Clock = std::chrono::steady_clock;

constexpr uint64_t kDefaultSteps = 200000;

const char kUsage[] =
    "usage:\n"
    "  wheelgen make K N W M [--power P] [--seed S] [--steps S] [--seconds T] [--out FILE.BIN]\n"
    "      a small wheel of K numbers a game over N positions that wins W whenever M drawn\n"
    "      numbers are among the N; the power positions 1..P are in every game\n"
    "  wheelgen full K N [--power P] [--out FILE.BIN]\n"
    "      the full wheel: every combination\n"
    "  wheelgen check FILE.BIN [FILE.BIN ...]\n"
    "      checks each file's guarantee and prize counts against its games\n"
    "  wheelgen recipe FILE [--dir DIR]\n"
    "      makes every wheel of a recipe (lines of K N W M P SEED STEPS) into DIR\n";

int Usage(const std::string& problem) {
  if (!problem.empty()) std::fprintf(stderr, "wheelgen: %s\n", problem.c_str());
  std::fputs(kUsage, stderr);
  return 1;
}

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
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

std::optional<uint64_t> ParseCount(const std::string& text, uint64_t max) {
  if (text.empty() || text.size() > 20) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const uint64_t digit = static_cast<uint64_t>(c - '0');
    if (value > (max - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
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
    const auto value = ParseCount(args.positional[i], 255);
    if (!value) {
      error = positional_names[i] + " '" + args.positional[i] + "' is not a number 0..255";
      return false;
    }
    values[positional_names[i]] = *value;
  }
  for (const auto& [name, fallback] : option_defaults) {
    const auto it = args.options.find(name);
    const auto value = it == args.options.end() ? std::optional<uint64_t>(fallback)
                                                : ParseCount(it->second, UINT64_MAX);
    if (!value) {
      error = "--" + name + " '" + it->second + "' is not a whole number";
      return false;
    }
    values[name] = *value;
  }
  return true;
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

// Verifies a made wheel and writes it; false (and nothing written) when anything fails.
bool VerifyAndWrite(const Wheel& wheel, const std::string& path, bool show_table) {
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
  const WheelAnalysis analysis = AnalyzeWheel(wheel);
  if (!analysis.guarantee_holds) {
    std::fprintf(stderr, "wheelgen: the made wheel fails its guarantee; not written\n");
    return false;
  }
  const std::vector<uint8_t> bytes = EncodeShortFormBin(wheel, analysis.counts);
  if (!platform::SafeReplace(path, bytes)) {
    std::fprintf(stderr, "wheelgen: cannot write %s\n", path.c_str());
    return false;
  }
  if (show_table) PrintPrizeTable(wheel, analysis.counts);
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

int RunMade(const Arguments& args, const MadeWheel& made, double processor_start) {
  if (!made.wheel) {
    std::fprintf(stderr, "wheelgen: %s\n", made.error.c_str());
    return 1;
  }
  const std::string path = OutputPath(args, *made.wheel);
  if (!VerifyAndWrite(*made.wheel, path, true)) return 1;
  PrintMade(path, *made.wheel, made, ProcessorSeconds() - processor_start);
  return 0;
}

int Make(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"power", "seed", "steps", "seconds", "out"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error;
  if (!error.empty() ||
      !ReadNumbers(args, {"K", "N", "W", "M"},
                   {{"power", 0}, {"seed", 1}, {"steps", kDefaultSteps}, {"seconds", 0}}, v, error)) {
    return Usage(error);
  }
  const Clock::time_point start = Clock::now();
  MakeRequest request;
  request.pick_size = static_cast<int>(v["K"]);
  request.numbers_used = static_cast<int>(v["N"]);
  request.win_size = static_cast<int>(v["W"]);
  request.right_size = static_cast<int>(v["M"]);
  request.power_numbers = static_cast<int>(std::min<uint64_t>(v["power"], 255));
  request.seed = v["seed"];
  request.steps = v["steps"];
  if (v["seconds"] > 0) {
    const double limit = static_cast<double>(v["seconds"]);
    request.should_stop = [start, limit] { return SecondsSince(start) >= limit; };
  }
  const double processor_start = ProcessorSeconds();
  const MadeWheel made = MakeWheel(request);
  return RunMade(args, made, processor_start);
}

int Full(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"power", "out"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error;
  if (!error.empty() || !ReadNumbers(args, {"K", "N"}, {{"power", 0}}, v, error)) {
    return Usage(error);
  }
  const double processor_start = ProcessorSeconds();
  const MadeWheel made =
      MakeFullWheel(static_cast<int>(v["K"]), static_cast<int>(v["N"]),
                    static_cast<int>(std::min<uint64_t>(v["power"], 255)));
  return RunMade(args, made, processor_start);
}

int Check(int argc, char** argv) {
  if (argc < 3) return Usage("check needs a file");
  bool all_good = true;
  for (int i = 2; i < argc; ++i) {
    std::printf("%s\n", argv[i]);
    const auto bytes = platform::ReadWholeFile(argv[i]);
    if (!bytes) {
      std::printf("  FAIL cannot read the file\n");
      all_good = false;
      continue;
    }
    const CheckReport report = CheckBinWheel(*bytes);
    for (const auto& line : report.lines) std::printf("  %s\n", line.c_str());
    std::printf("  %s\n", report.good ? "GOOD" : "NOT GOOD");
    all_good = all_good && report.good;
  }
  return all_good ? 0 : 1;
}

int RunRecipe(int argc, char** argv) {
  const Arguments args = SplitArguments(argc, argv, 2, {"dir"});
  if (!args.error.empty() || args.positional.size() != 1) return Usage(args.error);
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
  std::map<std::string, int> made_at;  // file name -> recipe line
  bool all_made = true;
  const Clock::time_point run_start = Clock::now();
  for (const RecipeEntry& entry : recipe.entries) {
    const double processor_start = ProcessorSeconds();
    const MadeWheel made = MakeWheel(entry.request);
    if (!made.wheel) {
      std::fprintf(stderr, "wheelgen: line %d: %s\n", entry.line, made.error.c_str());
      all_made = false;
      continue;
    }
    const std::string name = WheelFileName(*made.wheel);
    if (made_at.count(name)) {
      std::fprintf(stderr, "wheelgen: line %d: %s was already made by line %d\n", entry.line,
                   name.c_str(), made_at[name]);
      all_made = false;
      continue;
    }
    made_at[name] = entry.line;
    if (!VerifyAndWrite(*made.wheel, dir + name, false)) {
      all_made = false;
      continue;
    }
    PrintMade(name, *made.wheel, made, ProcessorSeconds() - processor_start);
  }
  std::printf("%zu wheels made in %.2f s (%.2f s of processor time)\n", made_at.size(),
              SecondsSince(run_start), ProcessorSeconds());
  return all_made ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage("");
  const std::string command = argv[1];
  if (command == "make") return Make(argc, argv);
  if (command == "full") return Full(argc, argv);
  if (command == "check") return Check(argc, argv);
  if (command == "recipe") return RunRecipe(argc, argv);
  return Usage("unknown command " + command);
}
