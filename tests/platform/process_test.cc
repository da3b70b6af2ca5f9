// Starting a program with an argument vector and waiting for it.
#include "platform/process.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace platform {
namespace {

using testing_support::TempDir;

// Only owner_all makes the script executable; owner_read alone is what makes the start of "plain"
// fail with EACCES.
void WriteProgram(const TempDir& dir, const std::string& name, const std::string& text,
                  bool executable) {
  dir.WriteText(name, text);
  std::filesystem::permissions(dir / name, executable ? std::filesystem::perms::owner_all
                                                      : std::filesystem::perms::owner_read);
}

TEST(RunAndWait, ReportsTheExitCodeOrTheStartError) {
  TempDir dir;
  WriteProgram(dir, "exits3", "#!/bin/sh\nexit 3\n", true);
  WriteProgram(dir, "plain", "#!/bin/sh\nexit 0\n", false);
  WriteProgram(dir, "garbage", "\x7f\x01\x02 not a program", true);
  // start_error 0 means the program started; exit_status stays -1 when it never ran.
  struct Case {
    std::string program;
    int start_error;
    int exit_status;
  } cases[] = {
      {dir / "exits3", 0, 3},
      {dir / "missing", ENOENT, -1},
      {dir / "plain", EACCES, -1},
      {dir / "garbage", ENOEXEC, -1},
  };
  for (const Case& c : cases) {
    const ProgramRun run = RunAndWait(c.program, {});
    EXPECT_EQ(run.start_error, c.start_error) << c.program;
    EXPECT_EQ(run.exit_status, c.exit_status) << c.program;
  }
}

TEST(RunAndWait, HandsTheArgumentsOverAsTheyAreWithoutAShell) {
  TempDir dir;
  WriteProgram(
      dir, "args",
      "#!/bin/sh\nfor a in \"$0\" \"$@\"; do echo \"[$a]\"; done > \"$(dirname \"$0\")/out\"\n",
      true);
  // A blank, $HOME, a glob and a semicolon arrive unchanged, which a shell would split or expand.
  // The script lists $0 first, so the expected output starts with the program's own path.
  ASSERT_EQ(RunAndWait(dir / "args", {"/ns", "a b", "$HOME", "*;ls"}).exit_status, 0);
  std::string out;
  for (uint8_t byte : dir.Read("out")) out += static_cast<char>(byte);
  EXPECT_EQ(out, "[" + (dir / "args") + "]\n[/ns]\n[a b]\n[$HOME]\n[*;ls]\n");
}

TEST(RunAndWait, DiscardedStreamsGoToTheNullDevice) {
  TempDir dir;
  // Exits 1 unless /proc shows each of descriptors 0, 1 and 2 linked to /dev/null.
  WriteProgram(dir, "streams",
               "#!/bin/sh\nfor fd in 0 1 2; do [ \"$(readlink /proc/$$/fd/$fd)\" = /dev/null ] "
               "|| exit 1; done\n",
               true);
  EXPECT_EQ(RunAndWait(dir / "streams", {}, ChildStreams::kDiscarded).exit_status, 0);
}

// Counted in a volatile sig_atomic_t, the type a signal handler may safely write.
volatile sig_atomic_t interrupts_seen = 0;
void CountInterrupt(int) { interrupts_seen = interrupts_seen + 1; }

TEST(RunAndWait, InterruptsReachOnlyTheChildWhileItRuns) {
  TempDir dir;
  // The child reports which signals it ignores, then interrupts its parent.
  WriteProgram(dir, "interrupts",
               "#!/bin/sh\ngrep SigIgn /proc/$$/status > \"$(dirname \"$0\")/ignored\"\n"
               "kill -INT $PPID; kill -QUIT $PPID; sleep 0.2\n",
               true);
  // A counting handler is installed for both signals, and the handlers found before are saved so
  // they can be restored after the run.
  struct sigaction count = {}, previous_int = {}, previous_quit = {};
  count.sa_handler = CountInterrupt;
  sigemptyset(&count.sa_mask);
  sigaction(SIGINT, &count, &previous_int);
  sigaction(SIGQUIT, &count, &previous_quit);
  interrupts_seen = 0;

  const ProgramRun run = RunAndWait(dir / "interrupts", {});
  struct sigaction after_int = {}, after_quit = {};
  // Restoring returns the handler in force after the run, which must still be CountInterrupt:
  // RunAndWait puts back what it found.
  sigaction(SIGINT, &previous_int, &after_int);
  sigaction(SIGQUIT, &previous_quit, &after_quit);

  EXPECT_EQ(run.exit_status, 0);
  EXPECT_EQ(interrupts_seen, 0);
  EXPECT_EQ(after_int.sa_handler, CountInterrupt);
  EXPECT_EQ(after_quit.sa_handler, CountInterrupt);
  std::string ignored;
  for (uint8_t byte : dir.Read("ignored")) ignored += static_cast<char>(byte);
  // The line reads "SigIgn:" and a tab, then the hex mask. Searching from index 7 skips the label,
  // and bit n-1 stands for signal n.
  ASSERT_GE(ignored.size(), 17u) << ignored;
  const unsigned long mask =
      std::stoul(ignored.substr(ignored.find_first_of("0123456789abcdef", 7)), nullptr, 16);
  // The child must not inherit SIGINT or SIGQUIT as ignored, even though the parent set them aside
  // while it waited.
  EXPECT_EQ(mask & ((1ul << (SIGINT - 1)) | (1ul << (SIGQUIT - 1))), 0ul) << ignored;
}

}  // namespace
}  // namespace platform
