/*
 * Sorts command-line words into positional arguments, flags and option values in one pass, after
 * optionally pulling the flags out first. The constructor stops at the first fault and leaves the
 * remaining words unread. Number parses an option's value within a range.
 */
#include "text/command_line.h"

#include <algorithm>

#include "text/whole_number.h"

namespace text {

namespace {

bool Among(const std::vector<std::string_view>& names, std::string_view word) {
  return std::find(names.begin(), names.end(), word) != names.end();
}

}  // namespace

CommandLine::CommandLine(std::span<const std::string> words, const CommandLineRules& rules)
    : not_a_number_(rules.not_a_number) {
  std::vector<std::string> rest(words.begin(), words.end());
  if (rules.flags_anywhere) {
    // Only a flag's first occurrence is taken out; any repeat stays in rest and is read with the
    // other words.
    for (std::string_view flag : rules.flags) {
      const auto found = std::find(rest.begin(), rest.end(), flag);
      if (found == rest.end()) continue;
      flags_.emplace_back(flag);
      rest.erase(found);
    }
  }
  for (size_t i = 0; i < rest.size(); ++i) {
    const std::string& word = rest[i];
    // With positional on, any word not starting with "--" is positional, even one that equals a
    // flag name.
    if (rules.positional && word.rfind("--", 0) != 0) {
      positional_.push_back(word);
    } else if (!rules.flags_anywhere && Among(rules.flags, word)) {
      flags_.push_back(word);
    } else if (!Among(rules.valued, word)) {
      error_ = rules.unknown(word);
      return;
    } else if (i + 1 == rest.size()) {
      error_ = word + " needs a value";
      return;
    } else if (rules.later_value_wins || !Value(word)) {
      // Any earlier value is removed so that only one pair per option remains.
      std::erase_if(values_, [&](const auto& value) { return value.first == word; });
      values_.emplace_back(word, rest[++i]);
    } else {
      ++i;
    }
  }
}

bool CommandLine::Has(std::string_view flag) const {
  return std::find(flags_.begin(), flags_.end(), flag) != flags_.end();
}

std::optional<std::string> CommandLine::Value(std::string_view option) const {
  for (const auto& [name, value] : values_)
    if (name == option) return value;
  return std::nullopt;
}

std::optional<uint64_t> CommandLine::Number(std::string_view option, uint64_t low, uint64_t high,
                                            uint64_t fallback, std::string& fault,
                                            NumberFault words) const {
  const std::optional<std::string> given = Value(option);
  if (!given) return fallback;
  // ParseWholeNumber enforces the upper bound, and the lower bound is checked here.
  const std::optional<uint64_t> value = ParseWholeNumber(*given, high);
  if (value && *value >= low) return value;
  fault = (words ? words : not_a_number_)(option, *given, low, high);
  return std::nullopt;
}

}  // namespace text
