// wheelgen bins FILE.txt ... --dir DIR: the build's step from the wheels kept as text to the
// BIN files the append tool reads; every guarantee is checked against every draw first.
#include <cstdio>

#include "platform/files.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/core/guarantee_check.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_text.h"

namespace wheelgen {

using namespace wheels;

int Bins(Words words) {
  const text::CommandLine args = ReadWords(words, {"--dir"}, {"--force"});
  if (!args.error().empty() || args.positional().empty() || !args.Value("--dir")) {
    return Usage(args.error().empty() ? "bins needs text files and --dir" : args.error());
  }
  const std::string dir = *args.Value("--dir") + "/";
  bool all_good = true;
  for (const std::string& path : args.positional()) {
    const auto bytes = platform::ReadWholeFile(path);
    if (!bytes) {
      TellFault("cannot read " + path);
      all_good = false;
      continue;
    }
    const TextWheelRead read = ParseWheelText(std::string(bytes->begin(), bytes->end()));
    std::string problem = read.error;
    if (problem.empty()) problem = ValidateWheel(read.wheel->wheel);
    if (problem.empty()) problem = ShortFormProblem(read.wheel->wheel);
    if (!problem.empty()) {
      TellFault(path + ": " + problem);
      all_good = false;
      continue;
    }
    // The prize counts are the text's own; the guarantee is checked here, by the fast check.
    const Wheel& wheel = read.wheel->wheel;
    const GuaranteeCheck check = CheckGuarantee(wheel);
    const std::string told = DescribeGuaranteeCheck(wheel, check);
    if (!check.holds()) {
      TellFault(path + ": guarantee win " + std::to_string(wheel.win_size) + " with " +
                std::to_string(wheel.right_size) + " right: " + told);
      all_good = false;
      continue;
    }
    const std::string name = WheelFileName(wheel);
    ToldLines written;
    const KeepVerdict verdict =
        WriteWheelFile(dir + name, wheel, KeptForm::kBin,
                       EncodeShortFormBin(wheel, read.wheel->counts), args.Has("--force"), written);
    Tell(written);
    if (verdict == KeepVerdict::kOtherFileThere) TellFault(kForce);
    if (verdict != KeepVerdict::kReady) {
      all_good = false;
      continue;
    }
    std::printf("%-14s %s: guarantee %s\n", name.c_str(), DescribeWheel(wheel).c_str(),
                told.c_str());
  }
  return all_good ? 0 : 1;
}

}  // namespace wheelgen
