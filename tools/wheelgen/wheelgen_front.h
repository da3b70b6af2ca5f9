// What wheelgen's commands share: the words of its faults and its usage, the reading of its
// numbers and options, the end of a search, and the lines that tell of a made wheel.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "text/command_line.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/keep_wheel.h"
#include "wheels/make/made_wheel.h"
#include "wheels/make/search_clock.h"
#include "wheels/make/wheel_maker.h"

namespace wheelgen {

// The words after the command's name.
using Words = std::span<const std::string>;

// A command line wheelgen cannot take: "wheelgen: PROBLEM" and a line that points to --help, on
// standard error (the usage itself when there is no problem to tell: no command given); exit
// code 1.
int Usage(const std::string& problem);
// What `wheelgen --help` shows.
std::string HelpText();

// "wheelgen: TEXT" on standard error.
void TellFault(const std::string& text);
// "wheelgen: PATH is read-only." or "wheelgen: cannot write PATH".
void TellNotWritten(const std::string& path);
// The engine's lines: faults and notes as TellFault tells them, the others on standard output.
void Tell(const wheels::ToldLines& lines);

// Why the file at `path` is not a BIN wheel, as `read` found; for a text file, also the
// command that makes a BIN file of a wheel written as text.
std::string NotABinWheel(const std::string& path, const wheels::BinReadResult& read);

// Positional words, options with a value (`valued`) and `flags`, which may stand anywhere.
text::CommandLine ReadWords(Words words, std::vector<std::string_view> valued,
                            std::vector<std::string_view> flags = {});

// "--NAME 'V' must be at least LOW" (or "at most HIGH") for a whole number out of range, and
// for anything else "--NAME 'V' is not a whole number".
std::string NotAWholeNumber(std::string_view option, std::string_view value, uint64_t low,
                            uint64_t high);

// A whole-number option: its name without the "--", its value when it is not given, and the
// values it may take.
struct NumberOption {
  std::string name;
  uint64_t fallback = 0;
  uint64_t low = 0;
  uint64_t high = UINT64_MAX;
};

// The most seconds --seconds takes (about 31 years).
inline constexpr uint64_t kMostSeconds = 1'000'000'000;

// Reads the numbers `positional_names` (0..255 each), then the options, into `values`; false,
// with `error` set, at the first that is not a number within its range.
bool ReadNumbers(const text::CommandLine& args, const std::vector<std::string>& positional_names,
                 const std::vector<NumberOption>& options, std::map<std::string, uint64_t>& values,
                 std::string& error);

// The wheel K N W M with --power P that make and best read, searched with `jobs` at once.
wheels::MakeRequest RequestOf(std::map<std::string, uint64_t>& values, int jobs);

// --jobs J: 1..kMaxJobs searches at once, one a core when it is not given; nullopt (and
// `error` set) for anything else.
std::optional<int> JobsOption(const text::CommandLine& args, std::string& error);

// --out, else the wheel's own file name.
std::string OutputPath(const text::CommandLine& args, const wheels::Wheel& wheel);

// Whether the file a wheel is written to may hold another wheel, which is then replaced: the
// user named it (--out) or said so (--force). A name made from the wheel's guarantee is shared
// by every wheel of that guarantee, so the file under it is replaced only by the same wheel.
bool ReplacesOther(const text::CommandLine& args);

// What to give when a file holding another wheel was left as it is.
inline constexpr char kForceOrOut[] =
    "give --force to replace it, or --out FILE.BIN to write another file";
inline constexpr char kForce[] = "give --force to replace it";

extern const char kInterruptNotice[];

// After a search: when Ctrl-C stopped it, says what became of the wheel found so far
// (`written`, empty when nothing was) and ends as Ctrl-C ends a program, so that a script
// running wheelgen stops too; otherwise tells a run past its `clock`'s limit and gives back
// `code`.
int EndOfSearch(int code, const std::string& written, const wheels::SearchClock* clock = nullptr);

double ProcessorSeconds();

// A BIN file checked within `limits`, its prize counts shown as a table when `prize_table`,
// written over another wheel only when `replace_other`.
wheels::KeepSettings BinFile(const wheels::CheckLimits& limits, bool prize_table,
                             bool replace_other);

// Checks, writes and reports a made wheel, and `replace_hint` after a file left as it is
// because it holds another wheel; whether it was written.
bool Keep(const wheels::Wheel& wheel, const std::string& path, const wheels::KeepSettings& settings,
          const char* replace_hint = kForceOrOut);

// One line per made wheel; the time is processor time (making and checking), which does not
// depend on what else the machine is doing.
void PrintMade(const std::string& path, const wheels::Wheel& wheel, const wheels::MadeWheel& made,
               double processor_seconds);

// Keeps a made (or full) wheel at OutputPath with its prize table and its line (over another
// wheel only when ReplacesOther); exit code 0 when it was written, which `written` then names.
int KeepMade(const text::CommandLine& args, const wheels::MadeWheel& made, double processor_start,
             const wheels::CheckLimits& limits, std::string& written);

}  // namespace wheelgen
