// What becomes of a made wheel: its BIN file, and its place in a library of the current
// directory, added by the same code the library append tool runs.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "wheels/core/wheel.h"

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

// The names a made wheel's BIN file may be kept under, in the order they are tried: its own
// ("63010.BIN"), then its identifier with a letter A to Z ("63010A.BIN"). A letter cannot be
// taken for part of an identifier (as "-1", a power number, would be), and the name still
// begins with the pick size that the append tool's patterns pick wheels by.
std::vector<std::string> KeepingNames(const std::string& bin_name);

// Writes the wheel's BIN file under the first of its KeepingNames that no file has, never over
// a file (not even one another program makes meanwhile); the prize counts are the wheel's own,
// found by checking every draw. `bytes` is the file. A file with these very bytes is the wheel
// kept already.
Keeping KeepBinFile(const wheels::Wheel& wheel, const std::vector<uint8_t>& bytes);

// Adds the BIN wheel `bytes`, named `bin_name`, to `library_file` as the append tool does, and
// gives the append tool's lines for it: the adding line (or the reason it was refused) and the
// closing count line, or the message that ended the run ("NAME is read-only." for a library
// the player made read-only, which is left as it is). While another program changes the
// library, `on_wait` gets the line that says so, once, and the addition waits for it.
Keeping AddToLibrary(const std::string& library_file, const std::string& bin_name,
                     const std::vector<uint8_t>& bytes,
                     const std::function<void(const std::string&)>& on_wait);

}  // namespace zazarez
