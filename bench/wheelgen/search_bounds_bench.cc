// wheelgen runs with --seconds on the largest wheels it searches, as a player starts them: the
// time on the wall from start to end and the most memory the run held, against what the
// seconds given allow (the limit and a second more for starting and ending) and a bound of
// 600 MB, which the state of one search of the largest problems stays well within however many
// jobs are asked for. A run over either bound fails the benchmark. Argument: the wheelgen
// program (the one of this build by default).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Run {
  std::vector<std::string> arguments;
  double seconds;  // the --seconds given
};

const Run kRuns[] = {
    {{"make", "7", "40", "3", "7", "--seconds", "1", "--jobs", "1"}, 1},
    {{"make", "7", "40", "3", "7", "--seconds", "1", "--jobs", "2"}, 1},
    {{"make", "7", "40", "3", "7", "--seconds", "1", "--jobs", "256"}, 1},
    {{"make", "7", "40", "3", "7", "--seconds", "5", "--jobs", "256"}, 5},
    {{"make", "7", "40", "3", "7", "--games", "50", "--seconds", "2"}, 2},
    {{"make", "6", "49", "3", "6", "--seconds", "2", "--jobs", "256"}, 2},
    {{"best", "7", "40", "3", "7", "--seconds", "5"}, 5},
    {{"best", "7", "40", "3", "7", "--seconds", "5", "--jobs", "256"}, 5},
    {{"best", "6", "49", "3", "6", "--seconds", "3"}, 3},
};

constexpr double kMostExtraSeconds = 1;
constexpr long kMostKilobytes = 600 * 1024;

}  // namespace

int main(int argc, char** argv) {
  const std::string wheelgen = argc > 1 ? argv[1] : WHEELGEN_PROGRAM;
  char dir[] = "/tmp/search_bounds.XXXXXX";
  if (mkdtemp(dir) == nullptr) return 2;
  int over = 0;
  std::printf("%-50s %9s %9s  %s\n", "run", "seconds", "MB", "bounds");
  for (const Run& run : kRuns) {
    std::vector<std::string> arguments = run.arguments;
    arguments.insert(arguments.end(), {"--out", std::string(dir) + "/wheel.bin"});
    std::vector<char*> argv_of{const_cast<char*>(wheelgen.c_str())};
    for (std::string& argument : arguments) argv_of.push_back(argument.data());
    argv_of.push_back(nullptr);
    std::fflush(stdout);  // the child must not write this program's lines again
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      if (!freopen("/dev/null", "w", stdout) || !freopen("/dev/null", "w", stderr)) _exit(127);
      execv(wheelgen.c_str(), argv_of.data());
      _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::string line;
    for (size_t i = 0; i < run.arguments.size(); ++i) line += (i ? " " : "") + run.arguments[i];
    const bool within =
        seconds <= run.seconds + kMostExtraSeconds && usage.ru_maxrss <= kMostKilobytes;
    over += within ? 0 : 1;
    std::printf("%-50s %9.2f %9.0f  %s\n", line.c_str(), seconds, usage.ru_maxrss / 1024.0,
                within ? "within" : "OVER");
  }
  std::remove((std::string(dir) + "/wheel.bin").c_str());
  rmdir(dir);
  std::printf("%d of %zu runs over the bounds\n", over, std::size(kRuns));
  return over == 0 ? 0 : 1;
}
