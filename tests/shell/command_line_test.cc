// The command-line options start-up reads.
#include "shell/command_line.h"

#include <gtest/gtest.h>

namespace shell {
namespace {

// The cases show that a later pick size replaces an earlier one, that "47" leaves the default of
// 6, that the last PRN= wins even after other text and with spaces round the sign, that /F names
// are upper-cased and cut to 14 characters, and that the first /AP= value is kept while a bare /AP
// is passed over and a lone space is kept.
TEST(ParseCommandLine, ReadsEveryOptionAsTheProgramLooksForIt) {
  struct Case {
    std::vector<std::string> parameters;
    std::optional<std::string> print_to;
    int pick_size;
    bool no_title;
    std::vector<std::string> presets;
    std::optional<std::string> history_directory;
  } cases[] = {
      {{}, std::nullopt, 6, false, {}, std::nullopt},
      {{"7"}, std::nullopt, 7, false, {}, std::nullopt},
      {{"5", "4"}, std::nullopt, 4, false, {}, std::nullopt},
      {{"47", "/ns2", "/ns"}, std::nullopt, 6, true, {}, std::nullopt},
      {{"prn=lpt2", "x PRN = lpt1"}, "LPT1", 6, false, {}, std::nullopt},
      {{"/fplay.pre", "/FABCDEFGHIJKLMNOPQ"},
       std::nullopt,
       6,
       false,
       {"PLAY.PRE", "ABCDEFGHIJKLMN"},
       std::nullopt},
      {{"/AP", "/ap=  c:\\histavo", "/AP=D:\\"}, std::nullopt, 6, false, {}, "C:\\HISTAVO"},
      {{"/AP= "}, std::nullopt, 6, false, {}, " "},
  };
  for (const Case& c : cases) {
    const CommandLineOptions options = ParseCommandLine(c.parameters);
    // The parameters printed, so that a failure names the case that produced it.
    const std::string what = testing::PrintToString(c.parameters);
    EXPECT_EQ(options.print_to, c.print_to) << what;
    EXPECT_EQ(options.wanted_pick_size, c.pick_size) << what;
    EXPECT_EQ(options.no_title, c.no_title) << what;
    EXPECT_EQ(options.preset_files, c.presets) << what;
    EXPECT_EQ(options.history_directory, c.history_directory) << what;
  }
}

}  // namespace
}  // namespace shell
