/*
 * Solves exact cover with dancing links. The constructor builds a ring of item headers, AddRow
 * appends each row's cells to the columns of its items, and Solve runs a recursive search that
 * covers and uncovers columns in place. All links are indices into parallel vectors that every
 * step shares, so each Uncover must undo its Cover in exactly the reverse order to restore the
 * structure on backtracking. count_ holds the number of live cells in each column, which is what
 * the search uses to pick a column.
 */
#include "wheels/constructions/exact_cover.h"

namespace wheels {

// Header h stands for item h-1, and node 0 is the root in the same ring: for items = 2, left_ is
// {2,0,1} and right_ is {1,2,0}. Each header starts as an empty vertical ring that points to
// itself.
ExactCover::ExactCover(int items) {
  const int headers = items + 1;
  for (int node = 0; node < headers; ++node) {
    left_.push_back(node == 0 ? items : node - 1);
    right_.push_back(node == items ? 0 : node + 1);
    up_.push_back(node);
    down_.push_back(node);
    item_of_.push_back(node);
    row_of_.push_back(-1);
  }
  count_.assign(static_cast<size_t>(headers), 0);
}

// The row's cells take consecutive node numbers from `first` and form a horizontal ring. Each cell
// goes in at the bottom of its item's column, just above the header, so columns list rows in the
// order they were added. An empty `items` adds no nodes but still uses up a row number.
void ExactCover::AddRow(const std::vector<int>& items) {
  const int row = rows_++;
  const int first = static_cast<int>(left_.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const int node = first + static_cast<int>(i);
    const int item = items[i] + 1;
    left_.push_back(i == 0 ? first + static_cast<int>(items.size()) - 1 : node - 1);
    right_.push_back(i + 1 == items.size() ? first : node + 1);
    up_.push_back(up_[static_cast<size_t>(item)]);
    down_.push_back(item);
    down_[static_cast<size_t>(up_[static_cast<size_t>(item)])] = node;
    up_[static_cast<size_t>(item)] = node;
    item_of_.push_back(item);
    row_of_.push_back(row);
    ++count_[static_cast<size_t>(item)];
  }
}

// Unlinks the header from the ring, then removes every other cell of each row in this column from
// its own column. The column's own cells keep their links, which is what lets Uncover walk them
// again.
void ExactCover::Cover(int item) {
  const auto c = static_cast<size_t>(item);
  right_[static_cast<size_t>(left_[c])] = right_[c];
  left_[static_cast<size_t>(right_[c])] = left_[c];
  for (int i = down_[c]; i != item; i = down_[static_cast<size_t>(i)]) {
    for (int j = right_[static_cast<size_t>(i)]; j != i; j = right_[static_cast<size_t>(j)]) {
      const auto n = static_cast<size_t>(j);
      up_[static_cast<size_t>(down_[n])] = up_[n];
      down_[static_cast<size_t>(up_[n])] = down_[n];
      --count_[static_cast<size_t>(item_of_[n])];
    }
  }
}

// Walks up and left, the mirror of Cover's down and right, so each splice is undone in reverse.
// The unlinked nodes still hold their own up/down values, which is how they are put back.
void ExactCover::Uncover(int item) {
  const auto c = static_cast<size_t>(item);
  for (int i = up_[c]; i != item; i = up_[static_cast<size_t>(i)]) {
    for (int j = left_[static_cast<size_t>(i)]; j != i; j = left_[static_cast<size_t>(j)]) {
      const auto n = static_cast<size_t>(j);
      ++count_[static_cast<size_t>(item_of_[n])];
      up_[static_cast<size_t>(down_[n])] = j;
      down_[static_cast<size_t>(up_[n])] = j;
    }
  }
  right_[static_cast<size_t>(left_[c])] = item;
  left_[static_cast<size_t>(right_[c])] = item;
}

bool ExactCover::Search(std::vector<int>& chosen) {
  if (right_[0] == 0) return true;
  int item = right_[0];
  for (int c = right_[0]; c != 0; c = right_[static_cast<size_t>(c)]) {
    if (count_[static_cast<size_t>(c)] < count_[static_cast<size_t>(item)]) item = c;
  }
  // A live item that no row covers makes this branch a dead end.
  if (count_[static_cast<size_t>(item)] == 0) return false;
  Cover(item);
  // Once steps_left_ reaches 0, every level breaks, uncovers and returns false, so running out of
  // budget looks to Solve the same as having no solution.
  for (int r = down_[static_cast<size_t>(item)]; r != item; r = down_[static_cast<size_t>(r)]) {
    if (steps_left_ == 0) break;
    --steps_left_;
    chosen.push_back(row_of_[static_cast<size_t>(r)]);
    // Covers the row's other items going right. The loop at 107 uncovers them going left, in
    // reverse order.
    for (int j = right_[static_cast<size_t>(r)]; j != r; j = right_[static_cast<size_t>(j)]) {
      Cover(item_of_[static_cast<size_t>(j)]);
    }
    if (Search(chosen)) return true;
    for (int j = left_[static_cast<size_t>(r)]; j != r; j = left_[static_cast<size_t>(j)]) {
      Uncover(item_of_[static_cast<size_t>(j)]);
    }
    chosen.pop_back();
  }
  Uncover(item);
  return false;
}

// The budget counts row choices across the whole search tree, not per level.
std::optional<std::vector<int>> ExactCover::Solve(uint64_t most_steps) {
  steps_left_ = most_steps;
  std::vector<int> chosen;
  if (!Search(chosen)) return std::nullopt;
  return chosen;
}

}  // namespace wheels
