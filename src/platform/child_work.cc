#include "platform/child_work.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>

namespace platform {

namespace {

using Clock = std::chrono::steady_clock;

// How long the wait for a child's answer goes without asking the caller whether to stop.
constexpr int kStopPollMilliseconds = 100;

// The children running now, for killing them from a signal handler: lock-free atomics only.
// More at once than this are not expected; one beyond them still dies with its parent.
constexpr int kChildSlots = 16;
std::atomic<pid_t> running[kChildSlots];
std::atomic<int> running_count{0};
std::atomic<uint64_t> started_count{0};

static_assert(std::atomic<pid_t>::is_always_lock_free);

// A child made and not yet reaped: listed while it runs; killed and reaped when the caller
// leaves the wait early, by an exception or a stop.
class ChildProcess {
 public:
  explicit ChildProcess(pid_t pid) : pid_(pid) {
    for (auto& slot : running) {
      pid_t empty = 0;
      if (slot.compare_exchange_strong(empty, pid)) {
        slot_ = &slot;
        break;
      }
    }
    ++running_count;
    ++started_count;
  }
  ~ChildProcess() {
    if (!reaped_) {
      kill(pid_, SIGKILL);
      Reap();
    }
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  void Kill() { kill(pid_, SIGKILL); }

  // Waits for the child to end; whether it ended normally with status 0.
  bool Reap() {
    // Out of the list first: once reaped, its process id may name another process.
    if (slot_ != nullptr) slot_->store(0);
    int status = 0;
    pid_t ended = 0;
    do {
      ended = waitpid(pid_, &status, 0);
    } while (ended < 0 && errno == EINTR);
    reaped_ = true;
    --running_count;
    return ended == pid_ && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }

 private:
  pid_t pid_;
  std::atomic<pid_t>* slot_ = nullptr;
  bool reaped_ = false;
};

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// The child's standard output and error go nowhere: what a library in it prints (a solver's
// progress lines) is not the caller's output.
void Silence() {
  const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null < 0) return;
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  close(null);
}

// The caller's handlers (giving back a terminal, recording a stop) are not the child's.
void DefaultSignals() {
  for (int signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH}) {
    std::signal(signal, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

[[noreturn]] void RunChild(int fd, pid_t parent, const std::function<std::string()>& work) {
  // Killed when the parent ends; a parent that ended before this line leaves the child to
  // init, which getppid then shows.
  if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0 || getppid() != parent) _exit(1);
  DefaultSignals();
  Silence();
  bool written = false;
  try {
    written = WriteAll(fd, work());
  } catch (...) {
  }
  // _exit: the caller's buffers and exit handlers belong to the caller.
  _exit(written ? 0 : 1);
}

void KillAtExit() { KillRunningChildren(); }

}  // namespace

std::optional<std::string> RunInChildWithin(const std::function<std::string()>& work,
                                            double seconds,
                                            const std::function<bool()>& should_stop) {
  static const bool registered = std::atexit(KillAtExit) == 0;
  (void)registered;
  const Clock::time_point deadline =
      Clock::now() + std::chrono::duration_cast<Clock::duration>(
                         std::chrono::duration<double>(std::max(seconds, 0.0)));
  if (should_stop && should_stop()) return std::nullopt;
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return std::nullopt;
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    return std::nullopt;
  }
  if (pid == 0) {
    close(fds[0]);
    RunChild(fds[1], parent, work);
  }
  close(fds[1]);
  struct ReadEnd {
    int fd;
    ~ReadEnd() { close(fd); }
  } read_end{fds[0]};
  ChildProcess child(pid);
  std::string result;
  bool finished = false;
  for (;;) {
    if (should_stop && should_stop()) break;
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) break;
    pollfd readable{read_end.fd, POLLIN, 0};
    const int ready =
        poll(&readable, 1, static_cast<int>(std::min<long long>(left, kStopPollMilliseconds)));
    if (ready < 0 && errno != EINTR) break;
    if (ready <= 0) continue;
    char buffer[4096];
    const ssize_t n = read(read_end.fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      finished = n == 0;  // the child closed its end: all of its answer is here
      break;
    }
    result.append(buffer, static_cast<size_t>(n));
  }
  if (!finished) child.Kill();
  const bool ended_well = child.Reap();
  if (!finished || !ended_well) return std::nullopt;
  return result;
}

void KillRunningChildren() {
  for (auto& slot : running) {
    const pid_t pid = slot.load();
    if (pid > 0) kill(pid, SIGKILL);
  }
}

int RunningChildren() { return running_count.load(); }

uint64_t ChildrenStarted() { return started_count.load(); }

}  // namespace platform
