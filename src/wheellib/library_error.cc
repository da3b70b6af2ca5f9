/*
 * Maps a library error code to its text and builds the message shown for it; a code without its
 * own case, 8 among them, reads as "Undetermined Error".
 */
#include "wheellib/library.h"

namespace wheellib {

std::string LibraryErrorText(int error) {
  switch (error) {
    case kErrorCannotOpen:
      return "Unable to Open Wheel Library";
    case kErrorDefective:
      return "Wheel Library is defective";
    case kErrorWrongVersion:
      return "Wrong Library Version";
    case kErrorDirectoryFaulty:
      return "Wheel Library Directory is faulty.";
    case kErrorNoMemory:
      return "Not Enough Memory";
    case kErrorWheelNotOpen:
      return "Wheel Not Open";
    case kErrorWheelDamaged:
      return "Wheel is damaged or altered";
    case kErrorDecompress:
      return "Failure in de-compressing Wheel.";
    case kErrorNoLibraryOpen:
      return "No Wheel Library is open.";
    case kErrorWheelNotInLibrary:
      return "Wheel Not in Library.";
    default:  // including 8, a short read of a wheel's data
      return "Undetermined Error";
  }
}

std::string LibraryErrorMessage(int error) {
  std::string message = "WLB Disk Error (" + std::to_string(error) + ") " + LibraryErrorText(error);
  // A text that already ends in a period gets no second one: code 4 gives "WLB Disk Error (4)
  // Wheel Library Directory is faulty.", while code 1 has a period appended.
  if (message.back() != '.') message += '.';
  return message;
}

}  // namespace wheellib
