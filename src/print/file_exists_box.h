// The question asked before a report goes into a file that exists already.
#pragma once

#include <string_view>

namespace print {

enum class FileExistsAnswer : int { kCancel = -1, kReplace = 0, kAppend = 1 };

// "File: <name> already exists." with the choices Replace, Append and Cancel; R, A or C
// (either case) answers, Esc counts as C, other keys are ignored.
FileExistsAnswer FileExistsChoice(std::string_view file_name);

}  // namespace print
