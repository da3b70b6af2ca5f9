/*
 * Starts a program directly, with no shell, waits for it, and reports either why it could not
 * start or its exit status; it also gives the directory of the running executable. While the child
 * runs, the parent ignores SIGINT and SIGQUIT, and the child restores them before exec. A
 * close-on-exec pipe tells the two outcomes apart: a successful exec closes the pipe with nothing
 * written, while a failed exec writes errno into it first.
 */
#include "platform/process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace platform {

namespace {

// Ignores SIGINT and SIGQUIT for its lifetime, as a waiting parent should.
class InterruptsIgnored {
 public:
  InterruptsIgnored() {
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    sigaction(SIGINT, &ignore, &old_interrupt_);
    sigaction(SIGQUIT, &ignore, &old_quit_);
  }
  ~InterruptsIgnored() { Restore(); }
  InterruptsIgnored(const InterruptsIgnored&) = delete;
  InterruptsIgnored& operator=(const InterruptsIgnored&) = delete;

  // Async-signal-safe, for the child before exec (a handler becomes the default action there).
  void Restore() const {
    sigaction(SIGINT, &old_interrupt_, nullptr);
    sigaction(SIGQUIT, &old_quit_, nullptr);
  }

 private:
  struct sigaction old_interrupt_ = {};
  struct sigaction old_quit_ = {};
};

// Retries a wait that a signal interrupts; a failed wait or a child killed by a signal gives -1.
int WaitForExit(pid_t child) {
  int status = 0;
  pid_t waited;
  do {
    waited = waitpid(child, &status, 0);
  } while (waited < 0 && errno == EINTR);
  return waited == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The errno the child sent through the pipe before exec failed; 0 when exec closed the pipe.
int ReadStartError(int fd) {
  int error = 0;
  ssize_t count;
  do {
    count = read(fd, &error, sizeof error);
  } while (count < 0 && errno == EINTR);
  // A short or empty read means exec closed the write end, so the start succeeded and the result
  // is 0.
  return count == static_cast<ssize_t>(sizeof error) ? error : 0;
}

}  // namespace

ProgramRun RunAndWait(const std::string& path, const std::vector<std::string>& arguments,
                      ChildStreams streams) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(path.c_str()));
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);

  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return {errno, -1};
  InterruptsIgnored interrupts;
  const pid_t child = fork();
  if (child == 0) {
    close(report[0]);
    interrupts.Restore();
    // The child inherits the parent's signal mask, so it is cleared before exec.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (streams == ChildStreams::kDiscarded) {
      const int null_fd = open("/dev/null", O_RDWR);
      if (null_fd >= 0) {
        dup2(null_fd, STDIN_FILENO);
        dup2(null_fd, STDOUT_FILENO);
        dup2(null_fd, STDERR_FILENO);
      }
    }
    execv(path.c_str(), argv.data());
    const int error = errno;
    [[maybe_unused]] ssize_t ignored = write(report[1], &error, sizeof error);
    // _exit skips the parent's atexit handlers and stdio buffers that the forked child shares.
    _exit(127);
  }
  // Saved before close can change errno; it is used only when fork failed.
  const int fork_error = errno;
  // The parent must drop its own write end, or the read below would never see end-of-file after a
  // successful exec.
  close(report[1]);
  if (child < 0) {
    close(report[0]);
    return {fork_error, -1};
  }
  const int start_error = ReadStartError(report[0]);
  close(report[0]);
  const int exit_status = WaitForExit(child);
  return {start_error, start_error == 0 ? exit_status : -1};
}

std::string OwnDirectory() {
  std::string path(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
  // A name that fills the whole buffer may be cut short, so it is refused.
  if (length <= 0 || static_cast<size_t>(length) >= path.size()) return "";
  path.resize(static_cast<size_t>(length));
  // The trailing slash is kept: "/usr/bin/prog" gives "/usr/bin/", and a name with no slash gives
  // "".
  return path.substr(0, path.rfind('/') + 1);
}

}  // namespace platform
