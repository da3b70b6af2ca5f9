// Where the screens that show unpacking progress and its errors plug in; by default nothing is
// shown. The wheel unpacking calls them, and the library's reset takes them out again.
#pragma once

#include <functional>

namespace wheellib {

struct UnpackHooks {
  std::function<void()> begin_progress;  // before index gaps are decoded
  std::function<void()> end_progress;
  std::function<void(int error)> report_error;  // after a failed unpacking
};

void SetUnpackHooks(const UnpackHooks& hooks);
const UnpackHooks& InstalledUnpackHooks();

}  // namespace wheellib
