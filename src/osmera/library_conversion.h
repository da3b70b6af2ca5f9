// Bringing one library up to version 4, keeping the old file as a backup.
//
// A version-3 library (any version word but 0 and 0400h) is upgraded in memory, copied to
// base + ".bak" and then replaced. A version-2 library is rebuilt into a temporary file beside
// it, copied to base + ".BAK", and then replaced by the rebuilt one. Each file is written whole
// to a temporary file of its own before it takes its name, so the library's name always holds
// the old library or the new one. A library that cannot be converted is left as it was, and
// no backup is made of it when that is known before anything is written.
#pragma once

#include <ostream>
#include <string>

struct ConversionRun {
  bool messages = true;
  bool failed = false;  // a library could not be read or converted
};

// Converts the library found as `full_name` (a directory as given plus the name found), with
// its lines written to `out` when messages are on.
void ConvertLibrary(const std::string& full_name, ConversionRun& run, std::ostream& out);
