/*
 * Scans each command-line parameter for a print destination, a history directory, a pick size, a
 * no-title switch and preset file names. Only a fixed leading part of each parameter is
 * upper-cased and examined.
 */
#include "shell/command_line.h"

#include <algorithm>

#include "text/text_format.h"

namespace shell {

namespace {

// PRN= and /AP are searched for only within the first 40 characters of a parameter.
constexpr size_t kPrintLookLength = 40;
constexpr size_t kOptionLookLength = 20;
constexpr size_t kMaxPresetNameLength = 14;
constexpr size_t kMaxHistoryDirectoryLength = 79;

std::optional<std::string> PrintDestination(const std::string& parameter) {
  std::string text = text::UpperCase(parameter.substr(0, kPrintLookLength));
  std::erase(text, ' ');
  const size_t at = text.find("PRN=");
  if (at == std::string::npos) return std::nullopt;
  return text.substr(at + 4);  // the configuration field keeps the first 14 characters
}

std::optional<std::string> HistoryDirectory(const std::string& parameter) {
  const std::string text = text::UpperCase(parameter.substr(0, kPrintLookLength));
  const size_t equals = text.find('=');
  // /AP and the first "=" may appear anywhere in the searched part, in either order.
  if (text.find("/AP") == std::string::npos || equals == std::string::npos) return std::nullopt;
  size_t start = equals + 1;
  while (start + 1 < text.size() && text[start] == ' ') ++start;
  // Blanks after "=" are skipped up to the last character, so "=" followed only by blanks yields
  // one blank, and a trailing "=" yields an empty string.
  return text.substr(std::min(start, text.size()), kMaxHistoryDirectoryLength);
}

}  // namespace

CommandLineOptions ParseCommandLine(const std::vector<std::string>& parameters) {
  CommandLineOptions options;
  for (const std::string& parameter : parameters) {
    if (auto destination = PrintDestination(parameter)) options.print_to = destination;
    // Once a parameter has given a directory, later ones are not examined for it.
    if (!options.history_directory) options.history_directory = HistoryDirectory(parameter);

    const std::string option = text::UpperCase(parameter.substr(0, kOptionLookLength));
    // The parameter must be exactly that one digit. 6 is the default and is not matched here.
    if (option == "7" || option == "5" || option == "4") options.wanted_pick_size = option[0] - '0';
    if (option == "/NS") options.no_title = true;
    // The name is capped at 14 characters, and a bare /F adds an empty name.
    if (option.starts_with("/F"))
      options.preset_files.push_back(option.substr(2, kMaxPresetNameLength));
  }
  return options;
}

}  // namespace shell
