// Work done in a child process within a time limit or until the caller stops it, and a child
// that never outlives its parent.
#include "platform/child_work.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <string>
#include <thread>

namespace platform {
namespace {

TEST(RunInChildWithin, GivesBackWhatTheWorkReturnedWholeAndNothingElse) {
  EXPECT_EQ(RunInChildWithin([] { return std::string("1 4 9"); }, 30), "1 4 9");
  EXPECT_EQ(RunInChildWithin([] { return std::string(); }, 30), "");
  // More than a pipe holds at once: the caller reads while the child writes.
  const std::string large(1 << 20, 'x');
  EXPECT_EQ(RunInChildWithin([&] { return large; }, 30), large);
}

TEST(RunInChildWithin, WhatTheWorkPrintsStaysOutOfTheCallersOutput) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const auto answer = RunInChildWithin(
      [] {
        const std::string chatter = "3 slacks added\n";
        (void)!write(STDOUT_FILENO, chatter.data(), chatter.size());
        (void)!write(STDERR_FILENO, chatter.data(), chatter.size());
        return std::string("answer");
      },
      30);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(answer, "answer");
}

TEST(RunInChildWithin, WorkThatOutlastsItsTimeOrFailsGivesNothing) {
  EXPECT_EQ(RunInChildWithin(
                [] {
                  for (;;) pause();  // a call that never returns
                  return std::string("never");
                },
                0.2),
            std::nullopt);
  EXPECT_EQ(RunInChildWithin([]() -> std::string { throw std::runtime_error("no"); }, 30),
            std::nullopt);
}

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

std::string NeverEnds() {
  for (;;) pause();
}

TEST(RunInChildWithin, AStopEndsTheChildWithinATenthOfASecondAndIsAskedWhileItRuns) {
  const Clock::time_point start = Clock::now();
  int asked = 0;
  const auto answer = RunInChildWithin(NeverEnds, 60, [&] {
    ++asked;
    return SecondsSince(start) >= 0.5;
  });
  EXPECT_EQ(answer, std::nullopt);
  EXPECT_LT(SecondsSince(start), 5.0);  // not the 60 seconds: the stop ended it
  EXPECT_GE(asked, 3);                  // asked while the child ran, not only at the start
  EXPECT_EQ(RunningChildren(), 0);

  // A stop already asked for starts no child at all.
  const uint64_t started = ChildrenStarted();
  EXPECT_EQ(RunInChildWithin([] { return std::string("no"); }, 60, [] { return true; }),
            std::nullopt);
  EXPECT_EQ(ChildrenStarted(), started);
}

TEST(RunInChildWithin, KillRunningChildrenEndsTheChildAtOnce) {
  std::thread killer([] {
    while (RunningChildren() == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    KillRunningChildren();
  });
  const Clock::time_point start = Clock::now();
  EXPECT_EQ(RunInChildWithin(NeverEnds, 60), std::nullopt);
  killer.join();
  EXPECT_LT(SecondsSince(start), 5.0);
}

// Whether process `pid`, a child of this one, ends within `seconds`; reaps it.
bool EndsWithin(pid_t pid, double seconds) {
  const Clock::time_point start = Clock::now();
  while (SecondsSince(start) < seconds) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  kill(pid, SIGKILL);
  waitpid(pid, nullptr, 0);
  return false;
}

TEST(RunInChildWithin, TheChildDiesWithItsParentHoweverTheParentEnds) {
  // This process takes in the children of its children when those end, so that it can see
  // the solver's child end and reap it.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (const int signal : {SIGKILL, SIGTERM, SIGINT}) {
    SCOPED_TRACE(signal);
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t parent = fork();
    ASSERT_GE(parent, 0);
    if (parent == 0) {
      close(fds[0]);
      RunInChildWithin(
          [fd = fds[1]] {
            const pid_t self = getpid();
            (void)!write(fd, &self, sizeof self);
            return NeverEnds();
          },
          600);
      _exit(0);
    }
    close(fds[1]);
    pid_t worker = 0;
    ASSERT_EQ(read(fds[0], &worker, sizeof worker), static_cast<ssize_t>(sizeof worker));
    close(fds[0]);
    kill(parent, signal);
    EXPECT_TRUE(EndsWithin(parent, 10));
    EXPECT_TRUE(EndsWithin(worker, 2)) << "the child outlived its parent";
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
}  // namespace platform
