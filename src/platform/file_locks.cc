#include "platform/file_locks.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

namespace {

// A name replaced again and again between our open and our lock is given up on after this
// many tries.
constexpr int kMostTries = 100;

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

int Flock(int fd, int operation) {
  int result;
  do {
    result = ::flock(fd, operation);
  } while (result != 0 && errno == EINTR);
  return result;
}

LockAttempt Lock(const std::string& path, const std::function<void()>* on_wait) {
  bool told = false;
  for (int attempt = 0; attempt < kMostTries; ++attempt) {
    // Non-blocking, so that a FIFO under the name cannot hold us in open().
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {errno == ENOENT ? LockOutcome::kMissing : LockOutcome::kFailed, {}};
    FileLock lock(fd);
    struct stat opened;
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) return {LockOutcome::kFailed, {}};
    if (Flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) return {LockOutcome::kFailed, {}};
      if (on_wait == nullptr) return {LockOutcome::kInUse, {}};
      if (!told) (*on_wait)();
      told = true;
      if (Flock(fd, LOCK_EX) != 0) return {LockOutcome::kFailed, {}};
    }
    // The holder we waited for may have put a new file under the name; that one counts.
    struct stat named;
    if (::stat(path.c_str(), &named) != 0) {
      if (errno == ENOENT) return {LockOutcome::kMissing, {}};
      return {LockOutcome::kFailed, {}};
    }
    if (SameFile(opened, named)) return {LockOutcome::kLocked, std::move(lock)};
  }
  return {LockOutcome::kFailed, {}};
}

}  // namespace

FileLock& FileLock::operator=(FileLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

FileLock::~FileLock() {
  if (fd_ >= 0) ::close(fd_);
}

LockAttempt TryLockFile(const std::string& path) { return Lock(path, nullptr); }

LockAttempt LockFile(const std::string& path, const std::function<void()>& on_wait) {
  return Lock(path, &on_wait);
}

bool LockDescriptor(int fd) { return Flock(fd, LOCK_EX | LOCK_NB) == 0; }

}  // namespace platform
