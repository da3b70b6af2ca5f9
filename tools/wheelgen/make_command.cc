// wheelgen make K N W M: the search's wheel for a guarantee, or with --games the games of a
// budget that win for as many draws as they can, written with the guarantee they hold.
#include <algorithm>
#include <cstdio>

#include "platform/interrupt.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/core/coverage_report.h"
#include "wheels/make/budget_wheel.h"

namespace wheelgen {

namespace {

using namespace wheels;

constexpr uint64_t kDefaultSteps = 200000;

// A wheel to a budget: its share of the draws, the guarantees it holds, and its BIN file with
// the strongest of them.
int KeepBudget(const text::CommandLine& args, const MadeWheel& budget, int right_size,
               double processor_start, const CheckLimits& limits, std::string& written) {
  if (!budget.wheel) {
    TellFault(budget.error);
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
  if (!Keep(wheel, path, BinFile(limits, true, ReplacesOther(args)))) return 1;
  written = path;
  std::printf("%-14s %s  (%llu steps, %.2f s)\n", path.c_str(), DescribeWheel(wheel).c_str(),
              static_cast<unsigned long long>(budget.steps_used),
              ProcessorSeconds() - processor_start);
  return 0;
}

}  // namespace

int Make(Words words) {
  const text::CommandLine args =
      ReadWords(words, {"--power", "--games", "--seed", "--steps", "--seconds", "--jobs", "--out"},
                {"--force"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error();
  if (!error.empty() || !ReadNumbers(args, {"K", "N", "W", "M"},
                                     {{"power", 0, 0, 255},
                                      {"games", 0},
                                      {"seed", 1},
                                      {"steps", kDefaultSteps},
                                      {"seconds", 0, 1, kMostSeconds}},
                                     v, error)) {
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
  // and a wheel whose analysis does not fit even then is not written (see SearchClock::Limits).
  const bool budget = args.Value("--games").has_value();
  // The budget search keeps its count of games from its start.
  const int budget_games = budget ? static_cast<int>(std::min<uint64_t>(v["games"], INT32_MAX)) : 0;
  SearchClock clock(static_cast<double>(v["seconds"]), RequestedWheel(request), budget_games,
                    budget ? 1 : 0, true);
  request.should_stop = clock.Stop();
  if (!budget) request.on_better = [&clock](int games) { clock.Better(games); };
  const double processor_start = ProcessorSeconds();
  std::string written;
  if (budget) {
    const MadeWheel made = MakeBudgetWheel(request, budget_games);
    return EndOfSearch(
        KeepBudget(args, made, request.right_size, processor_start, clock.Limits(), written),
        written, &clock);
  }
  const MadeWheel made = MakeWheel(request);
  return EndOfSearch(KeepMade(args, made, processor_start, clock.Limits(), written), written,
                     &clock);
}

}  // namespace wheelgen
