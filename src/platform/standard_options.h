// --help and --version, answered as any Linux program answers them, for the suite's programs:
// each takes them only as its one argument, where its own command line gives them no meaning.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The suite's version, set in one place by the build.
std::string_view SuiteVersion();

// When `arguments` (without the program's name) is exactly "--help" or "--version": writes
// `help`, or "<program> (wheeling suite) <version>" and then `version_note` when there is one,
// to `out` and returns 0, the exit code. Otherwise nullopt: the program goes on with its own
// command line.
std::optional<int> AnswerHelpOrVersion(const std::vector<std::string>& arguments,
                                       std::string_view program, std::string_view help,
                                       std::ostream& out, std::string_view version_note = {});

}  // namespace platform
