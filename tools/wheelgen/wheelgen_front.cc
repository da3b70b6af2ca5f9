/*
 * Helpers the wheelgen commands share. Faults go to standard error and reports to standard output.
 * Options are parsed with messages that name the range they miss. A make request is built from the
 * read numbers, and the output path and whether it may replace another wheel are chosen. KeepMade
 * runs the last step after making a wheel: it calls Keep to check and write it, then PrintMade for
 * its line, and records the written path. EndOfSearch then uses that path when Ctrl-C stopped the
 * run.
 */
#include "wheelgen/wheelgen_front.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

#include "platform/interrupt.h"
#include "text/text_format.h"
#include "text/whole_number.h"
#include "wheels/search/parallel_search.h"

namespace wheelgen {

using text::ParseWholeNumber;
using wheels::Wheel;

// The prefix keeps faults on standard error apart from the report lines on standard output.
void TellFault(const std::string& text) { std::fprintf(stderr, "wheelgen: %s\n", text.c_str()); }

void TellNotWritten(const std::string& path) { TellFault(wheels::NotWrittenText(path)); }

void Tell(const wheels::ToldLines& lines) {
  for (const wheels::ToldLine& line : lines) {
    if (line.fault) {
      TellFault(line.text);
    } else {
      std::printf("%s\n", line.text.c_str());
    }
  }
}

std::string NotABinWheel(const std::string& path, const wheels::BinReadResult& read) {
  // Only when the file was read as text is the import command added to the reason.
  if (!read.text) return read.error;
  return read.error + ": for a wheel written as text, run wheelgen import " + path;
}

namespace {

std::string UnknownOption(std::string_view word) { return "unknown option " + std::string(word); }

// "--NAME 'V' must be at least LOW" or "... at most HIGH" for a whole number out of range;
// empty for a word that is no whole number at all.
std::string OutOfRange(std::string_view option, std::string_view value, uint64_t low,
                       uint64_t high) {
  const std::string given = std::string(option) + " '" + std::string(value) + "' must be at ";
  // A value that is not a whole number yields an empty string, so each caller picks its own
  // wording for that case.
  switch (text::MissedRange(value, low, high)) {
    case text::RangeMiss::kBelow:
      return given + "least " + std::to_string(low);
    case text::RangeMiss::kAbove:
      return given + "most " + std::to_string(high);
    case text::RangeMiss::kNotAWholeNumber:
      break;
  }
  return "";
}

std::string NotANumberIn(std::string_view option, std::string_view value, uint64_t low,
                         uint64_t high) {
  // For example, K '300' gives "must be at most 255", and K 'x' gives "K 'x' is not a number
  // 0..255".
  const std::string out_of_range = OutOfRange(option, value, low, high);
  if (!out_of_range.empty()) return out_of_range;
  return std::string(option) + " '" + std::string(value) + "' is not a number " +
         std::to_string(low) + ".." + std::to_string(high);
}

std::string NotJobs(std::string_view option, std::string_view value, uint64_t low, uint64_t high) {
  const std::string out_of_range = OutOfRange(option, value, low, high);
  if (!out_of_range.empty()) return out_of_range;
  // Same as NotANumberIn without "a number", e.g. "--jobs 'x' is not 1..8" when kMaxJobs is 8.
  return std::string(option) + " '" + std::string(value) + "' is not " + std::to_string(low) +
         ".." + std::to_string(high);
}

}  // namespace

text::CommandLine ReadWords(Words words, std::vector<std::string_view> valued,
                            std::vector<std::string_view> flags) {
  // UnknownOption and NotANumberIn are passed as the makers of the parser's fault messages.
  return text::CommandLine(
      words, {std::move(flags), std::move(valued), true, true, true, UnknownOption, NotANumberIn});
}

std::string NotAWholeNumber(std::string_view option, std::string_view value, uint64_t low,
                            uint64_t high) {
  const std::string out_of_range = OutOfRange(option, value, low, high);
  if (!out_of_range.empty()) return out_of_range;
  return std::string(option) + " '" + std::string(value) + "' is not a whole number";
}

bool ReadNumbers(const text::CommandLine& args, const std::vector<std::string>& positional_names,
                 const std::vector<NumberOption>& options, std::map<std::string, uint64_t>& values,
                 std::string& error) {
  const std::vector<std::string>& positional = args.positional();
  // Too many or too few positional words fail alike, naming the count expected.
  if (positional.size() != positional_names.size()) {
    error = "expected " + text::Plural(static_cast<int>(positional_names.size()), "number");
    return false;
  }
  for (size_t i = 0; i < positional_names.size(); ++i) {
    // A value above 255 fails here too; NotANumberIn then words it as out of range rather than not
    // a number.
    const auto value = ParseWholeNumber(positional[i], 255);
    if (!value) {
      error = NotANumberIn(positional_names[i], positional[i], 0, 255);
      return false;
    }
    values[positional_names[i]] = *value;
  }
  for (const NumberOption& option : options) {
    // Number reports its own fault in `error`, worded by NotAWholeNumber.
    const auto value = args.Number("--" + option.name, option.low, option.high, option.fallback,
                                   error, NotAWholeNumber);
    // Stops at the first bad option; `values` keeps whatever was read before it.
    if (!value) return false;
    values[option.name] = *value;
  }
  return true;
}

wheels::MakeRequest RequestOf(std::map<std::string, uint64_t>& v, int jobs) {
  wheels::MakeRequest request;
  request.pick_size = static_cast<int>(v["K"]);
  request.numbers_used = static_cast<int>(v["N"]);
  request.win_size = static_cast<int>(v["W"]);
  request.right_size = static_cast<int>(v["M"]);
  // std::map::operator[] inserts 0 for a missing key, so an absent "power" gives 0. The min guards
  // the narrowing to int.
  request.power_numbers = static_cast<int>(std::min<uint64_t>(v["power"], 255));
  request.jobs = jobs;
  return request;
}

std::optional<int> JobsOption(const text::CommandLine& args, std::string& error) {
  if (!args.Value("--jobs")) return wheels::DefaultJobs();
  // Only a --jobs that was given is range-checked, from 1 to kMaxJobs.
  const auto jobs = args.Number("--jobs", 1, wheels::kMaxJobs, 0, error, NotJobs);
  if (!jobs) return std::nullopt;
  return static_cast<int>(*jobs);
}

std::string OutputPath(const text::CommandLine& args, const Wheel& wheel) {
  // value_or takes its argument already built, so the wheel's file name is made even when --out is
  // given.
  return args.Value("--out").value_or(wheels::WheelFileName(wheel));
}

bool ReplacesOther(const text::CommandLine& args) {
  // Naming a file with --out counts as consent to replace whatever it holds.
  return args.Has("--force") || args.Value("--out").has_value();
}

const char kInterruptNotice[] =
    "wheelgen: interrupted: the search stops; the best wheel found so far is checked and "
    "written (Ctrl-C again ends at once)\n";

int EndOfSearch(int code, const std::string& written, const wheels::SearchClock* clock) {
  // A run past its time limit is told even when Ctrl-C also stopped it.
  if (clock != nullptr) {
    const std::string overrun = clock->OverrunLine();
    if (!overrun.empty()) TellFault(overrun);
  }
  if (!platform::Interrupted()) return code;
  // Report lines still buffered on standard output come out before the fault lines and the end of
  // the run.
  std::fflush(stdout);
  if (written.empty()) {
    TellFault("interrupted; nothing written");
  } else {
    TellFault("interrupted; wrote the best wheel found so far: " + written);
  }
  // The run ends here the way Ctrl-C ends a program, so a script running wheelgen stops too.
  platform::EndAsInterrupted();
}

double ProcessorSeconds() { return static_cast<double>(std::clock()) / CLOCKS_PER_SEC; }

wheels::KeepSettings BinFile(const wheels::CheckLimits& limits, bool prize_table,
                             bool replace_other) {
  wheels::KeepSettings settings;
  settings.limits = limits;
  settings.prize_table = prize_table;
  settings.replace_other = replace_other;
  return settings;
}

bool Keep(const Wheel& wheel, const std::string& path, const wheels::KeepSettings& settings,
          const char* replace_hint) {
  const wheels::KeptWheel kept = wheels::KeepMadeWheel(wheel, path, settings);
  // The engine's lines come first; the hint follows only when another wheel's file was left alone.
  Tell(kept.told);
  if (kept.verdict == wheels::KeepVerdict::kOtherFileThere) TellFault(replace_hint);
  return kept.verdict == wheels::KeepVerdict::kReady;
}

void PrintMade(const std::string& path, const Wheel& wheel, const wheels::MadeWheel& made,
               double processor_seconds) {
  // The path is left-aligned in 14 columns so the lines of several wheels line up.
  std::printf("%-14s %s  (", path.c_str(), DescribeWheel(wheel).c_str());
  // The search figures are shown only when greedy_games is positive.
  if (made.greedy_games > 0) {
    std::printf("greedy %d, %llu steps, ", made.greedy_games,
                static_cast<unsigned long long>(made.steps_used));
  }
  std::printf("%.2f s)\n", processor_seconds);
}

int KeepMade(const text::CommandLine& args, const wheels::MadeWheel& made, double processor_start,
             const wheels::CheckLimits& limits, std::string& written) {
  // No wheel means the making failed, and made.error says why.
  if (!made.wheel) {
    TellFault(made.error);
    return 1;
  }
  const std::string path = OutputPath(args, *made.wheel);
  if (!Keep(*made.wheel, path, BinFile(limits, true, ReplacesOther(args)))) return 1;
  // `written` is set only after Keep succeeds, so EndOfSearch never names a file that was not
  // written.
  written = path;
  // Elapsed processor time is taken after keeping, so it includes the check.
  PrintMade(path, *made.wheel, made, ProcessorSeconds() - processor_start);
  return 0;
}

}  // namespace wheelgen
