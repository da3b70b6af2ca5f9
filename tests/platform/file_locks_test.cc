#include "platform/file_locks.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/files.h"
#include "support/temp_dir.h"

using platform::LockOutcome;
using testing_support::TempDir;

namespace {

TEST(FileLock, OneHolderAtATime) {
  TempDir dir;
  const std::string path = dir / "PICK6.CKF";
  EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kMissing);
  dir.Write("PICK6.CKF", {1});
  {
    platform::LockAttempt first = platform::TryLockFile(path);
    ASSERT_EQ(first.outcome, LockOutcome::kLocked);
    EXPECT_TRUE(first.lock.held());
    EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kInUse);
  }
  EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kLocked);
  std::filesystem::create_directory(dir.path() / "DIR.CKF");
  EXPECT_EQ(platform::TryLockFile(dir / "DIR.CKF").outcome, LockOutcome::kFailed);
}

// A lock is on a file, and our files are replaced by renaming: the lock on a file that lost its
// name does not hold the name, while a writer that takes the lock of its replacement keeps it.
TEST(FileLock, FollowsTheNameAcrossReplacements) {
  TempDir dir;
  const std::string path = dir / "PICK6.CKF";
  dir.Write("PICK6.CKF", {1});
  platform::LockAttempt held = platform::TryLockFile(path);
  ASSERT_EQ(held.outcome, LockOutcome::kLocked);

  dir.Write("OTHER", {2});
  std::filesystem::rename(dir / "OTHER", path);
  EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kLocked);

  auto replacement = platform::ReplacementFile::Begin(path);
  ASSERT_TRUE(replacement);
  ASSERT_TRUE(replacement->file().WriteAt(0, std::vector<uint8_t>{3}));
  ASSERT_TRUE(replacement->Commit());
  held.lock = replacement->TakeLock();
  EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kInUse);
}

// A waiter whose holder replaced the file while it waited ends up holding the new file.
TEST(FileLock, WaiterGetsTheFileItsHolderPutInPlace) {
  TempDir dir;
  const std::string path = dir / "LOTTO.SLH";
  dir.Write("LOTTO.SLH", {1});
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    platform::LockAttempt held = platform::TryLockFile(path);
    const char byte = held.outcome == LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(ready[1], &byte, 1);
    ::usleep(200 * 1000);
    ::_exit(platform::SafeReplace(path, std::vector<uint8_t>{2}) ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  int waits = 0;
  platform::LockAttempt mine = platform::LockFile(path, [&] { ++waits; });
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(mine.outcome, LockOutcome::kLocked);
  EXPECT_EQ(waits, 1);
  EXPECT_EQ(dir.Read("LOTTO.SLH"), (std::vector<uint8_t>{2}));
  EXPECT_EQ(platform::TryLockFile(path).outcome, LockOutcome::kInUse);
  ::close(ready[0]);
  ::close(ready[1]);
}

}  // namespace
