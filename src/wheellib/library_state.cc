/*
 * Keeps the one open-library record, built on first call and shared.
 */
#include "wheellib/library_state.h"

namespace wheellib {

LibraryState& MutableLibrary() {
  static LibraryState library;
  return library;
}

}  // namespace wheellib
