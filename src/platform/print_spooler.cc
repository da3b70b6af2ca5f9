#include "platform/print_spooler.h"

#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/process.h"

namespace platform {

namespace {
// The first executable `name` in the directories of PATH, or empty.
std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/" + name;
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}

bool Succeeds(const std::string& program, const std::vector<std::string>& arguments) {
  const ProgramRun run = RunAndWait(program, arguments, ChildStreams::kDiscarded);
  return run.start_error == 0 && run.exit_status == 0;
}

// A queue name is handed over only when it cannot be taken for an option.
bool KnownQueue(const std::string& queue) {
  if (queue.empty() || queue.front() == '-') return false;
  const std::string lpstat = FindOnPath("lpstat");
  return !lpstat.empty() && Succeeds(lpstat, {"-p", queue});
}
}  // namespace

bool SpoolerInstalled() { return !FindOnPath("lp").empty(); }

bool SendToSpooler(std::span<const uint8_t> bytes, const std::string& queue) {
  std::string spooler = FindOnPath("lp");
  if (spooler.empty()) return false;

  // The bytes go through a file that lp reads by name, so a spooler that ends early can
  // never leave us writing into a closed pipe.
  std::optional<TemporaryFile> report = TemporaryFile::Create("wheelprint");
  if (!report) return false;
  const bool written = report->file().WriteAt(0, bytes.data(), bytes.size());
  report->Close();
  bool ok = false;
  if (written) {
    std::vector<std::string> arguments = {"-s"};
    if (KnownQueue(queue)) arguments.insert(arguments.end(), {"-d", queue});
    arguments.push_back(report->path());
    ok = Succeeds(spooler, arguments);
  }
  return ok;
}

}  // namespace platform
