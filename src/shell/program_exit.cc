/*
 * Routes every end of the program through EndProgram, so that a handler set by a test can take the
 * place of the process exit.
 */
#include "shell/program_exit.h"

#include <cstdlib>

namespace shell {

namespace {
ProgramEndHandler end_handler = nullptr;
}

void EndProgram(int code) {
  if (end_handler != nullptr) end_handler(code);
  // Reached when no handler is set.
  std::exit(code);
}

void SetProgramEndHandler(ProgramEndHandler handler) { end_handler = handler; }

}  // namespace shell
