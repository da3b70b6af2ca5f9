// A line the making of a wheel has to tell the user, for the front end to show as it shows
// such lines.
#pragma once

#include <string>
#include <vector>

namespace wheels {

struct ToldLine {
  // A fault or a note goes where faults go, after the program's name; any other line is the
  // program's output.
  bool fault = false;
  std::string text;
};

using ToldLines = std::vector<ToldLine>;

}  // namespace wheels
