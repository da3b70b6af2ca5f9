// The open library's record itself, for the files of this module that change it; the others
// read it through Library() (library.h).
#pragma once

#include "wheellib/library_record.h"

namespace wheellib {

LibraryState& MutableLibrary();

}  // namespace wheellib
