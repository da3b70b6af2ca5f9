/*
 * Runs the external print program on a finished report and passes it a temporary note file, into
 * which it writes the name of any copy it keeps. Afterwards the note is read back, and a non-empty
 * name is shown in a message box. KeptReportName turns the note's first line into a short,
 * printable name.
 */
#include "print/windows_print.h"

#include <optional>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "print/printer_settings.h"
#include "ui/dialogs.h"

namespace print {

namespace {
constexpr const char* kNotePrefix = "varnw-kept";
// Only the start of the note is read, so a longer name is cut at this many bytes before trimming.
constexpr size_t kMostNoteBytesRead = 256;
constexpr size_t kLongestNameShown = 60;
constexpr const char* kCutMark = "...";
}  // namespace

std::string KeptReportName(const std::string& note_path) {
  const auto note = platform::BinaryFile::Open(note_path, platform::BinaryFile::Mode::kRead);
  if (!note) return {};
  std::vector<char> bytes(kMostNoteBytesRead);
  // Shrinks to the bytes actually read, so an empty note gives an empty name.
  bytes.resize(note->ReadAt(0, bytes.data(), bytes.size()));
  std::string name;
  for (char c : bytes) {
    if (c == '\n' || c == '\r') break;
    // "|" would split the message box's line.
    name += c >= ' ' && c <= '~' && c != '|' ? c : '?';
  }
  if (name.size() > kLongestNameShown) {
    // For example, a 75-character name keeps its last 57 characters after the three dots, 60 in
    // all.
    const size_t kept = kLongestNameShown - std::string_view(kCutMark).size();
    name = kCutMark + name.substr(name.size() - kept);
  }
  return name;
}

void HandToWindowsPrint(const std::string& report_path) {
  std::vector<std::string> arguments = {report_path};
  std::optional<platform::TemporaryFile> note = platform::TemporaryFile::Create(kNotePrefix);
  if (note) {
    // The note is closed before the run, and the program gets only its path.
    note->Close();
    arguments.push_back(note->path());
  }
  const platform::ProgramRun run =
      RunProgram(kWindowsPrintDisplayName, kWindowsPrintProgram, arguments);
  // With no note, a failed start or a nonzero exit status, no kept name is looked for.
  if (!note || run.start_error != 0 || run.exit_status != 0) return;
  const std::string kept = KeptReportName(note->path());
  if (!kept.empty()) ui::MessageBox(20, "Report Not Printed. It Was Kept as|" + kept);
}

}  // namespace print
