#include "platform/print_spooler.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string>

namespace platform {

namespace {
// The first executable `lp` in the directories of PATH, or empty.
std::string FindSpooler() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/lp";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}
}  // namespace

bool SendToSpooler(std::span<const uint8_t> bytes) {
  std::string spooler = FindSpooler();
  if (spooler.empty()) return false;

  // The bytes go through a file that lp reads by name, so a spooler that ends early can
  // never leave us writing into a closed pipe.
  char temp_path[] = "/tmp/wheelprint.XXXXXX";
  int fd = mkstemp(temp_path);
  if (fd < 0) return false;
  bool written = WriteAll(fd, bytes);
  close(fd);
  if (!written) {
    unlink(temp_path);
    return false;
  }

  pid_t child = fork();
  if (child == 0) {
    // lp's own chatter must not land on the program's screen.
    int null_fd = open("/dev/null", O_RDWR);
    if (null_fd >= 0) {
      dup2(null_fd, STDIN_FILENO);
      dup2(null_fd, STDOUT_FILENO);
      dup2(null_fd, STDERR_FILENO);
    }
    char* argv[] = {const_cast<char*>("lp"), const_cast<char*>("-s"), temp_path, nullptr};
    execv(spooler.c_str(), argv);
    _exit(127);
  }
  bool ok = false;
  if (child > 0) {
    int status = 0;
    pid_t waited;
    do {
      waited = waitpid(child, &status, 0);
    } while (waited < 0 && errno == EINTR);
    ok = waited == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  unlink(temp_path);
  return ok;
}

}  // namespace platform
