// The words of a command line after its command: positional arguments, flags (a word alone)
// and options with a value ("--out FILE"), and whole numbers within a range. Each program
// words its faults in its own way, so the rules carry the words.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace text {

// The fault of an option whose value is not a whole number in low..high.
using NumberFault = std::string (*)(std::string_view option, std::string_view value, uint64_t low,
                                    uint64_t high);

struct CommandLineRules {
  std::vector<std::string_view> flags;   // e.g. "--replace"
  std::vector<std::string_view> valued;  // e.g. "--out", followed by its value
  // Words that do not start with "--" are positional arguments; otherwise every word must be a
  // flag or an option.
  bool positional = false;
  // Each flag is taken out where it first stands before the other words are read, so that it
  // may stand anywhere, even where an option's value would be; otherwise the words are read in
  // turn.
  bool flags_anywhere = false;
  // An option given twice has its later value; otherwise its first.
  bool later_value_wins = false;
  std::string (*unknown)(std::string_view word);  // the fault of a word no rule knows
  NumberFault not_a_number;                       // the usual fault of Number()
};

class CommandLine {
 public:
  CommandLine(std::span<const std::string> words, const CommandLineRules& rules);

  // The first fault, in the program's words; empty when there is none.
  const std::string& error() const { return error_; }
  const std::vector<std::string>& positional() const { return positional_; }
  bool Has(std::string_view flag) const;
  std::optional<std::string> Value(std::string_view option) const;

  // The option's value as a whole number in low..high, `fallback` when it is not given; nullopt
  // when it is not one, and `fault` then says so, in `words` (the rules' own when null).
  std::optional<uint64_t> Number(std::string_view option, uint64_t low, uint64_t high,
                                 uint64_t fallback, std::string& fault,
                                 NumberFault words = nullptr) const;

 private:
  NumberFault not_a_number_;
  std::vector<std::string> positional_;
  std::vector<std::string> flags_;
  std::vector<std::pair<std::string, std::string>> values_;
  std::string error_;
};

}  // namespace text
