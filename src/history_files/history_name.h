// The name of a draw history file, without ".SLH": 1 to 8 letters or digits, as the draw history
// program gives them. A name read from a data file (VARN.DEF, VARNW.DEF, a preset) is joined to
// a directory to make a path, so anything else there is taken as no name at all.
#pragma once

#include <string>
#include <string_view>

namespace history {

constexpr size_t kMaxHistoryNameLength = 8;

bool IsHistoryName(std::string_view name);

// `name` when it is a history name, else empty.
std::string HistoryNameOrNone(std::string_view name);

}  // namespace history
