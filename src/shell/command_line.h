// The command-line options of VARNW that start-up reads. BW80 and CO80 are read by the screen
// layer (ui::InitScreen), -h and -H by the help loader (ui::LoadHelpFile).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace shell {

constexpr int kDefaultPickSize = 6;

struct CommandLineOptions {
  // PRN=destination anywhere in a parameter (upper-cased, blanks removed); the last one counts.
  std::optional<std::string> print_to;
  // 4, 5 or 7 as a whole parameter; the last one counts.
  int wanted_pick_size = kDefaultPickSize;
  bool no_title = false;  // /NS
  // /Fname: the preset files named, in order.
  std::vector<std::string> preset_files;
  // /AP=directory: where the draw history program lives; the first one counts.
  std::optional<std::string> history_directory;
};

CommandLineOptions ParseCommandLine(const std::vector<std::string>& parameters);

}  // namespace shell
