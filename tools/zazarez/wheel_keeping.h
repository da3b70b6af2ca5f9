// What becomes of a made wheel: its BIN file, and its place in a library of the current
// directory, added by the same code the library append tool runs.
#pragma once

#include <string>
#include <vector>

#include "wheelgen/wheel.h"

namespace zazarez {

// A library of the current directory the wheel may go to.
struct LibraryChoice {
  std::string file_name;  // as found, e.g. "PICK6.WLB"
  std::string title;
  int pick_size = 0;
};

// The version-4 libraries here, those of `pick_size` first, each part in name order.
std::vector<LibraryChoice> LibrariesHere(int pick_size);

struct Keeping {
  std::vector<std::string> lines;  // what to tell the player, one line each
  bool done = false;               // the file was written, or the library took the wheel
};

// Writes the wheel's BIN file (its identifier + ".BIN") unless a file of that name exists;
// the prize counts are the wheel's own, found by checking every draw. `bytes` is the file.
Keeping KeepBinFile(const wheelgen::Wheel& wheel, const std::vector<uint8_t>& bytes);

// Adds the BIN wheel `bytes`, named `bin_name`, to `library_file` as the append tool does, and
// gives the append tool's lines for it: the adding line (or the reason it was refused) and the
// closing count line, or the message that ended the run ("NAME is read-only." for a library
// the player made read-only, which is left as it is).
Keeping AddToLibrary(const std::string& library_file, const std::string& bin_name,
                     const std::vector<uint8_t>& bytes);

}  // namespace zazarez
