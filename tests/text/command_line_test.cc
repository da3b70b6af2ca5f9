/*
 * Checks how CommandLine sorts a word list into positional words, flags and valued options under
 * two rule sets, and how Number reads an option's value as a whole number in a range. Each case
 * builds a CommandLine from its words and rules, then compares error(), positional(), Has for
 * every flag the rules name and Value for every valued option they name. Fault texts come from the
 * message functions held by each rule set, or from one passed to Number itself.
 */
#include "text/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using text::CommandLine;
using text::CommandLineRules;

// Each rule set takes one of these two unknown-word messages, so an expected error such as
// "unknown argument \"FILE\"" shows which rule set produced it.
std::string UnknownOption(std::string_view word) { return "unknown option " + std::string(word); }
std::string UnknownArgument(std::string_view word) {
  return "unknown argument \"" + std::string(word) + "\"";
}
// NotInRange quotes the rejected value: "--out" with "12" and 0..9 gives "--out '12' is not a
// number 0..9", the text expected further down.
std::string NotInRange(std::string_view option, std::string_view value, uint64_t low,
                       uint64_t high) {
  return std::string(option) + " '" + std::string(value) + "' is not a number " +
         std::to_string(low) + ".." + std::to_string(high);
}
// The value is left unnamed, so every wrong word gives the same text, such as "--pick takes a
// whole number from 1 to 7".
std::string TakesFromTo(std::string_view option, std::string_view, uint64_t low, uint64_t high) {
  return std::string(option) + " takes a whole number from " + std::to_string(low) + " to " +
         std::to_string(high);
}

// Positional words anywhere, flags anywhere, the later value of an option kept.
const CommandLineRules kPositional{{"--no-write"}, {"--out", "--seed"}, true,      true,
                                   true,           UnknownOption,       NotInRange};
// Only flags and options, read in turn, the first value of an option kept.
const CommandLineRules kInTurn{{"--zero", "--replace"},
                               {"--pick", "--description"},
                               false,
                               false,
                               false,
                               UnknownArgument,
                               TakesFromTo};

// The expected outcome of reading one word list under one rule set.
struct Case {
  const CommandLineRules* rules;
  std::vector<std::string> words;
  std::vector<std::string> positional;
  std::vector<std::string> flags;  // of those the rules know, the ones given
  std::vector<std::pair<std::string, std::string>> values;  // the options given, as kept
  std::string error;
};

TEST(CommandLine, SortsTheWordsAsEachProgramsRulesSay) {
  const std::vector<Case> cases = {
      {&kPositional,
       {"6", "22", "--out", "a.bin", "3", "--no-write"},
       {"6", "22", "3"},
       {"--no-write"},
       {{"--out", "a.bin"}},
       ""},
      // A flag is taken out first, even from the place of a value, and only once.
      {&kPositional, {"--out", "--no-write"}, {}, {"--no-write"}, {}, "--out needs a value"},
      {&kPositional,
       {"--no-write", "1", "--no-write"},
       {"1"},
       {"--no-write"},
       {},
       "unknown option --no-write"},
      {&kPositional, {"--out", "a", "--out", "b"}, {}, {}, {{"--out", "b"}}, ""},
      {&kPositional, {"5", "--frob", "x"}, {"5"}, {}, {}, "unknown option --frob"},
      // Read in turn, a flag's name is a value where a value stands.
      {&kInTurn,
       {"--description", "--zero", "--replace"},
       {},
       {"--replace"},
       {{"--description", "--zero"}},
       ""},
      {&kInTurn, {"--pick", "5", "--pick", "6"}, {}, {}, {{"--pick", "5"}}, ""},
      {&kInTurn, {"--zero", "FILE"}, {}, {"--zero"}, {}, "unknown argument \"FILE\""},
      {&kInTurn, {"--replace", "--pick"}, {}, {"--replace"}, {}, "--pick needs a value"},
  };
  // Every flag and option the rules know is checked, not only the given ones, so one reported as
  // present when the case leaves it out fails as well.
  for (const Case& c : cases) {
    const CommandLine line(c.words, *c.rules);
    const std::string words = testing::PrintToString(c.words);
    EXPECT_EQ(line.error(), c.error) << words;
    EXPECT_EQ(line.positional(), c.positional) << words;
    for (std::string_view flag : c.rules->flags) {
      const bool given = std::find(c.flags.begin(), c.flags.end(), flag) != c.flags.end();
      EXPECT_EQ(line.Has(flag), given) << words << " " << flag;
    }
    for (std::string_view option : c.rules->valued) {
      // given stays empty when the option is absent from c.values, so Value must give nothing for
      // an option that was not given.
      std::optional<std::string> given;
      for (const auto& [name, value] : c.values) {
        if (name == option) given = value;
      }
      EXPECT_EQ(line.Value(option), given) << words << " " << option;
    }
  }
}

// Range 1..7: "007" reads as 7, but "0", "8", signs, trailing letters, the empty word and an
// overflowing word give no number. The fault goes only to the fault string, and error() stays
// empty.
TEST(CommandLine, ReadsWholeNumbersInTheirRangeAndWordsTheirFaults) {
  struct NumberCase {
    std::string value;
    std::optional<uint64_t> read;
  };
  const std::vector<NumberCase> cases = {
      {"7", 7},
      {"007", 7},
      {"1", 1},
      {"0", std::nullopt},
      {"8", std::nullopt},
      {"-3", std::nullopt},
      {"+3", std::nullopt},
      {"3x", std::nullopt},
      {"", std::nullopt},
      {"99999999999999999999999", std::nullopt},
  };
  for (const NumberCase& c : cases) {
    const std::vector<std::string> words = {"--pick", c.value};
    const CommandLine line(words, kInTurn);
    std::string fault;
    EXPECT_EQ(line.Number("--pick", 1, 7, 6, fault), c.read) << c.value;
    EXPECT_EQ(fault, c.read ? "" : "--pick takes a whole number from 1 to 7") << c.value;
    EXPECT_EQ(line.error(), "") << c.value;
  }

  // The default 4 is returned when the option was never given. The later rule's message,
  // NotInRange, is used unless a message function is passed to Number as its last argument, as for
  // "--seed".
  const std::vector<std::string> words = {"--seed", "x", "--out", "12"};
  const CommandLine line(words, kPositional);
  std::string fault;
  EXPECT_EQ(line.Number("--missing", 0, 9, 4, fault), 4u);
  EXPECT_EQ(line.Number("--out", 0, 9, 4, fault), std::nullopt);
  EXPECT_EQ(fault, "--out '12' is not a number 0..9");
  EXPECT_EQ(line.Number("--out", 0, 12, 4, fault), 12u);
  EXPECT_EQ(line.Number("--seed", 0, 9, 4, fault, TakesFromTo), std::nullopt);
  EXPECT_EQ(fault, "--seed takes a whole number from 0 to 9");
}

}  // namespace
