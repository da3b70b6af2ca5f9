// Work done in a child process within a time limit.
#include "platform/child_work.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <stdexcept>
#include <string>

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

}  // namespace
}  // namespace platform
