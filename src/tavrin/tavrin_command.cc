#include "tavrin/tavrin_command.h"

#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheellib/library_append.h"

using wheellib::AddBinFile;
using wheellib::AppendRun;
using wheellib::FinishAppend;
using wheellib::FinishResult;
using wheellib::OpenFailureMessage;
using wheellib::OpenLibraryForAppend;
using wheellib::OpenResult;

namespace {

constexpr const char* kUsage[] = {
    "----------------- Tavrin Version 4 -------------------",
    "Appends one or more BIN format Wheels to WLB Version 4",
    "Format Wheel Libraries.",
    "",
    "Syntax:  TAVRIN LIBNAME BINFNAME [BINFNAME] [...]",
    "  LIBNAME is name of Version 4 library File with drive/path.",
    "  BINFNAME is complete path of BIN file (may include wild cards).",
    "examples:",
    "  tavrin varnw a:*     appends all Custom Wheels on disk in A.",
    "  Tavrin varnw5 a:5*   appends only Pick-5 wheels to Spindra Five",
    "  ONLY PICK-4 through PICK-7 Wheels can be added to Spindra programs.",
    "  Invalid custom wheels are ignored.",
};

// Names the library that could not be opened, and why.
std::string MissingLibraryLine(const std::string& library) {
  if (!platform::FileExists(library)) return "There is no file " + library + ".";
  return library + " cannot be opened for reading and writing.";
}

// The fatal message, a line that says more when there is one, and the end of the run.
int Terminate(std::ostream& out, const std::string& message, const std::string& detail = "") {
  out << message << '\n';
  if (!detail.empty()) out << detail << '\n';
  out << "Program Terminated\n";
  return 1;
}

}  // namespace

std::string WithForcedExtension(const std::string& path, const std::string& extension) {
  platform::PathParts parts = platform::SplitPath(path);
  return parts.directory + parts.name.substr(0, parts.name.find('.')) + extension;
}

int RunTavrin(const std::vector<std::string>& args, std::ostream& out) {
  if (args.size() < 2) {
    for (int i = 0; i < 24; ++i) out << '\n';
    for (const char* line : kUsage) out << line << '\n';
    return 1;
  }
  const std::string library = WithForcedExtension(args[0], ".WLB");
  // A library the player made read-only is not replaced, whoever runs the program.
  if (platform::IsReadOnlyFile(library)) {
    return Terminate(out, platform::ResolvePath(library) + " is read-only.");
  }
  AppendRun run;
  // Another program changing the library meanwhile is waited for; the user is told why.
  OpenResult opened = OpenLibraryForAppend(
      library, run, [&] { out << platform::WaitingForFileLine(library) << std::endl; });
  if (opened != OpenResult::kOpened) {
    return Terminate(out, OpenFailureMessage(opened),
                     opened == OpenResult::kCannotOpen ? MissingLibraryLine(library) : "");
  }

  out << "Adding Wheels:\n";
  bool file_missing = false;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string pattern = WithForcedExtension(args[i], ".BIN");
    const std::vector<platform::FoundFile> found_files = platform::FindFiles(pattern);
    if (found_files.empty()) {
      out << "*** " << pattern << " -- No such file.\n";
      file_missing = true;
    }
    for (const platform::FoundFile& found : found_files) {
      AddBinFile(run, found.path, found.name, out);
    }
  }
  const bool nothing_added = run.added == 0;
  if (FinishAppend(run, out) == FinishResult::kWriteFailed) {
    return Terminate(out, "Unable to write Wheel Library File.");
  }
  // A run that added nothing because a file it was given is not there has failed.
  return nothing_added && file_missing ? 1 : 0;
}
