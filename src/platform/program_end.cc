/*
 * Carries out an end request: the handler that was taken up runs first, then the program ends at
 * once with the terminal given back and the running children killed, by the requested signal or,
 * when none was recorded, with exit code 1.
 */
#include "platform/program_end.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/child_work.h"
#include "platform/end_request.h"
#include "platform/terminal_control.h"

namespace platform {

void RunEndRequest() {
  // A request made while this one is carried out ends the program at once.
  const EndRequestHandler handler = TakeUpEndRequest();
  if (handler != nullptr) handler();
  EndAtOnce();
}

void EndAtOnce() {
  GiveBackTerminal();
  KillRunningChildren();
  const int signal = RequestedSignal();
  if (signal == 0) {
    std::fputs("The terminal has closed; the program ends.\n", stderr);
    std::exit(1);
  }
  // The default action is restored and the signal unblocked so that raise ends the process as the
  // signal itself would; the _exit after it only runs if raising did not end it.
  std::signal(signal, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

}  // namespace platform
