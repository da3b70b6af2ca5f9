// The wheel libraries in the current directory: which are usable, the titles they are listed
// under, their order, and the one chosen for use at start.
#pragma once

#include <string>
#include <vector>

#include "shell/run_state.h"

namespace shell {

constexpr size_t kMaxLibraries = 10;
constexpr size_t kMaxLibraryTitleLength = 35;

// The title a library is listed under: its own when it contains "Pick", else the edition
// title of its pick size (pick sizes without one keep their own title).
std::string EditionTitle(int pick_size, int wheel_count, const std::string& title);

// Pick size ascending; within a pick size, more wheels first. Equal keys keep their order.
void SortLibraryTable(std::vector<LibraryEntry>& entries);

// The 1-based entry to use: the last one of the wanted pick size (a pick-6 one when 7 is
// wanted), or the one named `remembered`; 1 when none qualifies.
int ChooseLibrary(const std::vector<LibraryEntry>& entries, int wanted_pick_size,
                  const std::string& remembered);

// A version-3 library whose upgrade could not be written, or that another program kept
// locked while this one would have upgraded it.
struct NotUpgraded {
  std::string file_name;
  bool in_use = false;
};

// Every "*.WLB" of the current directory that passes the header check (at most 10, in name
// order), sorted as above. The version-3 libraries that could not be upgraded go to
// `not_upgraded`.
std::vector<LibraryEntry> FindLibraries(std::vector<NotUpgraded>* not_upgraded = nullptr);

// Fills Libraries() and the start-up flags from the files and the command line. A version-3
// library that could not be upgraded is named ("Unable to Upgrade NAME.WLB to Version 4.", or
// "NAME.WLB is in use by another program.| It Cannot be Upgraded to Version 4 Now.").
// Without a usable library it says "Wheel Library Files are Missing." (or, when an upgrade
// failed, "Program Cannot Continue." after that) and ends with exit code 1.
void DiscoverLibraries(const std::vector<std::string>& parameters);

// What VARNW says on standard error, once the terminal is back, when no library is here:
// where the sample libraries are (beside the program in a build, in the share directory of an
// installation under `own_directory`) and how to try them.
std::string MissingLibrariesAdvice(const std::string& own_directory);

}  // namespace shell
