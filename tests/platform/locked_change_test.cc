/*
 * Tests that LockedChange and WriteUnderLock let only one process at a time change a file. In the
 * first test a forked child takes the lock and sends a byte on the ready pipe. The parent then
 * starts waiting, and its wait callback sends a byte on the go pipe. Only then does the child
 * replace the file and exit, so the parent's wait can return. The other tests cover giving up
 * after a time limit and creating, keeping or replacing a file under the lock.
 */
#include "platform/locked_change.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "support/temp_dir.h"

using platform::LockedChange;
using platform::LockedWriteResult;
using platform::LockOutcome;
using testing_support::TempDir;

namespace {

using Bytes = std::vector<uint8_t>;

// The second of two programs changing one file waits for the first, reads what the first
// wrote, and holds the file it put in place until it lets go.
TEST(LockedChange, AWaiterReadsWhatTheHolderWroteAndHoldsItsOwnReplacement) {
  TempDir dir;
  dir.Write("pick6.wlb", {1});
  const std::string path = dir / "PICK6.WLB";  // found without regard to case
  // ready carries the child's lock result to the parent; go lets the parent release the child once
  // the parent is already waiting.
  int ready[2];
  int go[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(go), 0);
  const pid_t first = ::fork();
  if (first == 0) {
    LockedChange held = LockedChange::Wait(path, {});
    // A 1 only when the child really holds the lock, so the parent's check on the byte fails the
    // test if it does not.
    char byte = held.outcome() == LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(ready[1], &byte, 1);
    // Changes the file only once the second is waiting for it.
    [[maybe_unused]] ssize_t heard = ::read(go[0], &byte, 1);
    ::_exit(held.Replace(Bytes{2}) ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(ready[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  int waits = 0;
  // The callback runs while the file is held, and that is the only place go is written. So the
  // child cannot replace the file before this Wait has started, and the test expects exactly one
  // call.
  LockedChange second = LockedChange::Wait(path, [&] {
    ++waits;
    [[maybe_unused]] ssize_t told = ::write(go[1], &byte, 1);
  });
  int status = 0;
  ASSERT_EQ(::waitpid(first, &status, 0), first);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(second.outcome(), LockOutcome::kLocked);
  EXPECT_EQ(waits, 1);
  // The 2 the child put in place, not the 1 first written: the waiter reads the file as it stands
  // after the holder let go.
  EXPECT_EQ(second.ReadAll(), Bytes{2});

  ASSERT_TRUE(second.Replace(Bytes{3}));
  EXPECT_EQ(dir.Read("pick6.wlb"), Bytes{3});
  // The replacement stays locked: a fresh attempt finds it in use until Release.
  EXPECT_EQ(platform::TryLockFile(dir / "pick6.wlb").outcome, LockOutcome::kInUse);
  second.Release();
  EXPECT_EQ(platform::TryLockFile(dir / "pick6.wlb").outcome, LockOutcome::kLocked);
  for (int fd : {ready[0], ready[1], go[0], go[1]}) ::close(fd);
}

TEST(LockedChange, WaitingAtMostAWhileGivesUpOnAFileStillHeld) {
  TempDir dir;
  const std::string path = dir / "PICK6.WLB";
  // With no file and no time to wait, the result is kMissing rather than a wait.
  EXPECT_EQ(LockedChange::WaitAtMost(path, std::chrono::milliseconds(0)).outcome(),
            LockOutcome::kMissing);
  dir.Write("PICK6.WLB", {1});
  platform::LockAttempt other = platform::TryLockFile(path);
  ASSERT_EQ(other.outcome, LockOutcome::kLocked);
  LockedChange refused = LockedChange::WaitAtMost(path, std::chrono::milliseconds(100));
  EXPECT_EQ(refused.outcome(), LockOutcome::kInUse);
  EXPECT_FALSE(refused.ready());
  EXPECT_FALSE(refused.Replace(Bytes{2}));
  EXPECT_EQ(dir.Read("PICK6.WLB"), Bytes{1});
  // Assigning an empty LockAttempt lets go of that lock, so a zero wait now succeeds.
  other = {};
  EXPECT_EQ(LockedChange::WaitAtMost(path, std::chrono::milliseconds(0)).outcome(),
            LockOutcome::kLocked);
}

TEST(WriteUnderLock, ReplacesOrKeepsAnExistingFileAndMakesAMissingOne) {
  const struct {
    const char* what;
    bool exists;
    bool replace;
    LockedWriteResult result;
    Bytes after;
  } cases[] = {
      {"new file", false, false, LockedWriteResult::kWritten, {9}},
      {"new file, replacing allowed", false, true, LockedWriteResult::kWritten, {9}},
      {"existing file kept", true, false, LockedWriteResult::kNameTaken, {1}},
      {"existing file replaced", true, true, LockedWriteResult::kWritten, {9}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.exists) dir.Write("varn.def", {1});
    int waits = 0;
    // Written under the upper-case name with no process holding the file, so the callback must
    // never run.
    EXPECT_EQ(platform::WriteUnderLock(dir / "VARN.DEF", Bytes{9}, c.replace, [&] { ++waits; }),
              c.result)
        << c.what;
    // An existing file keeps its lower-case name; a new one takes the name as given.
    EXPECT_EQ(dir.Read(c.exists ? "varn.def" : "VARN.DEF"), c.after) << c.what;
    EXPECT_EQ(waits, 0) << c.what;
    // One entry left in the directory: no second file under the other case and nothing else left
    // beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                            std::filesystem::directory_iterator()),
              1)
        << c.what;
  }
}

}  // namespace
