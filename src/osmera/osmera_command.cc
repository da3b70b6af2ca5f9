#include "osmera/osmera_command.h"

#include <algorithm>
#include <cctype>

#include "osmera/library_conversion.h"
#include "platform/files.h"

namespace {

constexpr const char* kUsage[] = {
    "OSMERA Conversion program January 2000 --------------------",
    "  Converts Lumora Wheel Libraries to Version 4 format.",
    " usage:",
    "   osmera ? or /? Shows this Screen.",
    "   osmera         Converts all Wheel Libraries in current",
    "                 directory to Version 4 format. same as *.wlb",
    "   osmera wlbfile Must have .WLB extension. Converts all",
    "                 matching files.",
    "   osmera path    Without .WLB extension. Adds \\*.wlb and converts",
    "                 all libraries found in path.",
    "   /q flag can be added to suppress all messages.",
};

std::string UpperCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

// Reads answers until an empty line (or the end of the input); false when one was Q.
bool ConfirmStart(std::istream& in) {
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) return true;
    if (UpperCase(line.substr(0, 10)) == "Q") return false;
  }
  return true;
}

// A file argument names libraries itself when it has ".WLB" in it; otherwise it is a path
// whose libraries are meant.
std::string PatternOf(const std::string& argument) {
  if (UpperCase(argument).find(".WLB") != std::string::npos) return argument;
  if (argument.empty() || argument.back() == '/') return argument + "*.wlb";
  return argument + "/*.wlb";
}

// A switch is "/" and one character; anything longer that begins with "/" is an absolute
// path, which this system's separator makes possible.
bool IsSwitch(const std::string& argument) { return argument.size() == 2 && argument[0] == '/'; }

}  // namespace

int RunOsmera(const std::vector<std::string>& args, std::istream& in, std::ostream& out) {
  if (args.size() == 1 && (args[0] == "?" || args[0] == "/?")) {
    for (const char* line : kUsage) out << line << '\n';
    return 1;
  }
  ConversionRun run;
  std::vector<std::string> patterns;
  for (const std::string& arg : args) {
    if (IsSwitch(arg)) {
      if (std::toupper(static_cast<unsigned char>(arg[1])) == 'Q') run.messages = false;
    } else {
      patterns.push_back(PatternOf(arg));
    }
  }
  if (patterns.empty()) patterns.push_back("*.wlb");

  if (run.messages) {
    out << "OSMERA January 2000 - Converts Lumora Wheel Library files to Version 4.\n"
        << "Press ENTER to begin or Q to cancel: \n";
    out.flush();
    if (!ConfirmStart(in)) return 0;
  }
  for (const std::string& pattern : patterns) {
    std::string directory = platform::SplitPath(pattern).directory;
    const std::vector<platform::FoundFile> found_files = platform::FindFiles(pattern);
    // A name that matches no library fails the run, as a library that cannot be read does.
    if (found_files.empty()) {
      run.failed = true;
      if (run.messages) out << "Unable to find " << pattern << '\n';
    }
    for (const platform::FoundFile& found : found_files) {
      ConvertLibrary(directory + found.name, run, out);
    }
  }
  return run.failed ? 1 : 0;
}
