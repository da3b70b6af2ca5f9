// The weighted set-cover integer program min sum c_j x_j subject to, for every row, the sum
// of the x_j of the columns that meet it >= 1, x binary, solved by CBC (COIN-OR branch and
// cut) within a time limit.
#pragma once

#include <functional>
#include <optional>
#include <vector>

namespace wheels {

struct SetCoverProgram {
  std::vector<double> costs;           // per column
  std::vector<std::vector<int>> rows;  // per row: the columns that meet it
};

struct SetCoverSolution {
  std::vector<int> chosen;  // the columns with x_j = 1, ascending
  bool proven_optimal = false;
};

// The best cover found within `seconds` (of the clock on the wall; the solver runs in a child
// process that is killed when they are up, or as soon as `should_stop` says to stop, which is
// asked several times a second) whose cost is below `cutoff`; nullopt when none was found.
std::optional<SetCoverSolution> SolveSetCover(const SetCoverProgram& program, double seconds,
                                              double cutoff,
                                              const std::function<bool()>& should_stop = {});

}  // namespace wheels
