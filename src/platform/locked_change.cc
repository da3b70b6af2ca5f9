#include "platform/locked_change.h"

#include <thread>

namespace platform {

namespace {

// How often a program with limited patience looks again at a file another program holds.
constexpr std::chrono::milliseconds kLookAgainAfter(20);
// A name that is taken and freed again and again while a file is being written under it is
// given up on after this many tries.
constexpr int kMostWriteTries = 20;

}  // namespace

std::string WaitingForFileLine(const std::string& shown_name) {
  return shown_name + " is in use by another program; waiting for it.";
}

LockedChange LockedChange::Wait(const std::string& path, const std::function<void()>& on_wait) {
  std::string resolved = ResolvePath(path);
  LockAttempt attempt = LockFile(resolved, [&] {
    if (on_wait) on_wait();
  });
  return LockedChange(std::move(resolved), std::move(attempt));
}

LockedChange LockedChange::WaitAtMost(const std::string& path, std::chrono::milliseconds patience) {
  std::string resolved = ResolvePath(path);
  const auto deadline = std::chrono::steady_clock::now() + patience;
  LockAttempt attempt = TryLockFile(resolved);
  while (attempt.outcome == LockOutcome::kInUse && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(kLookAgainAfter);
    attempt = TryLockFile(resolved);
  }
  return LockedChange(std::move(resolved), std::move(attempt));
}

std::optional<BinaryFile> LockedChange::OpenForReading() const {
  if (!ready()) return std::nullopt;
  return BinaryFile::Open(path_, BinaryFile::Mode::kRead);
}

std::optional<std::vector<uint8_t>> LockedChange::ReadAll() const {
  if (!ready()) return std::nullopt;
  return ReadWholeFile(path_);
}

std::optional<ReplacementFile> LockedChange::BeginReplacement() const {
  if (!ready()) return std::nullopt;
  return ReplacementFile::Begin(path_);
}

bool LockedChange::Commit(ReplacementFile& replacement) {
  if (!ready() || !replacement.Commit()) return false;
  // The replacement was locked while it was written; that lock is now the lock on the file,
  // and the old file's, which no longer has the name, goes.
  lock_ = replacement.TakeLock();
  return true;
}

bool LockedChange::Replace(std::span<const uint8_t> bytes) {
  std::optional<ReplacementFile> replacement = BeginReplacement();
  return replacement && replacement->file().WriteAt(0, bytes) && Commit(*replacement);
}

LockedWriteResult WriteUnderLock(const std::string& path, std::span<const uint8_t> bytes,
                                 bool replace_existing, const std::function<void()>& on_wait) {
  bool told = false;
  const auto tell_once = [&] {
    if (!told && on_wait) on_wait();
    told = true;
  };
  for (int attempt = 0; attempt < kMostWriteTries; ++attempt) {
    if (replace_existing) {
      LockedChange change = LockedChange::Wait(path, tell_once);
      if (change.ready()) {
        return change.Replace(bytes) ? LockedWriteResult::kWritten : LockedWriteResult::kFailed;
      }
    } else if (NameTaken(path)) {
      return LockedWriteResult::kNameTaken;
    }
    std::optional<ReplacementFile> replacement = ReplacementFile::Begin(path);
    if (!replacement || !replacement->file().WriteAt(0, bytes)) return LockedWriteResult::kFailed;
    bool name_taken = false;
    if (replacement->CommitIfAbsent(name_taken)) return LockedWriteResult::kWritten;
    if (!name_taken) return LockedWriteResult::kFailed;
    if (!replace_existing) return LockedWriteResult::kNameTaken;
  }
  return LockedWriteResult::kFailed;
}

}  // namespace platform
