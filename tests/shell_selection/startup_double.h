// Stands in for start-up, the external program runner and the win check file, which the
// selection screen calls: each keeps a plain record that a test sets and reads.
#pragma once

#include <string>
#include <vector>

namespace selection_testing {

struct StartupDouble {
  std::vector<std::string> programs_run;  // "display name|program file|arguments"
  int saved_wheel_count = 0;
  int headers_drawn = 0;
};

StartupDouble& Double();
// Empties the record, the configuration, the library table and the start-up flags.
void ResetStartupDouble();

}  // namespace selection_testing
