#include "platform/end_request.h"

#include <csignal>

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

EndRequestHandler TakeUpEndRequest() {
  const EndRequestHandler handler = record.handler;
  record.handler = nullptr;
  record.requested = 0;
  record.acting = 1;
  return handler;
}

int RequestedSignal() { return record.signal; }

void ResetEndRequest() {
  record.in_order = 0;
  record.requested = 0;
  record.acting = 0;
  record.signal = kInputEnded;
  record.handler = nullptr;
}

}  // namespace platform
