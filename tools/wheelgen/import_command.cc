// wheelgen import FILE.TXT: a wheel written as text, one game a line, into a BIN file with the
// strongest guarantee it holds (or the one given, when it holds).
#include <cstdio>

#include "platform/files.h"
#include "text/block_lines.h"
#include "text/text_format.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheellib/wheel_limits.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/make/import_guarantee.h"
#include "wheels/make/plain_wheel.h"

namespace wheelgen {

using namespace wheels;

// Returns 0 only when a BIN file was written; every fault or refusal returns 1, and option faults
// go through Usage instead.
int Import(Words words) {
  const text::CommandLine args =
      ReadWords(words, {"--numbers", "--power", "--win", "--right", "--out"}, {"--force"});
  std::string error = args.error();
  if (error.empty() && args.positional().size() != 1) error = "import needs one text file";
  // The two are compared only for presence, so one given without the other is refused before
  // either value is read.
  if (error.empty() && args.Value("--win").has_value() != args.Value("--right").has_value()) {
    error = "--win and --right go together";
  }
  // Each option's fault replaces the one before it.
  const auto numbers = args.Number("--numbers", 1, wheellib::kMaxPlayedNumbers, 0, error);
  const auto power = args.Number("--power", 0, kMaxPowerNumbers, 0, error);
  const auto win = args.Number("--win", 1, kMaxPickSize, 0, error);
  const auto right = args.Number("--right", 1, kMaxRightSize, 0, error);
  if (!error.empty()) return Usage(error);
  const std::string& path = args.positional()[0];
  const auto file =
      platform::BinaryFile::Open(platform::ResolvePath(path), platform::BinaryFile::Mode::kRead);
  if (!file) {
    TellFault("cannot read " + path);
    return 1;
  }
  // With --numbers or --power not given, both are passed to the reader as 0.
  const PlainWheelRead read = ReadPlainWheel(
      text::FileBlocks(*file), {static_cast<int>(*numbers), static_cast<int>(*power)});
  // Warnings are shown even when the read then fails.
  for (const std::string& warning : read.warnings) TellFault(path + ": warning: " + warning);
  if (!read.wheel) {
    TellFault(path + ": " + read.error);
    return 1;
  }
  Wheel wheel = *read.wheel;
  const Coverage coverage = MeasureCoverage(wheel);
  // Checked before anything is printed, so no guarantee lines appear for a wheel that could not be
  // measured.
  if (coverage.too_large) {
    TellFault(path + ": too large to check every draw");
    return 1;
  }
  std::printf("%s: %s of %d numbers over %d numbers\n", path.c_str(),
              text::Plural(wheel.GameCount(), "game").c_str(), wheel.pick_size, wheel.numbers_used);
  for (const std::string& line : GuaranteeLines(coverage)) std::printf("%s\n", line.c_str());
  std::optional<Guarantee> asked;
  // A --win of 0 (its default) means no guarantee was asked for; because --right is required
  // alongside --win, `--win 3 --right 4` gives Guarantee{3, 4}.
  if (*win > 0) asked = Guarantee{static_cast<int>(*win), static_cast<int>(*right)};
  const ImportGuarantee chosen = ChooseImportGuarantee(wheel, coverage, asked);
  // The chooser's message is shown whether or not a guarantee was chosen.
  Tell(chosen.told);
  if (!chosen.chosen) return 1;
  // The chosen guarantee is set on the wheel before ValidateWheel, so validation sees the sizes
  // that will be written.
  wheel.win_size = chosen.chosen->win;
  wheel.right_size = chosen.chosen->right;
  const std::string problem = ValidateWheel(wheel);
  if (!problem.empty()) {
    TellFault(path + ": " + problem + "; not written");
    return 1;
  }
  const std::string out = OutputPath(args, wheel);
  if (!Keep(wheel, out, BinFile({}, true, ReplacesOther(args)))) return 1;
  std::printf("%-14s %s\n", out.c_str(), DescribeWheel(wheel).c_str());
  return 0;
}

}  // namespace wheelgen
