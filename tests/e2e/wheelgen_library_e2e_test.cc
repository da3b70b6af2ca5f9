// wheelgen's commands that write libraries, run as a player runs them: newlib never takes the
// place of a file, and version3 writes its copy under the copy's lock.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/locked_change.h"
#include "support/temp_dir.h"
#include "support/tool_test_support.h"

namespace {

using testing_support::TempDir;
using tool_test::Bytes;
using tool_test::RunTool;

// Gives the path of a file the build placed under bin in the directory named by the
// WHEEL_BINARY_DIR environment variable; the test needs that variable set.
std::string BuiltFile(const std::string& name) {
  return std::string(std::getenv("WHEEL_BINARY_DIR")) + "/bin/" + name;
}

TEST(WheelgenNewlib, NeverTakesThePlaceOfAFile) {
  TempDir dir;
  const std::string make = "newlib NEW.WLB --title 'New Wheels' --pick 6 2>&1";
  // The first run, in an empty directory, must succeed and create NEW.WLB; every later run of the
  // same command must refuse.
  ASSERT_EQ(RunTool("wheelgen", dir.path().string(), make).exit_code, 0);
  const Bytes made = dir.Read("NEW.WLB");
  ASSERT_GT(made.size(), 90u);

  // Each case names what already occupies the name before the rerun; a null existing means the
  // library from the first run is left in place.
  const struct {
    const char* what;
    const char* existing;  // a file or directory already under the name
    bool directory;
  } cases[] = {
      {"the library made before", nullptr, false},
      {"a file named in another case", "new.wlb", false},
      {"a directory", "NEW.WLB", true},
  };
  for (const auto& c : cases) {
    if (c.existing != nullptr) {
      std::filesystem::remove(dir / "NEW.WLB");
      if (c.directory) {
        std::filesystem::create_directory(dir / c.existing);
      } else {
        dir.Write(c.existing, {1, 2, 3});
      }
    }
    // The 2>&1 in the command merges stderr into the output, so the refusal message is compared
    // whole.
    const tool_test::ToolRun run = RunTool("wheelgen", dir.path().string(), make);
    EXPECT_EQ(run.exit_code, 1) << c.what;
    EXPECT_EQ(run.output, "wheelgen: NEW.WLB exists; a library is never replaced\n") << c.what;
    // A refused run must leave the earlier library byte for byte as it was, and a differently
    // cased file both unchanged and with no NEW.WLB beside it.
    if (c.existing == nullptr) {
      EXPECT_EQ(dir.Read("NEW.WLB"), made);
    } else if (!c.directory) {
      EXPECT_EQ(dir.Read(c.existing), (Bytes{1, 2, 3})) << c.what;
      EXPECT_FALSE(std::filesystem::exists(dir / "NEW.WLB")) << c.what;
    }
  }
}

// A library copied onto itself as version 3 while another program holds it (a TAVRIN run, say,
// that puts a grown library in its place): wheelgen waits, says so, and copies what that
// program left.
TEST(WheelgenVersion3, CopiesUnderTheCopysLockWhatAnotherProgramLeft) {
  TempDir dir;
  // EXPECTED.WLB is the version 3 copy of PICK4 made with no contention. LIB.WLB starts as PICK5,
  // so the final comparison shows that wheelgen copied what the other process left, not the file
  // it first found.
  std::filesystem::copy_file(BuiltFile("PICK4.WLB"), dir / "LEFT.WLB");
  ASSERT_EQ(RunTool("wheelgen", dir.path().string(), "version3 LEFT.WLB EXPECTED.WLB").exit_code,
            0);
  std::filesystem::copy_file(BuiltFile("PICK5.WLB"), dir / "LIB.WLB");

  // The held pipe reports whether the child got the lock (1) or not (0); the go pipe releases it.
  // O_CLOEXEC keeps the exec'd wheelgen from inheriting them.
  int held[2];
  int go[2];
  ASSERT_EQ(::pipe2(held, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    // The child takes the lock, reports, waits for go, then puts LEFT.WLB's bytes in place and
    // exits 0 only if that succeeded.
    platform::LockedChange change = platform::LockedChange::Wait(dir / "LIB.WLB", {});
    char byte = change.outcome() == platform::LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
    [[maybe_unused]] ssize_t heard = ::read(go[0], &byte, 1);
    ::_exit(change.Replace(dir.Read("LEFT.WLB")) ? 0 : 1);
  }
  char byte = 0;
  // Blocking here until the lock is held ensures wheelgen starts while LIB.WLB is busy.
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);

  const std::string wheelgen = BuiltFile("wheelgen");
  const std::string errors = dir / "errors";
  const pid_t copy = ::fork();
  if (copy == 0) {
    const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // Exit 126 marks a failed redirect or chdir; 127 marks a failed exec.
    if (fd < 0 || ::dup2(fd, 2) < 0 || ::chdir(dir.path().c_str()) != 0) ::_exit(126);
    ::execl(wheelgen.c_str(), "wheelgen", "version3", "LIB.WLB", "LIB.WLB", nullptr);
    ::_exit(127);
  }
  const std::string waiting = "wheelgen: LIB.WLB is in use by another program; waiting for it.\n";
  const auto said = [&] {
    const Bytes bytes = dir.Read("errors");
    return std::string(bytes.begin(), bytes.end());
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 5 ms for up to 30 s. The exact match also requires that nothing else was written
  // before the waiting message.
  while (said() != waiting && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(said(), waiting);
  ASSERT_EQ(::write(go[1], &byte, 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  ASSERT_EQ(::waitpid(copy, &status, 0), copy);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << said();
  EXPECT_EQ(dir.Read("LIB.WLB"), dir.Read("EXPECTED.WLB"));
  for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
}

}  // namespace
