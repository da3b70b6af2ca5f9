// wheelgen best K N W M: the smallest wheel the constructions and the searches find together
// within the seconds given, checked and written as make writes it, with the method that made it.
#include <algorithm>
#include <cstdio>

#include "platform/interrupt.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/make/best_wheel.h"

namespace wheelgen {

using namespace wheels;

// --no-write (anywhere) makes and checks the wheel and prints its line without the prize
// analysis a BIN file needs, which takes long for large wheels.
int Best(Words words) {
  const text::CommandLine args =
      ReadWords(words, {"--power", "--seconds", "--jobs", "--out"}, {"--no-write", "--force"});
  const bool write = !args.Has("--no-write");
  std::map<std::string, uint64_t> v;
  std::string error = args.error();
  if (!error.empty() ||
      !ReadNumbers(args, {"K", "N", "W", "M"},
                   {{"power", 0, 0, 255}, {"seconds", 60, 0, kMostSeconds}}, v, error)) {
    return Usage(error);
  }
  const auto jobs = JobsOption(args, error);
  if (!jobs) return Usage(error);
  platform::StopOnInterrupt(kInterruptNotice);
  const double seconds = static_cast<double>(v["seconds"]);
  MakeRequest request = RequestOf(v, *jobs);
  // The seconds bound the whole run: the methods share them, less what the check of the
  // smallest wheel so far will take.
  SearchClock clock(seconds, RequestedWheel(request), 0, 0, write);
  request.should_stop = clock.Stop();
  request.on_better = [&clock](int games) { clock.Better(games); };
  const MadeWheel best = MakeBestWheel(request, seconds);
  for (const auto& line : best.rejected) TellFault("rejected " + line);
  if (!best.wheel) {
    TellFault(best.error);
    return EndOfSearch(1, "", &clock);
  }
  const std::string path = write ? OutputPath(args, *best.wheel) : "";
  if (write && !Keep(*best.wheel, path, BinFile(clock.Limits(), true, ReplacesOther(args)))) {
    return EndOfSearch(1, "", &clock);
  }
  // The file written leads the line, as make's does.
  const std::string line = BestWheelLine(*best.wheel, best.method);
  if (write) {
    std::printf("%-14s %s\n", path.c_str(), line.c_str());
  } else {
    std::printf("%s\n", line.c_str());
  }
  return EndOfSearch(0, path, &clock);
}

}  // namespace wheelgen
