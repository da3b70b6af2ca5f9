// A directory set up as `make demo` sets it up, for the end-to-end tests: the files copied in
// by the demo's own script, and the draw history program set up there by histavo.
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "support/tmux_shell.h"

namespace testing_support {

// Each of `names` as a path in `directory` (the build's folder of programs and samples).
inline std::vector<std::string> FilesIn(const std::string& directory,
                                        const std::vector<std::string>& names) {
  std::vector<std::string> paths;
  for (const std::string& name : names) paths.push_back(directory + "/" + name);
  return paths;
}

// Runs the demo's preparing script `script` to fill `demo` with `files`; false when it failed.
inline bool PrepareDemo(const std::string& script, const std::string& demo,
                        const std::vector<std::string>& files) {
  std::string command = "sh " + Quote(script) + " " + Quote(demo);
  for (const std::string& file : files) command += " " + Quote(file);
  return std::system((command + " 2>/dev/null").c_str()) == 0;
}

// Sets `demo` up as the draw history directory with `histavo` (and `options` after "setup
// DIR"); false when histavo failed.
inline bool SetUpHistories(const std::string& histavo, const std::string& demo,
                           const std::string& options = "") {
  return std::system(
             (Quote(histavo) + " setup " + Quote(demo) + " " + options + " >/dev/null").c_str()) ==
         0;
}

}  // namespace testing_support
