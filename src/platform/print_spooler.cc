#include "platform/print_spooler.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/process.h"
#include "platform/terminal_control.h"

namespace platform {

namespace {
// The first executable `lp` in the directories of PATH, or empty.
std::string FindSpooler() {
  const char* path = std::getenv("PATH");
  if (path == nullptr) return {};
  std::string dirs = path;
  size_t start = 0;
  while (start <= dirs.size()) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    std::string dir = dirs.substr(start, end - start);
    if (!dir.empty()) {
      std::string candidate = dir + "/lp";
      if (access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    start = end + 1;
  }
  return {};
}
}  // namespace

bool SendToSpooler(std::span<const uint8_t> bytes) {
  std::string spooler = FindSpooler();
  if (spooler.empty()) return false;

  // The bytes go through a file that lp reads by name, so a spooler that ends early can
  // never leave us writing into a closed pipe.
  char temp_path[] = "/tmp/wheelprint.XXXXXX";
  int fd = mkstemp(temp_path);
  if (fd < 0) return false;
  const bool written =
      WriteAllBytes(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size());
  close(fd);
  bool ok = false;
  if (written) {
    const ProgramRun run = RunAndWait(spooler, {"-s", temp_path}, ChildStreams::kDiscarded);
    ok = run.start_error == 0 && run.exit_status == 0;
  }
  unlink(temp_path);
  return ok;
}

}  // namespace platform
