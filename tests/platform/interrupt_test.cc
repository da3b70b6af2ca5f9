// Ctrl-C as a request to stop: the first only recorded, a second ending the program at once.
#include "platform/interrupt.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace platform {
namespace {

// The status of a forked child that runs `body` and then exits with 0.
template <typename Body>
int StatusOfChild(Body body) {
  const pid_t child = fork();
  if (child == 0) {
    body();
    _exit(0);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

bool EndedByInterrupt(int status) { return WIFSIGNALED(status) && WTERMSIG(status) == SIGINT; }

TEST(StopOnInterrupt, TheFirstInterruptIsARequestTheSecondEndsTheProgram) {
  const int once = StatusOfChild([] {
    StopOnInterrupt("");
    raise(SIGINT);
    if (!Interrupted()) _exit(2);
  });
  EXPECT_TRUE(WIFEXITED(once) && WEXITSTATUS(once) == 0) << once;

  const int twice = StatusOfChild([] {
    StopOnInterrupt("");
    raise(SIGINT);
    raise(SIGINT);
  });
  EXPECT_TRUE(EndedByInterrupt(twice)) << twice;

  // Without it, Ctrl-C ends the program as always.
  const int plain = StatusOfChild([] { raise(SIGINT); });
  EXPECT_TRUE(EndedByInterrupt(plain)) << plain;
}

TEST(StopOnInterrupt, TellsTheRequestOnStandardErrorAndEndsAsCtrlCWouldWhenAskedTo) {
  testing::internal::CaptureStderr();
  const int status = StatusOfChild([] {
    StopOnInterrupt("stopping; Ctrl-C again ends at once\n");
    raise(SIGINT);
    EndAsInterrupted();
  });
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "stopping; Ctrl-C again ends at once\n");
  EXPECT_TRUE(EndedByInterrupt(status)) << status;
}

TEST(StopOnInterrupt, AnInterruptIgnoredStaysIgnored) {
  // As a shell leaves SIGINT for a job it starts in the background.
  const int status = StatusOfChild([] {
    std::signal(SIGINT, SIG_IGN);
    StopOnInterrupt("");
    raise(SIGINT);
    raise(SIGINT);
    if (Interrupted()) _exit(2);
  });
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace platform
