#include "platform/end_request.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>

#include "platform/child_work.h"
#include "platform/terminal_control.h"

namespace platform {

namespace {

constexpr int kInputEnded = 0;

struct EndRequestRecord {
  volatile sig_atomic_t in_order = 0;
  volatile sig_atomic_t requested = 0;  // to be taken up at the next key read or poll
  volatile sig_atomic_t acting = 0;     // taken up: the handler runs
  volatile sig_atomic_t signal = kInputEnded;
  EndRequestHandler handler = nullptr;
};

EndRequestRecord record;

bool IsHangUp(int signal) { return signal == SIGHUP || signal == kInputEnded; }

}  // namespace

void EndInOrderOnSignals() { record.in_order = 1; }
bool EndingInOrder() { return record.in_order != 0; }

bool RequestEnd(int signal) {
  if (record.requested == 0 && record.acting == 0) {
    record.signal = signal;
    record.requested = 1;
    return true;
  }
  // The same hang-up again does not cut the shutdown short; a key read after it (there is
  // nobody at the terminal to answer) ends the program.
  if (IsHangUp(signal) && IsHangUp(record.signal)) {
    record.requested = 1;
    return true;
  }
  return false;
}

bool EndRequested() { return record.requested != 0; }

void SetEndRequestHandler(EndRequestHandler handler) { record.handler = handler; }

void RunEndRequest() {
  const EndRequestHandler handler = record.handler;
  // A request made while this one is carried out ends the program at once.
  record.handler = nullptr;
  record.requested = 0;
  record.acting = 1;
  if (handler != nullptr) handler();
  EndAtOnce();
}

void EndAtOnce() {
  GiveBackTerminal();
  KillRunningChildren();
  const int signal = record.signal;
  if (signal == kInputEnded) {
    std::fputs("The terminal has closed; the program ends.\n", stderr);
    std::exit(1);
  }
  std::signal(signal, SIG_DFL);
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, signal);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  std::raise(signal);
  _exit(128 + signal);
}

void ResetEndRequest() {
  record.in_order = 0;
  record.requested = 0;
  record.acting = 0;
  record.signal = kInputEnded;
  record.handler = nullptr;
}

}  // namespace platform
