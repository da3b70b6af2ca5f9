// Changing a file that several of our programs change (a wheel library, a draw history): the
// file's lock is held from before the file is read until after its new content has taken its
// name. A second program that wants to change it waits for the lock (or is told the file is in
// use) and then reads what the first one wrote, so neither change is lost.
//
// Where the file cannot be locked at all (a file system without locks) it is changed as it
// always was, without the lock; reading it then tells whether it is there and readable.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/file_locks.h"
#include "platform/files.h"

namespace platform {

// What a program says, once, before it waits for a file another program holds:
// "PICK6.WLB is in use by another program; waiting for it."
std::string WaitingForFileLine(const std::string& shown_name);

class LockedChange {
 public:
  LockedChange() = default;  // holds nothing; ready() is false

  // Takes the lock of the file `path` names (looked up without regard to case, links
  // followed). While another program holds it, `on_wait` is called once and the lock is
  // waited for.
  static LockedChange Wait(const std::string& path, const std::function<void()>& on_wait);
  // The same, giving up with kInUse when another program still holds it after `patience`
  // (zero: at once).
  static LockedChange WaitAtMost(const std::string& path, std::chrono::milliseconds patience);

  // kLocked; kInUse; kMissing: no file has the name; kFailed: the file could not be locked
  // (not an ordinary file, not readable, or no locks on its file system).
  LockOutcome outcome() const { return outcome_; }
  // The file may be read and changed now: its lock is held, or it has none to take.
  bool ready() const {
    return outcome_ == LockOutcome::kLocked || outcome_ == LockOutcome::kFailed;
  }
  // The file on disk (case resolved).
  const std::string& path() const { return path_; }

  // The file as it stands now that the lock is held.
  std::optional<BinaryFile> OpenForReading() const;
  std::optional<std::vector<uint8_t>> ReadAll() const;

  // A replacement of the file to write the new content into, then given to Commit.
  std::optional<ReplacementFile> BeginReplacement() const;
  // Renames the replacement over the file and keeps the lock, now on the new file, until the
  // change ends; false (the file as it was) when the commit fails.
  bool Commit(ReplacementFile& replacement);
  // BeginReplacement, the whole of `bytes`, Commit.
  bool Replace(std::span<const uint8_t> bytes);

  // Ends the change: other programs may take the file from now on. The destructor does it too.
  void Release() { lock_ = FileLock(); }

 private:
  LockedChange(std::string path, LockAttempt attempt)
      : path_(std::move(path)), outcome_(attempt.outcome), lock_(std::move(attempt.lock)) {}
  std::string path_;
  LockOutcome outcome_ = LockOutcome::kMissing;
  FileLock lock_;
};

enum class LockedWriteResult {
  kWritten,
  kNameTaken,  // the file exists and was not to be replaced; it is as it was
  kFailed,     // nothing was written; an existing file is as it was
};

// Writes `bytes` as the whole content of the file `path`, never in the middle of another
// program's change of it. An existing file is replaced under its lock (waiting for it, with
// `on_wait` called once) when `replace_existing`, and left as it is (kNameTaken) when not. A
// missing file is made only while its name is free: when another program makes it meanwhile,
// that file is replaced under its lock, or left as it is.
LockedWriteResult WriteUnderLock(const std::string& path, std::span<const uint8_t> bytes,
                                 bool replace_existing, const std::function<void()>& on_wait);

}  // namespace platform
