// KORPRINT.EXE FILE [NAMEFILE]: prints the finished report FILE through the system's print
// spooler, or keeps a copy under REPORTS/ when there is none. The report file itself is left
// in place; whoever wrote it deletes it. With NAMEFILE, an existing file, the name of a kept
// copy is written into it, so that VARNW can tell the player where the report went: our line
// on the terminal is covered by its screen as soon as we end.
//
// A report that went nowhere is told on the terminal, where the player reads it before
// pressing Enter.
#include <unistd.h>

#include <cstdio>

#include "korprint/report_keeper.h"
#include "platform/standard_descriptors.h"

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  if (argc != 2 && argc != 3) {
    std::fprintf(stderr, "usage: KORPRINT.EXE FILE [NAMEFILE]\n");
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
