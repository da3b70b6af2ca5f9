// helpc: compiles the help source texts into the help file.
//   helpc -o VARNW.HLP source.help [source.help ...]
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tools/helpc/help_compiler.h"

// Reads the helpc arguments in order: "-o" followed by a name sets the output, with the last one
// winning, and every other argument, including a "-o" with nothing after it, is read whole as a
// source. An unreadable source, a missing output or source, a compile error or a failed write each
// print a message and return 1; success returns 0.
int main(int argc, char** argv) {
  std::string output;
  std::vector<helpc::SourceText> sources;
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "-o" && i + 1 < argc) {
      output = argv[++i];
      continue;
    }
    std::ifstream in(argument, std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "helpc: cannot read %s\n", argument.c_str());
      return 1;
    }
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back({argument, text.str()});
  }
  if (output.empty() || sources.empty()) {
    std::fprintf(stderr, "usage: helpc -o OUTPUT.HLP SOURCE.help [SOURCE.help ...]\n");
    return 1;
  }
  helpc::CompileResult result = helpc::CompileHelp(sources);
  if (!result.error.empty()) {
    std::fprintf(stderr, "helpc: %s\n", result.error.c_str());
    return 1;
  }
  if (!platform::SafeReplace(output, result.file)) {
    std::fprintf(stderr, "helpc: cannot write %s\n", output.c_str());
    return 1;
  }
  return 0;
}
