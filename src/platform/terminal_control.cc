#include "platform/terminal_control.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/child_work.h"
#include "platform/end_request.h"

namespace platform {

namespace {

// Signals whose default action ends the program: the terminal is given back, then the signal
// is raised again with the action that was in force before, so the program ends as it would
// have. A signal ignored when the terminal is taken stays ignored. SIGXFSZ is left to the
// file layer, which ignores it so that a write past the file size limit fails instead.
constexpr int kEndingSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGSEGV, SIGABRT,
                                  SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS,  SIGPIPE,
                                  SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGPROF, SIGVTALRM};
// Signals that arrive from outside at any moment; blocked while the modes change.
constexpr int kAsyncSignals[] = {SIGINT,  SIGTERM, SIGHUP,  SIGQUIT, SIGTSTP, SIGCONT,  SIGWINCH,
                                 SIGALRM, SIGUSR1, SIGUSR2, SIGXCPU, SIGPROF, SIGVTALRM};

// Everything a signal handler touches is prepared beforehand, in fixed storage.
struct TerminalSession {
  bool open = false;
  int in_fd = -1;
  int out_fd = -1;
  termios saved{};
  termios raw{};
  std::string_view enter;  // bytes that take the screen (string literals)
  std::string_view leave;  // bytes that give it back
  int wake[2] = {-1, -1};
  volatile sig_atomic_t held = 0;  // raw mode and the alternate screen are in force
  volatile sig_atomic_t resized = 0;
  volatile sig_atomic_t retaken = 0;
  struct sigaction previous[NSIG] = {};
  bool installed[NSIG] = {};
};

TerminalSession session;

// Blocks the outside signals for its lifetime, so that a handler never sees a half-done change.
class AsyncSignalsBlocked {
 public:
  AsyncSignalsBlocked() {
    sigset_t block;
    sigemptyset(&block);
    for (int sig : kAsyncSignals) sigaddset(&block, sig);
    sigprocmask(SIG_BLOCK, &block, &old_);
  }
  ~AsyncSignalsBlocked() { sigprocmask(SIG_SETMASK, &old_, nullptr); }
  AsyncSignalsBlocked(const AsyncSignalsBlocked&) = delete;
  AsyncSignalsBlocked& operator=(const AsyncSignalsBlocked&) = delete;

 private:
  sigset_t old_;
};

// Async-signal-safe: only tcsetattr and write.
void Take() {
  AsyncSignalsBlocked blocked;
  tcsetattr(session.in_fd, TCSADRAIN, &session.raw);
  WriteAllBytes(session.out_fd, session.enter.data(), session.enter.size());
  session.held = 1;
}

// Async-signal-safe: only write and tcsetattr.
void GiveBack() {
  AsyncSignalsBlocked blocked;
  if (!session.held) return;
  WriteAllBytes(session.out_fd, session.leave.data(), session.leave.size());
  tcsetattr(session.in_fd, TCSADRAIN, &session.saved);
  session.held = 0;
}

void Wake() {
  const char byte = 1;
  [[maybe_unused]] ssize_t ignored = write(session.wake[1], &byte, 1);
}

void OnEndingSignal(int sig) {
  const int saved_errno = errno;
  GiveBack();
  KillRunningChildren();
  sigaction(sig, &session.previous[sig], nullptr);
  raise(sig);  // delivered with the old action once this handler returns
  errno = saved_errno;
}

// SIGHUP, SIGTERM, SIGINT: a request to end in order when the program asked for that and no
// other request came first (end_request.h); otherwise the end at once.
void OnEndRequestSignal(int sig) {
  const int saved_errno = errno;
  if (EndingInOrder() && RequestEnd(sig)) {
    Wake();
  } else {
    OnEndingSignal(sig);
  }
  errno = saved_errno;
}

bool IsEndRequestSignal(int sig) { return sig == SIGHUP || sig == SIGTERM || sig == SIGINT; }

void Install(int sig, void (*handler)(int));

// Ctrl-Z: give the terminal back, stop as the default action would, and on fg take it again.
void OnStop(int) {
  const int saved_errno = errno;
  const bool was_held = session.held;
  GiveBack();
  struct sigaction stop = {};
  stop.sa_handler = SIG_DFL;
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  raise(SIGTSTP);  // the process stops here until it is continued
  sigprocmask(SIG_BLOCK, &tstp, nullptr);
  Install(SIGTSTP, OnStop);
  if (was_held) {
    Take();
    session.retaken = 1;
    Wake();
  }
  errno = saved_errno;
}

// Continued after a stop that did not pass through OnStop (SIGSTOP): the shell may have set
// its own modes meanwhile.
void OnContinue(int) {
  const int saved_errno = errno;
  if (session.held) {
    Take();
    session.retaken = 1;
    Wake();
  }
  errno = saved_errno;
}

void OnResize(int) {
  const int saved_errno = errno;
  session.resized = 1;
  Wake();
  errno = saved_errno;
}

void Install(int sig, void (*handler)(int)) {
  struct sigaction action = {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(sig, &action, nullptr);
}

// Installs `handler` unless the signal is ignored (as nohup leaves SIGHUP); remembers the old
// action for re-raising and for closing.
void InstallKeepingPrevious(int sig, void (*handler)(int)) {
  struct sigaction previous = {};
  sigaction(sig, nullptr, &previous);
  if (previous.sa_handler == SIG_IGN) return;
  session.previous[sig] = previous;
  session.installed[sig] = true;
  Install(sig, handler);
}

void InstallHandlers() {
  for (int sig : kEndingSignals) {
    InstallKeepingPrevious(sig, IsEndRequestSignal(sig) ? OnEndRequestSignal : OnEndingSignal);
  }
  InstallKeepingPrevious(SIGTSTP, OnStop);
  InstallKeepingPrevious(SIGCONT, OnContinue);
  InstallKeepingPrevious(SIGWINCH, OnResize);
}

void RemoveHandlers() {
  for (int sig = 1; sig < NSIG; ++sig) {
    if (session.installed[sig]) sigaction(sig, &session.previous[sig], nullptr);
    session.installed[sig] = false;
  }
}

termios RawModes(const termios& saved) {
  termios raw = saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  // ISIG stays on: Ctrl-C, Ctrl-\ and Ctrl-Z reach the handlers above.
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | IEXTEN);
  raw.c_cflag = (raw.c_cflag & ~(CSIZE | PARENB)) | CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  return raw;
}

// Plain bytes, not a std::string: the exit runs RestoreAtExit after the destructors of the
// statics made since it was registered.
struct PartingLineRecord {
  char text[1024];
  size_t size = 0;
};
PartingLineRecord parting_line;

void RestoreAtExit() {
  GiveBack();
  if (parting_line.size > 0) WriteAllBytes(STDERR_FILENO, parting_line.text, parting_line.size);
}

}  // namespace

