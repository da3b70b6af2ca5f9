// Knuth's Algorithm X with dancing links: a set of rows, each a set of items, that holds
// every item exactly once. The item covered by the fewest rows is taken first, so a given
// list of rows always gives the same solution.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace wheels {

class ExactCover {
 public:
  explicit ExactCover(int items);
  // The items of the next row (numbered from 0 in the order added), each once, 0..items-1.
  void AddRow(const std::vector<int>& items);
  // The rows of a solution; nullopt when there is none or the search took more than
  // `most_steps` row choices. Asked once: the links are left as the search left them.
  std::optional<std::vector<int>> Solve(uint64_t most_steps);

 private:
  void Cover(int item);
  void Uncover(int item);
  bool Search(std::vector<int>& chosen);

  // Nodes 0..items are the item headers (0 the root); every other node is one cell of a row.
  std::vector<int> left_, right_, up_, down_, item_of_, row_of_, count_;
  int rows_ = 0;
  uint64_t steps_left_ = 0;
};

}  // namespace wheels
