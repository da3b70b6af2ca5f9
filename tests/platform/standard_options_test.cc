/*
 * Tests AnswerHelpOrVersion. Only a command line that is exactly "--help" or exactly "--version"
 * is answered, with 0 as the result. Help writes the usage text as given. Version writes a line
 * with the tool name, "(wheeling suite)" and SuiteVersion, then the optional extra text. Any other
 * command line returns nullopt and writes nothing.
 */
#include "platform/standard_options.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

using platform::AnswerHelpOrVersion;

TEST(StandardOptions, HelpAndVersionAloneAreAnswered) {
  std::ostringstream help;
  EXPECT_EQ(AnswerHelpOrVersion({"--help"}, "tool", "Usage: tool X\n", help), 0);
  EXPECT_EQ(help.str(), "Usage: tool X\n");

  std::ostringstream version;
  EXPECT_EQ(AnswerHelpOrVersion({"--version"}, "tool", "Usage: tool X\n", version, "Release 9"), 0);
  // The extra text "Release 9" follows on its own line, ended by a newline.
  EXPECT_EQ(version.str(),
            "tool (wheeling suite) " + std::string(platform::SuiteVersion()) + "\nRelease 9\n");
  // A version in the form the build gives it: numbers and dots.
  EXPECT_NE(platform::SuiteVersion().find('.'), std::string::npos);
  EXPECT_EQ(platform::SuiteVersion().find_first_not_of("0123456789."), std::string::npos);
}

// Anything else is the program's own command line, and nothing is written.
TEST(StandardOptions, OtherCommandLinesAreLeftToTheProgram) {
  // Near misses: other case, short forms, an extra argument on either side and a trailing "=" are
  // all left to the program.
  const std::vector<std::vector<std::string>> others = {{},
                                                        {"--HELP"},
                                                        {"-h"},
                                                        {"-H"},
                                                        {"/?"},
                                                        {"?"},
                                                        {"--help", "X.BIN"},
                                                        {"LIB", "--version"},
                                                        {"--help="}};
  for (const auto& arguments : others) {
    std::ostringstream out;
    EXPECT_EQ(AnswerHelpOrVersion(arguments, "tool", "help", out), std::nullopt)
        << arguments.size();
    EXPECT_EQ(out.str(), "");
  }
}

}  // namespace
