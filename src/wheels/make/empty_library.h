// A new version-4 wheel library with no wheels, for the append tool to fill: the 91-byte
// header alone, with the title block stored scrambled under a non-zero title key.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace wheels {

// What is wrong with the title (1..35 printable ASCII characters), pick size (one the suite's
// libraries are made for) or key (not 0, which would store the title plain); empty when they
// make a library.
std::string EmptyLibraryProblem(const std::string& title, int pick_size, uint32_t title_key);

// The file's bytes: wheel count 0, directory offset 91, directory size 0, version word 0x0400,
// the title key, the title block and the pick size. In the plain title block every byte but
// the title's length and characters is 0. Call only when EmptyLibraryProblem finds nothing.
std::vector<uint8_t> EmptyLibraryBytes(const std::string& title, int pick_size, uint32_t title_key);

}  // namespace wheels
