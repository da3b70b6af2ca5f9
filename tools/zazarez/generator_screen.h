// The screen of ZAZAREZ, "Generator From Wheel": the form, the search with its progress, the
// wheel made and, when the player wants it, its place in a library.
#pragma once

#include <functional>

namespace zazarez {

struct ScreenOptions {
  // Seconds since some fixed moment; the search's time limit is measured with it.
  std::function<double()> seconds_now;
  int jobs = 1;  // searches at once
};

// Runs until the player leaves with Esc.
void GeneratorScreen(const ScreenOptions& options);

}  // namespace zazarez
