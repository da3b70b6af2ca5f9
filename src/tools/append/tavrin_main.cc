/*
 * Runs RunTavrin on the arguments after the program name and exits with its code.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/append/tavrin_command.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  int code = RunTavrin(args, std::cout);
  std::cout.flush();
  return code;
}
