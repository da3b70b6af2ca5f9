// The command line of histavo, our draw-history keeper:
//   histavo import FILE.CSV NAME [--pick K] [--highest H] [--description TEXT] [--zero]
//                  [--keep-order] [--replace]
//   histavo add NAME DATE N1 .. ND [B1 .. BB] [--highest H]
//   histavo export NAME
//   histavo list
//   histavo setup DIR [--current NAME] [--replace]
// History files are NAME.SLH in the current directory.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace histavo {

// Runs the command `arguments` (without the program's own name). `program_path` is the
// program file that `setup` installs as VARN.EXE. What the user is told goes to `out`, what
// went wrong to `err`. Returns the exit code: 0, or 1 after the usage text or a fault.
int RunHistavo(const std::vector<std::string>& arguments, const std::string& program_path,
               std::ostream& out, std::ostream& err);

// What `histavo --help` shows: what the program is for and its usage.
std::string HelpText();

}  // namespace histavo
