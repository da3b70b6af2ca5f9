// wheelgen repair FILE.BIN: adds to a wheel whose guarantee fails the fewest games the search
// finds in the seconds given, so that it holds.
#include <algorithm>
#include <cstdio>

#include "platform/files.h"
#include "platform/interrupt.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_repair.h"

namespace wheelgen {

using namespace wheels;

namespace {

constexpr int kDefaultRepairSeconds = 10;

}  // namespace

int Repair(Words words) {
  const text::CommandLine args = ReadWords(words, {"--seconds", "--jobs", "--out"});
  std::string error = args.error();
  if (error.empty() && args.positional().size() != 1) error = "repair needs one BIN file";
  // Each option's fault replaces the one before it.
  const auto seconds = args.Number("--seconds", 1, 86400, kDefaultRepairSeconds, error);
  const auto jobs = JobsOption(args, error);
  if (!error.empty()) return Usage(error);
  const std::string& path = args.positional()[0];
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) {
    TellFault("cannot read " + path);
    return 1;
  }
  const BinReadResult read = ReadBinWheel(*bytes);
  if (!read.wheel) {
    TellFault(path + ": " + NotABinWheel(path, read));
    return 1;
  }
  const Wheel& wheel = read.wheel->wheel;
  platform::StopOnInterrupt(kInterruptNotice);
  // The seconds bound the whole run, the check of the mended wheel included.
  SearchClock clock(static_cast<double>(*seconds), wheel, wheel.GameCount(), 0, true);
  ShapedSearchSettings settings;
  settings.steps = UINT64_MAX;
  settings.should_stop = clock.Stop();
  settings.on_better = [&clock, games = wheel.GameCount()](uint64_t added) {
    clock.Better(games + static_cast<int>(std::min<uint64_t>(added, kMaxGames)));
  };
  const MadeWheel repaired = RepairWheel(wheel, settings, *jobs);
  if (!repaired.error.empty()) {
    TellFault(path + ": " + repaired.error);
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
  const std::string out = args.Value("--out").value_or(path);
  // The file is the one repaired, or the one --out names: either way, the user's.
  if (!Keep(mended, out, BinFile(clock.Limits(), false, true))) return EndOfSearch(1, "", &clock);
  std::printf("added %d game%s, %d in all: %-14s %s\n", repaired.added,
              repaired.added == 1 ? "" : "s", mended.GameCount(), out.c_str(),
              DescribeWheel(mended).c_str());
  return EndOfSearch(0, out, &clock);
}

}  // namespace wheelgen
