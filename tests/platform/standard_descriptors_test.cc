// Descriptors 0-2 closed at start get /dev/null; open ones are left as they are.
#include "platform/standard_descriptors.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace platform {
namespace {

bool IsNullDevice(int fd) {
  struct stat null_device, st;
  return ::stat("/dev/null", &null_device) == 0 && ::fstat(fd, &st) == 0 && S_ISCHR(st.st_mode) &&
         st.st_rdev == null_device.st_rdev;
}

// In a child: closes the descriptors of `closed` (bit n for descriptor n), calls the guard and
// exits 0 when every closed one is /dev/null and the one left open is still the pipe it was.
int RunGuardWith(int closed) {
  const pid_t child = ::fork();
  if (child == 0) {
    int kept[2];
    if (::pipe(kept) != 0) ::_exit(2);
    // A pipe end put on every descriptor left open, so that each can be recognised after.
    for (int fd = 0; fd <= 2; ++fd) {
      if ((closed >> fd & 1) != 0) {
        ::close(fd);
      } else {
        ::dup2(kept[1], fd);
      }
    }
    ::close(kept[1]);
    GuardStandardDescriptors();
    for (int fd = 0; fd <= 2; ++fd) {
      struct stat st;
      const bool ok = (closed >> fd & 1) != 0 ? IsNullDevice(fd)
                                              : ::fstat(fd, &st) == 0 && S_ISFIFO(st.st_mode);
      if (!ok) ::_exit(10 + fd);
    }
    ::_exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(GuardStandardDescriptors, ClosedOnesGetTheNullDeviceOpenOnesStay) {
  for (int closed = 0; closed < 8; ++closed) EXPECT_EQ(RunGuardWith(closed), 0) << closed;
}

}  // namespace
}  // namespace platform
