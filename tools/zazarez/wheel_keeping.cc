/*
 * Decides what becomes of a checked wheel. LibrariesHere lists the version-4 libraries in the
 * current directory, those of the wanted pick size first. KeepBinFile writes the BIN file under
 * the first free name from KeepingNames and never writes over an existing file. AddToLibrary opens
 * the library for appending, adds the wheel and finishes the append, in that order, all through
 * one AppendRun. Each result comes back as lines for the player plus a done flag.
 */
#include "zazarez/wheel_keeping.h"

#include <algorithm>
#include <sstream>

#include "platform/files.h"
#include "platform/locked_change.h"
#include "platform/new_files.h"
#include "wheellib/library_append.h"
#include "wheellib/library_format.h"

using wheellib::AddBinWheel;
using wheellib::AppendRun;
using wheellib::FinishAppend;
using wheellib::FinishResult;
using wheellib::HeaderRead;
using wheellib::kHeaderSize;
using wheellib::LibraryTitleOf;
using wheellib::OpenFailureMessage;
using wheellib::OpenLibraryForAppend;
using wheellib::OpenResult;
using wheellib::ReadLibraryHeader;

namespace zazarez {

namespace {

// Splits on newlines. A last line without a newline is still kept, and empty text gives no lines.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream stream(text);
  for (std::string line; std::getline(stream, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> KeepingNames(const std::string& bin_name) {
  // For "63010.BIN" the stem is "63010" and the extension ".BIN". With no dot, rfind gives npos,
  // so the stem is the whole name and the extension is empty. There are 27 names in all.
  const std::string stem = bin_name.substr(0, bin_name.rfind('.'));
  const std::string extension = bin_name.substr(stem.size());
  std::vector<std::string> names = {bin_name};
  for (char letter = 'A'; letter <= 'Z'; ++letter) names.push_back(stem + letter + extension);
  return names;
}

std::vector<LibraryChoice> LibrariesHere(int pick_size) {
  std::vector<LibraryChoice> choices;
  for (const platform::FoundFile& found : platform::FindFiles("*.WLB")) {
    const auto file = platform::BinaryFile::Open(found.path, platform::BinaryFile::Mode::kRead);
    if (!file) continue;
    const HeaderRead read = ReadLibraryHeader(*file);
    // Files with a short header or a version other than 4 are left out.
    if (read.bytes_read < kHeaderSize || read.header.version() != 4) continue;
    choices.push_back({found.name, LibraryTitleOf(read.header), read.header.pick_size()});
  }
  // stable_partition moves the matching pick size to the front and keeps the FindFiles order
  // inside each part.
  std::stable_partition(choices.begin(), choices.end(),
                        [&](const LibraryChoice& c) { return c.pick_size == pick_size; });
  return choices;
}

Keeping KeepBinFile(const wheels::Wheel& wheel, const std::vector<uint8_t>& bytes) {
  const std::string name = wheels::WheelFileName(wheel);
  const std::vector<std::string> names = KeepingNames(name);
  // A taken name holding these very bytes means the wheel is already kept (done). A taken name
  // holding other bytes moves on to the next letter.
  for (const std::string& candidate : names) {
    if (platform::NameTaken(candidate)) {
      if (platform::ReadWholeFile(candidate) == bytes) {
        return {{"The same wheel is here already as " + platform::ResolvePath(candidate) + "."},
                true};
      }
      continue;
    }
    // Made only under a free name: a file another program makes meanwhile stays as it is.
    switch (platform::WriteNewFile(candidate, bytes)) {
      case platform::NewFileResult::kWritten:
        if (candidate == name) return {{"Kept as " + name + "."}, true};
        return {{name + " is here already; this wheel was kept as " + candidate + "."}, true};
      case platform::NewFileResult::kNameTaken:
        continue;
      case platform::NewFileResult::kWriteFailed:
        return {{"Unable to write " + candidate + "."}, false};
    }
  }
  // Reached only when all 27 names are taken by files with other bytes.
  return {{name + " to " + names.back() + " are here already; this wheel was not kept."}, false};
}

Keeping AddToLibrary(const std::string& library_file, const std::string& bin_name,
                     const std::vector<uint8_t>& bytes,
                     const std::function<void(const std::string&)>& on_wait) {
  // A library the player made read-only is not replaced; tavrin says so in the same words.
  if (platform::IsReadOnlyFile(library_file)) return {{library_file + " is read-only."}, false};
  // Carries the state from the open through the add to the finish; the three calls must run in
  // this order on the same run.
  AppendRun run;
  const OpenResult opened = OpenLibraryForAppend(
      library_file, run, [&] { on_wait(platform::WaitingForFileLine(library_file)); });
  if (opened != OpenResult::kOpened)
    return {{library_file + ": " + OpenFailureMessage(opened)}, false};
  std::ostringstream out;
  AddBinWheel(run, bin_name, bytes, out);
  const FinishResult finished = FinishAppend(run, out);
  // The add and finish lines are shown whatever happens, but done is true only when the finish
  // wrote the library.
  Keeping keeping{LinesOf(out.str()), finished == FinishResult::kWritten};
  if (finished == FinishResult::kWriteFailed) {
    keeping.lines.push_back("Unable to write Wheel Library File.");
  }
  return keeping;
}

}  // namespace zazarez
