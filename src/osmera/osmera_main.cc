/*
 * Entry point of osmera: it guards the standard descriptors, answers --help or --version before
 * anything else, and otherwise hands the arguments after the program name to RunOsmera with the
 * console streams, returning its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "osmera/osmera_command.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"

namespace {

// The long help for --help; the short screen for "?" and "/?" is RunOsmera's own usage text.
constexpr const char* kHelp =
    "Usage: osmera [WLBFILE | PATH]... [/q]\n"
    "Converts version-2 and version-3 wheel libraries to the current version 4; the old\n"
    "file is kept as NAME.BAK. Version-4 libraries are left alone.\n"
    "\n"
    "  WLBFILE    library files with the .WLB extension, wild cards allowed\n"
    "  PATH       a directory: every *.wlb file in it\n"
    "  /q         no messages and no prompt\n"
    "\n"
    "Without a file or path the libraries of the current directory are converted. Unless\n"
    "/q is given, osmera asks first: Enter begins, Q cancels.\n"
    "\n"
    "  osmera ? or /?      shows the short usage screen\n"
    "  osmera --help       shows this text\n"
    "  osmera --version    shows the version\n"
    "\n"
    "See osmera(1) and wlb(5).\n";

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  std::vector<std::string> args(argv + 1, argv + argc);
  // When a code is given here, it ends the program without any library being touched.
  if (const auto code = platform::AnswerHelpOrVersion(args, "osmera", kHelp, std::cout))
    return *code;
  int code = RunOsmera(args, std::cin, std::cout);
  // Flushed so the last progress and result lines reach the console before main returns.
  std::cout.flush();
  return code;
}
