// The OSMERA command line: OSMERA [? | /?] [wlbfile | path] ... [/q].
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

// Runs OSMERA with the arguments after the program name, reading the answer to its prompt
// from `in`; returns the exit code.
int RunOsmera(const std::vector<std::string>& args, std::istream& in, std::ostream& out);
