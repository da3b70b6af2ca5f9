/*
 * Accepts a name read from data only when it is 1 to 8 ASCII letters or digits, and gives an empty
 * string in place of anything else.
 */
#include "history_files/history_name.h"

#include <algorithm>

namespace history {

namespace {
// ASCII only, whatever the locale.
bool IsLetterOrDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
}
}  // namespace

bool IsHistoryName(std::string_view name) {
  return !name.empty() && name.size() <= kMaxHistoryNameLength &&
         std::all_of(name.begin(), name.end(), IsLetterOrDigit);
}

std::string HistoryNameOrNone(std::string_view name) {
  return IsHistoryName(name) ? std::string(name) : std::string();
}

}  // namespace history
