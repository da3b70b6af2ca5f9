/*
 * Keeps the same screen and backend forwarding, and also checks for requests to end from outside
 * around every key read and poll. RunEndRequest is reached before a wait when a request is already
 * pending, and after the wait when the backend returns kEndRequestKeyCode or a signal arrived
 * meanwhile. It is also reached after KeyWaiting's poll.
 */
#include "platform/console_screen.h"

#include <stdexcept>

#include "platform/end_request.h"
#include "platform/program_end.h"

namespace platform {

namespace {
struct ConsoleRecord {
  Frame screen;
  ConsoleBackend* backend = nullptr;
};

ConsoleRecord& Console() {
  static ConsoleRecord record;
  return record;
}
}  // namespace

Frame& Screen() { return Console().screen; }

void SetConsoleBackend(ConsoleBackend* backend) { Console().backend = backend; }

ConsoleBackend* CurrentConsoleBackend() { return Console().backend; }

void ShowScreen() {
  if (Console().backend != nullptr) Console().backend->Show(Console().screen);
}

KeyCode ReadKey() {
  ConsoleBackend* backend = Console().backend;
  if (backend == nullptr) throw std::logic_error("no console backend to read a key from");
  if (EndRequested()) RunEndRequest();
  backend->Show(Console().screen);
  const KeyCode key = backend->ReadKey();
  if (key == kEndRequestKeyCode || EndRequested()) RunEndRequest();
  return key;
}

bool KeyWaiting() {
  if (Console().backend == nullptr) return false;
  const bool waiting = Console().backend->KeyWaiting();
  if (EndRequested()) RunEndRequest();
  return waiting;
}

void Tone(int hertz, int milliseconds) {
  if (Console().backend != nullptr) Console().backend->Tone(hertz, milliseconds);
}

void SuspendConsole() {
  if (Console().backend != nullptr) Console().backend->Suspend();
}

void ResumeConsole() {
  if (Console().backend == nullptr) return;
  Console().backend->Resume();
  Console().backend->Show(Console().screen);
}

void ResetConsole() {
  Console() = ConsoleRecord{};
  // Without this, an end recorded in one test would still be pending for the next.
  ResetEndRequest();
}

}  // namespace platform
