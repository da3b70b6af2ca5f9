// Advisory locks (flock) between our own programs: a file that one program keeps in memory and
// writes back (the win check file, a draw history being added to) is locked while it is open
// for changes, so that a second program finds out instead of writing over it.
//
// A lock belongs to the file, not to its name. Our files are replaced by renaming a new file
// over them, so a lock is only good while the name still leads to the locked file: taking a
// lock checks that, and takes it anew on the file that replaced the old one. A writer that
// keeps its lock across a replacement locks the new file before the rename
// (ReplacementFile::TakeLock).
#pragma once

#include <functional>
#include <string>

namespace platform {

// A held lock; released when destroyed. Empty (held() false) by default.
class FileLock {
 public:
  FileLock() = default;
  explicit FileLock(int fd) : fd_(fd) {}
  FileLock(FileLock&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileLock& operator=(FileLock&& other) noexcept;
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;
  ~FileLock();

  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

enum class LockOutcome {
  kLocked,   // the lock is held
  kInUse,    // another program holds it
  kMissing,  // no file has the name
  kFailed,   // the file cannot be opened or locked (no locks on this file system, not a file)
};

struct LockAttempt {
  LockOutcome outcome = LockOutcome::kFailed;
  FileLock lock;
};

// Locks the file `path` names (links followed) for this program alone, without waiting.
LockAttempt TryLockFile(const std::string& path);

// The same, waiting while another program holds the lock; `on_wait` is called once, before
// the wait, when it has to wait.
LockAttempt LockFile(const std::string& path, const std::function<void()>& on_wait);

// Takes the lock on the file open as `fd` without waiting: false when another holds it. For
// the file layer's own temporary files.
bool LockDescriptor(int fd);

}  // namespace platform
