#include "wheels/search/set_cover_ilp.h"

#include <Cbc_C_Interface.h>

#include <algorithm>
#include <memory>
#include <sstream>
#include <string>

#include "platform/child_work.h"

namespace wheels {

namespace {

// Of the time given, what the child keeps for starting and handing back its answer.
constexpr double kAnswerSeconds = 0.2;

struct ModelDeleter {
  void operator()(Cbc_Model* model) const { Cbc_deleteModel(model); }
};

}  // namespace

std::optional<SetCoverSolution> SolveSetCover(const SetCoverProgram& program, double seconds,
                                              double cutoff,
                                              const std::function<bool()>& should_stop) {
  const int columns = static_cast<int>(program.costs.size());
  const int rows = static_cast<int>(program.rows.size());
  if (columns == 0 || seconds <= 0) return std::nullopt;
  for (const auto& row : program.rows) {
    if (row.empty()) return std::nullopt;  // nothing can cover it
  }
  // Column-major: the rows each column meets.
  std::vector<std::vector<int>> rows_of(columns);
  for (int r = 0; r < rows; ++r) {
    for (int column : program.rows[r]) rows_of[column].push_back(r);
  }
  std::vector<int> starts{0};
  std::vector<int> indices;
  for (const auto& column_rows : rows_of) {
    indices.insert(indices.end(), column_rows.begin(), column_rows.end());
    starts.push_back(static_cast<int>(indices.size()));
  }
  const std::vector<double> values(indices.size(), 1.0);
  const std::vector<double> column_lower(columns, 0.0);
  const std::vector<double> column_upper(columns, 1.0);
  const std::vector<double> row_lower(rows, 1.0);
  const std::vector<double> row_upper(rows, 1e30);

  // The solve runs in a child process: CBC's first steps on a large program keep no time
  // limit (they ran for minutes past a limit of seconds), and the child is killed when the time
  // is up or the caller stops. Its answer: whether the solution is proven optimal, then the
  // chosen columns.
  const std::optional<std::string> answer = platform::RunInChildWithin(
      [&] {
        const std::unique_ptr<Cbc_Model, ModelDeleter> model(Cbc_newModel());
        Cbc_loadProblem(model.get(), columns, rows, starts.data(), indices.data(), values.data(),
                        column_lower.data(), column_upper.data(), program.costs.data(),
                        row_lower.data(), row_upper.data());
        for (int column = 0; column < columns; ++column) Cbc_setInteger(model.get(), column);
        Cbc_setLogLevel(model.get(), 0);
        Cbc_setParameter(model.get(), "timeMode", "elapsed");
        Cbc_setMaximumSeconds(model.get(), std::max(seconds - kAnswerSeconds, seconds / 2));
        Cbc_setCutoff(model.get(), cutoff);
        Cbc_solve(model.get());
        const double* x = Cbc_bestSolution(model.get());  // an integer solution, or null
        std::string text;
        if (x == nullptr) return text;
        text = Cbc_isProvenOptimal(model.get()) != 0 ? "1" : "0";
        for (int column = 0; column < columns; ++column) {
          if (x[column] > 0.5) text += " " + std::to_string(column);
        }
        return text;
      },
      seconds, should_stop);
  if (!answer || answer->empty()) return std::nullopt;

  SetCoverSolution solution;
  std::istringstream words(*answer);
  int optimal = 0;
  words >> optimal;
  double cost = 0;
  for (int column; words >> column;) {
    if (column < 0 || column >= columns) return std::nullopt;
    solution.chosen.push_back(column);
    cost += program.costs[static_cast<size_t>(column)];
  }
  if (cost >= cutoff) return std::nullopt;
  solution.proven_optimal = optimal == 1;
  return solution;
}

}  // namespace wheels
