// Bringing one library up to version 4, keeping the old file as a backup.
//
// A version-3 library is copied to base + ".bak" and then upgraded through a temporary file.
// A version-2 library is rebuilt into base + ".tmp"; the old file then becomes base + ".BAK"
// and the new one base + ".WLB". A library that cannot be converted is left as it was.
#pragma once

#include <ostream>
#include <string>

struct ConversionRun {
  bool messages = true;
  bool failed = false;  // a library could not be converted
};

// Converts the library found as `full_name` (a directory as given plus the name found), with
// its lines written to `out` when messages are on.
void ConvertLibrary(const std::string& full_name, ConversionRun& run, std::ostream& out);
