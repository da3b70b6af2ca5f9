// The real wheelgen ended from outside during a long search: Ctrl-C keeps the best wheel found
// so far, checked, and a second Ctrl-C ends it at once; the solver's child process never
// outlives it, however it ends.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;
using testing_support::TempDir;

double SecondsSince(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Polls `done` every hundredth of a second for up to `seconds`.
bool WaitUntil(const std::function<bool()>& done, double seconds) {
  const Clock::time_point start = Clock::now();
  while (SecondsSince(start) < seconds) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return done();
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// wheelgen with `arguments` in `dir`, its output into dir/out.txt and dir/err.txt, with Ctrl-C
// reaching it as in a terminal.
class Wheelgen {
 public:
  Wheelgen(const std::filesystem::path& dir, const std::vector<std::string>& arguments)
      : dir_(dir) {
    pid_ = fork();
    if (pid_ != 0) return;
    if (chdir(dir.c_str()) != 0) _exit(127);
    const int out = open("out.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open("err.txt", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    signal(SIGINT, SIG_DFL);
    std::vector<char*> argv{const_cast<char*>(WHEELGEN_PROGRAM)};
    for (const std::string& argument : arguments)
      argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(WHEELGEN_PROGRAM, argv.data());
    _exit(127);
  }
  ~Wheelgen() {
    if (!status_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }

  // Its solver's child, once one has run for a quarter of a second (0 when none did within a
  // minute).
  pid_t SolverChild() const {
    std::optional<Clock::time_point> seen;
    pid_t child = 0;
    WaitUntil(
        [&] {
          std::istringstream children(ReadFile("/proc/" + std::to_string(pid_) + "/task/" +
                                               std::to_string(pid_) + "/children"));
          pid_t now = 0;
          children >> now;
          if (now == 0 || now != child) {
            child = now;
            seen = Clock::now();
            return false;
          }
          return SecondsSince(*seen) >= 0.25;
        },
        60);
    return child;
  }

  void Send(int signal) const { kill(pid_, signal); }

  // Its status once it ended within `seconds`.
  std::optional<int> EndsWithin(double seconds) {
    WaitUntil(
        [this] {
          int status = 0;
          if (waitpid(pid_, &status, WNOHANG) != pid_) return false;
          status_ = status;
          return true;
        },
        seconds);
    return status_;
  }

  std::string Errors() const { return ReadFile(dir_ / "err.txt"); }

 private:
  std::filesystem::path dir_;
  pid_t pid_ = 0;
  std::optional<int> status_;
};

bool EndedBy(const std::optional<int>& status, int signal) {
  return status && WIFSIGNALED(*status) && WTERMSIG(*status) == signal;
}

// Whether process `pid` is gone or a zombie.
bool Gone(pid_t pid) {
  const std::string stat = ReadFile("/proc/" + std::to_string(pid) + "/stat");
  const size_t paren = stat.rfind(')');
  return stat.empty() ||
         (paren != std::string::npos && stat.size() > paren + 2 && stat[paren + 2] == 'Z');
}

// `wheelgen check FILE` passes.
bool ChecksGood(const std::filesystem::path& file) {
  const std::string command =
      std::string("'") + WHEELGEN_PROGRAM + "' check '" + file.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return false;
  std::string output;
  char buffer[4096];
  for (size_t got; (got = fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, got);
  return pclose(pipe) == 0 && output.find("\n  GOOD\n") != std::string::npos;
}

// Win 3 with 4 right over 25 numbers in as good as no time limit: the orbit search's solver
// runs for minutes.
const std::vector<std::string> kLongBest = {"best",      "6",      "25",     "3", "4",
                                            "--seconds", "100000", "--jobs", "2"};

TEST(WheelgenSignals, CtrlCWhileTheSolverRunsWritesTheBestWheelSoFarCheckedAndEndsAsCtrlC) {
  TempDir dir;
  std::vector<std::string> arguments = kLongBest;
  arguments.insert(arguments.end(), {"--out", "BEST.BIN"});
  Wheelgen wheelgen(dir.path(), arguments);
  const pid_t solver = wheelgen.SolverChild();
  ASSERT_NE(solver, 0) << "no solve ran";
  wheelgen.Send(SIGINT);
  const auto status = wheelgen.EndsWithin(30);
  EXPECT_TRUE(EndedBy(status, SIGINT)) << wheelgen.Errors();
  EXPECT_TRUE(Gone(solver));
  EXPECT_NE(wheelgen.Errors().find("wheelgen: interrupted; wrote the best wheel found so far: "
                                   "BEST.BIN\n"),
            std::string::npos)
      << wheelgen.Errors();
  EXPECT_TRUE(ChecksGood(dir.path() / "BEST.BIN"));
}

TEST(WheelgenSignals, ASecondCtrlCEndsAtOnceWithNothingWritten) {
  // Win 3 with 7 right over 40 numbers: the split start is a wheel within a second; its check
  // and prize analysis, which the first Ctrl-C leads to, take seconds more.
  TempDir dir;
  Wheelgen wheelgen(dir.path(), {"make", "7", "40", "3", "7", "--out", "MADE.BIN"});
  std::this_thread::sleep_for(std::chrono::seconds(1));
  wheelgen.Send(SIGINT);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  wheelgen.Send(SIGINT);
  const auto status = wheelgen.EndsWithin(5);
  EXPECT_TRUE(EndedBy(status, SIGINT)) << wheelgen.Errors();
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "MADE.BIN"));
  EXPECT_EQ(wheelgen.Errors().find("wrote"), std::string::npos) << wheelgen.Errors();
}

TEST(WheelgenSignals, TheSolversChildDiesWithWheelgenKilledOrTerminated) {
  // The orphaned child comes to this process, which can then see it end.
  ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
  for (const int signal : {SIGKILL, SIGTERM}) {
    SCOPED_TRACE(signal);
    TempDir dir;
    std::vector<std::string> arguments = kLongBest;
    arguments.push_back("--no-write");
    Wheelgen wheelgen(dir.path(), arguments);
    const pid_t solver = wheelgen.SolverChild();
    ASSERT_NE(solver, 0) << "no solve ran";
    wheelgen.Send(signal);
    EXPECT_TRUE(EndedBy(wheelgen.EndsWithin(30), signal));
    EXPECT_TRUE(WaitUntil([solver] { return Gone(solver); }, 2)) << "the child outlived wheelgen";
    waitpid(solver, nullptr, 0);
  }
  prctl(PR_SET_CHILD_SUBREAPER, 0);
}

}  // namespace
