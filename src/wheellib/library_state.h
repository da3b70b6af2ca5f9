// The library record itself, for the files of this module that change it.
#pragma once

#include "wheellib/library.h"

namespace wheellib {

LibraryState& MutableLibrary();

}  // namespace wheellib
