// wheelgen full K N: the full wheel, every combination.
#include <algorithm>

#include "wheelgen/wheelgen_commands.h"

namespace wheelgen {

int Full(Words words) {
  const text::CommandLine args = ReadWords(words, {"--power", "--out"}, {"--force"});
  std::map<std::string, uint64_t> v;
  std::string error = args.error();
  // A parse error or a failed read of K, N or the power number goes to Usage with its message
  // before any wheel is made.
  if (!error.empty() || !ReadNumbers(args, {"K", "N"}, {{"power", 0, 0, 255}}, v, error)) {
    return Usage(error);
  }
  const double processor_start = ProcessorSeconds();
  // The power count is capped at 255 before the narrowing cast to int.
  const wheels::MadeWheel made =
      wheels::MakeFullWheel(static_cast<int>(v["K"]), static_cast<int>(v["N"]),
                            static_cast<int>(std::min<uint64_t>(v["power"], 255)));
  std::string written;
  return KeepMade(args, made, processor_start, {}, written);
}

}  // namespace wheelgen
