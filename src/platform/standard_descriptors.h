// Descriptors 0-2 made safe before a program opens anything.
//
// A program started with its standard input, output or error closed (`tavrin ... >&-`) would
// otherwise give that number to the first file it opens, and its messages would be written
// into the file.
#pragma once

namespace platform {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed. Every program calls it
// first thing in main. Ends the program with exit code 1 when /dev/null cannot be opened.
void GuardStandardDescriptors();

}  // namespace platform
