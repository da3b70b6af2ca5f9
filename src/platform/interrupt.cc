#include "platform/interrupt.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include "platform/child_work.h"

namespace platform {

namespace {

volatile sig_atomic_t interrupted = 0;
const char* interrupt_notice = "";

void EndNow() {
  KillRunningChildren();
  std::signal(SIGINT, SIG_DFL);
  raise(SIGINT);  // delivered once the handler returns, or at once outside one
}

void OnInterrupt(int) {
  if (interrupted != 0) {
    EndNow();
    return;
  }
  interrupted = 1;
  const int saved_errno = errno;
  [[maybe_unused]] const ssize_t ignored =
      write(STDERR_FILENO, interrupt_notice, std::strlen(interrupt_notice));
  errno = saved_errno;
}

}  // namespace

void StopOnInterrupt(const char* notice) {
  interrupt_notice = notice;
  struct sigaction previous = {};
  sigaction(SIGINT, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;  // as a shell leaves it for a job in the background
  struct sigaction action = {};
  action.sa_handler = OnInterrupt;
  sigemptyset(&action.sa_mask);
  // Reads and writes of files go on; a wait in poll still returns early to look at the request.
  action.sa_flags = SA_RESTART;
  sigaction(SIGINT, &action, nullptr);
}

bool Interrupted() { return interrupted != 0; }

void EndAsInterrupted() {
  std::fflush(nullptr);  // SIGINT's default action ends the program without flushing its output
  sigset_t unblock;
  sigemptyset(&unblock);
  sigaddset(&unblock, SIGINT);
  sigprocmask(SIG_UNBLOCK, &unblock, nullptr);
  EndNow();
  _exit(128 + SIGINT);
}

void ResetInterrupt() {
  std::signal(SIGINT, SIG_DFL);
  interrupted = 0;
  interrupt_notice = "";
}

}  // namespace platform
