// KORPRINT.EXE FILE: prints the finished report FILE through the system's print spooler, or
// keeps a copy under REPORTS/ when there is none. The report file itself is left in place;
// whoever wrote it deletes it.
#include <cstdio>

#include "korprint/report_keeper.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: KORPRINT.EXE FILE\n");
    return 1;
  }
  const korprint::Outcome outcome = korprint::HandOverReport(argv[1]);
  std::fprintf(outcome.ok ? stdout : stderr, "KORPRINT: %s\n", outcome.message.c_str());
  return outcome.ok ? 0 : 1;
}