void SetPartingLine(const std::string& line) {
  const std::string text = line.empty() ? "" : line + "\n";
  parting_line.size = std::min(text.size(), sizeof parting_line.text);
  std::copy_n(text.data(), parting_line.size, parting_line.text);
}

bool WriteAllBytes(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t written = write(fd, data, size);
    if (written > 0) {
      data += written;
      size -= static_cast<size_t>(written);
    } else if (written < 0 && errno == EAGAIN) {
      pollfd out = {fd, POLLOUT, 0};
      poll(&out, 1, 100);
    } else if (written == 0 || errno != EINTR) {
      return false;
    }
  }
  return true;
}

bool OpenTerminalSession(int in_fd, int out_fd, bool cursor_style, std::string& why_not) {
  if (session.open) {
    why_not = "The terminal is in use already.";
    return false;
  }
  if (!isatty(in_fd) || !isatty(out_fd)) {
    why_not = "This program needs a terminal: its input and output must not be redirected.";
    return false;
  }
  termios saved;
  if (tcgetattr(in_fd, &saved) != 0) {
    why_not = std::string("Cannot read the terminal settings: ") + std::strerror(errno);
    return false;
  }
  if (pipe2(session.wake, O_NONBLOCK | O_CLOEXEC) != 0) {
    why_not = std::string("Cannot set up the terminal: ") + std::strerror(errno);
    return false;
  }
  session.open = true;
  session.in_fd = in_fd;
  session.out_fd = out_fd;
  session.saved = saved;
  session.raw = RawModes(saved);
  // Alternate screen, no line wrap, cursor hidden until the first frame places it.
  session.enter = "\x1b[?1049h\x1b[?7l\x1b[?25l";
  // A cleared screen (in case there is no alternate screen), plain pen, the cursor as the
  // terminal shows it by default, line wrap, the normal screen.
  session.leave = cursor_style ? "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[0 q\x1b[?7h\x1b[?1049l"
                               : "\x1b[0m\x1b[H\x1b[2J\x1b[?25h\x1b[?7h\x1b[?1049l";
  session.resized = 0;
  session.retaken = 0;
  static const bool registered = std::atexit(RestoreAtExit) == 0;
  (void)registered;
  InstallHandlers();
  Take();
  return true;
}

void CloseTerminalSession() {
  if (!session.open) return;
  GiveBack();
  RemoveHandlers();
  close(session.wake[0]);
  close(session.wake[1]);
  session = TerminalSession{};
}

void GiveBackTerminal() { GiveBack(); }

void TakeBackTerminal() {
  if (session.open && !session.held) Take();
}

int TerminalWakeFd() { return session.wake[0]; }

TerminalEvents TakeTerminalEvents() {
  char drain[64];
  while (read(session.wake[0], drain, sizeof drain) > 0) {
  }
  AsyncSignalsBlocked blocked;
  TerminalEvents events{session.resized != 0, session.retaken != 0};
  session.resized = 0;
  session.retaken = 0;
  return events;
}

}  // namespace platform
