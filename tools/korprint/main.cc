// KORPRINT.EXE FILE [NAMEFILE]: prints the finished report FILE through the system's print
// spooler, or keeps a copy under REPORTS/ when there is none. The report file itself is left
// in place; whoever wrote it deletes it. With NAMEFILE, an existing file, the name of a kept
// copy is written into it, so that VARNW can tell the player where the report went: our line
// on the terminal is covered by its screen as soon as we end.
//
// A report that went nowhere is told on the terminal, where the player reads it before
// pressing Enter. --help and --version are answered as the one argument.
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "korprint/report_keeper.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"

namespace {

constexpr const char* kHelp =
    "KORPRINT.EXE prints a finished report through the system's print spooler (lp), or keeps\n"
    "a copy as REPORTS/<date>-<time>.txt in the current directory when there is none or it\n"
    "refuses the report. VARNW hands it every report printed to WIN.\n"
    "\n"
    "Usage: KORPRINT.EXE FILE [NAMEFILE]\n"
    "  FILE                    the report; it is left in place\n"
    "  NAMEFILE                an existing file that gets the name of a kept copy\n"
    "  KORPRINT.EXE --help     shows this text\n"
    "  KORPRINT.EXE --version  shows the version\n"
    "\n"
    "See korprint(1).\n";

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  if (const auto code = platform::AnswerHelpOrVersion(
          std::vector<std::string>(argv + 1, argv + argc), "KORPRINT.EXE", kHelp, std::cout))
    return *code;
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr,
                 "usage: KORPRINT.EXE FILE [NAMEFILE]\nTry 'KORPRINT.EXE --help' for more "
                 "information.\n");
    return 1;
  }
  const korprint::Outcome outcome = korprint::HandOverReport(argv[1]);
  std::fprintf(outcome.ok ? stdout : stderr, "KORPRINT: %s\n", outcome.message.c_str());
  if (argc == 3 && !outcome.kept_as.empty() && !korprint::WriteKeptName(argv[2], outcome.kept_as)) {
    std::fprintf(stderr, "KORPRINT: cannot write the copy's name into %s\n", argv[2]);
  }
  if (outcome.ok) return 0;
  if (::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr, "KORPRINT: the report was not printed. Press Enter to go back.\n");
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
  }
  return 1;
}
