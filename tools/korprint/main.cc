// KORPRINT.EXE FILE: prints the finished report FILE through the system's print spooler, or
// keeps a copy under REPORTS/ when there is none. The report file itself is left in place;
// whoever wrote it deletes it.
//
// VARNW starts it on the terminal and takes the screen back as soon as it ends, without
// looking at its exit code; so a report that went nowhere is told on the terminal, where the
// player reads it before pressing Enter.
#include <unistd.h>

#include <cstdio>

#include "korprint/report_keeper.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  if (argc != 2) {
    std::fprintf(stderr, "usage: KORPRINT.EXE FILE\n");
    return 1;
  }
  const korprint::Outcome outcome = korprint::HandOverReport(argv[1]);
  std::fprintf(outcome.ok ? stdout : stderr, "KORPRINT: %s\n", outcome.message.c_str());
  if (outcome.ok) return 0;
  if (::isatty(STDIN_FILENO) == 1 && ::isatty(STDERR_FILENO) == 1) {
    std::fprintf(stderr, "KORPRINT: the report was not printed. Press Enter to go back.\n");
    for (int c = std::getchar(); c != '\n' && c != EOF; c = std::getchar()) {
    }
  }
  return 1;
}
