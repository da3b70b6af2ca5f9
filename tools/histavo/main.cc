// histavo: keeps draw history files (*.SLH) for VARNW: imports and exports them as CSV, adds
// drawings, lists them, and sets up a directory so that VARNW finds it as its draw history
// program.
#include <iostream>
#include <string>
#include <vector>

#include "histavo/histavo_command.h"
#include "platform/standard_descriptors.h"
#include "platform/standard_options.h"

int main(int argc, char** argv) {
  platform::GuardStandardDescriptors();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (const auto code =
          platform::AnswerHelpOrVersion(arguments, "histavo", histavo::HelpText(), std::cout))
    return *code;
  return histavo::RunHistavo(arguments, "/proc/self/exe", std::cout, std::cerr);
}
