// The TAVRIN command line: TAVRIN LIBNAME BINFNAME [BINFNAME] [...].
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Runs TAVRIN with the arguments after the program name; returns the exit code.
int RunTavrin(const std::vector<std::string>& args, std::ostream& out);

// `path` with the file-name part cut before its first "." and `extension` appended; a "." in
// a directory name is kept.
std::string WithForcedExtension(const std::string& path, const std::string& extension);
