// wheelgen: makes wheels (searched or full), writes them as short-form BIN files for the
// library append tool, and checks BIN wheels against their stated guarantee and prize counts;
// also makes the empty library the append tool starts from, and version-3 copies of libraries.
// Each command is a file of its own (wheelgen_commands.h); the engine is in src/wheels/.
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"
#include "wheelgen/wheelgen_commands.h"

namespace {

struct Command {
  std::string_view name;
  int (*run)(wheelgen::Words words);
};

constexpr Command kCommands[] = {
    {"make", wheelgen::Make},         {"best", wheelgen::Best},
    {"full", wheelgen::Full},         {"check", wheelgen::Check},
    {"recipe", wheelgen::Recipe},     {"bins", wheelgen::Bins},
    {"import", wheelgen::Import},     {"repair", wheelgen::Repair},
    {"newlib", wheelgen::NewLibrary}, {"version3", wheelgen::CopyAsVersion3},
};

}  // namespace

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto code =
          platform::AnswerHelpOrVersion(arguments, "wheelgen", wheelgen::HelpText(), std::cout)) {
    return *code;
  }
  if (arguments.empty()) return wheelgen::Usage("");
  const std::span<const std::string> words = std::span(arguments).subspan(1);
  for (const Command& command : kCommands) {
    if (arguments[0] == command.name) return command.run(words);
  }
  return wheelgen::Usage("unknown command " + arguments[0]);
}
