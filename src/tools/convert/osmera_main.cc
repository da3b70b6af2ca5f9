/*
 * Runs RunOsmera on the arguments after the program name, with standard input and output, and
 * exits with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/convert/osmera_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = RunOsmera(args, std::cin, std::cout);
  std::cout.flush();
  return code;
}
