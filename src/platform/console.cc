/*
 * Keeps the cell screen and a non-owned pointer to the installed backend in one lazily built
 * static record, and forwards each call to that backend. When no backend is installed, every call
 * does nothing or returns false, except ReadKey, which throws because no key could ever arrive.
 */
#include <stdexcept>

#include "platform/console_screen.h"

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
  // The screen is shown before the wait so that the latest cells are visible while the key is
  // awaited.
  backend->Show(Console().screen);
  return backend->ReadKey();
}

bool KeyWaiting() { return Console().backend != nullptr && Console().backend->KeyWaiting(); }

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

void ResetConsole() { Console() = ConsoleRecord{}; }

}  // namespace platform
