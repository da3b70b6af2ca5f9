/*
 * Entry point: guards the standard descriptors and copies the arguments after the program name. It
 * answers --help and --version with kHelp, and otherwise runs RunTavrin on standard output and
 * returns its exit code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"
#include "tavrin/tavrin_command.h"

namespace {

constexpr const char* kHelp =
    "Usage: tavrin LIBNAME BINFNAME [BINFNAME] [...]\n"
    "Appends the wheels of single-wheel BIN files to a version-4 wheel library.\n"
    "\n"
    "  LIBNAME    the library file; its extension is ignored and .WLB is used\n"
    "  BINFNAME   the BIN files to add, wild cards allowed; the extension is ignored\n"
    "             and .BIN is used\n"
    "\n"
    "One line is written for every wheel added or refused. Exit status: 0 after a run,\n"
    "1 after the usage screen or a fatal error.\n"
    "\n"
    "  tavrin --help       shows this text\n"
    "  tavrin --version    shows the version\n"
    "\n"
    "See tavrin(1) and wlb(5).\n";

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  // argv[0] is dropped so that RunTavrin sees LIBNAME as its first argument.
  std::vector<std::string> args(argv + 1, argv + argc);
  if (const auto code = platform::AnswerHelpOrVersion(args, "tavrin", kHelp, std::cout))
    return *code;
  int code = RunTavrin(args, std::cout);
  // Every line is written out before the exit code is returned.
  std::cout.flush();
  return code;
}
