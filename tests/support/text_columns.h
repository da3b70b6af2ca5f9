// Expected screen and report lines built from two parts, the second at a fixed column.
#pragma once

#include <cstddef>
#include <string>

namespace testing_support {

// `left` with blanks up to column `column` - 1 (1-based), then `right`.
inline std::string At(size_t column, const std::string& left, const std::string& right) {
  return left + std::string(column - 1 - left.size(), ' ') + right;
}

}  // namespace testing_support
