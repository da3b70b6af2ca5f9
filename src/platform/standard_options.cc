/*
 * Answers a lone --help or --version argument for the suite's programs, with the version compiled
 * in from the build.
 */
#include "platform/standard_options.h"

#ifndef WHEEL_SUITE_VERSION
#error "the build passes the suite's version as WHEEL_SUITE_VERSION"
#endif

namespace platform {

std::string_view SuiteVersion() { return WHEEL_SUITE_VERSION; }

std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& arguments,
                                       std::string_view program, std::string_view help,
                                       std::ostream& out, std::string_view version_note) {
  // No arguments or more than one never count, so "prog --help x" goes on to the program's own
  // parsing.
  if (arguments.size() != 1) return std::nullopt;
  if (arguments[0] == "--help") {
    out << help;
  } else if (arguments[0] == "--version") {
    out << program << " (wheeling suite) " << SuiteVersion() << "\n";
    if (!version_note.empty()) out << version_note << "\n";
  } else {
    return std::nullopt;
  }
  out.flush();
  return 0;
}

}  // namespace platform
