/*
 * Counts each file-layer call per operation and over all operations in one process-wide static
 * record, and decides from the armed faults whether that call fails. FileOperationFails is the
 * only function that advances the counts; the setters only arm faults, and ResetFileFaults zeroes
 * counts and faults together.
 */
#include "platform/file_faults.h"

#include <unistd.h>

#include <array>
#include <cerrno>

namespace platform {

namespace {

struct ArmedFault {
  int nth = 0;  // 0: none
  bool and_later = false;
};

struct FileFaults {
  std::array<int, kFileOperationCount> calls{};
  std::array<ArmedFault, kFileOperationCount> faults{};
  int all_calls = 0;
  int end_at = 0;  // 0: none
  int exit_code = 0;
};

FileFaults& Faults() {
  static FileFaults faults;
  return faults;
}

size_t IndexOf(FileOperation operation) { return static_cast<size_t>(operation); }

// What the real call would have said on a full disk or a failing device.
int ErrorFor(FileOperation operation) {
  switch (operation) {
    case FileOperation::kCreate:
    case FileOperation::kWrite:
      return ENOSPC;
    case FileOperation::kSync:
    case FileOperation::kRename:
      return EIO;
    case FileOperation::kChmod:
      return EPERM;
  }
  return EIO;
}

}  // namespace

void FailFileOperation(FileOperation operation, int nth, bool and_later) {
  Faults().faults[IndexOf(operation)] = {nth, and_later};
}

void EndProcessAtFileOperation(int nth, int exit_code) {
  Faults().end_at = nth;
  Faults().exit_code = exit_code;
}

int FileOperationCalls(FileOperation operation) { return Faults().calls[IndexOf(operation)]; }
int AllFileOperationCalls() { return Faults().all_calls; }

void ResetFileFaults() { Faults() = FileFaults{}; }

bool FileOperationFails(FileOperation operation) {
  FileFaults& faults = Faults();
  const int call = ++faults.calls[IndexOf(operation)];
  // The total is counted before the fault check, so a kill armed at 3 ends the process at the
  // third call of any kind. An end_at of 0 never matches, because the total reaches 1 at the first
  // call.
  if (++faults.all_calls == faults.end_at) ::_exit(faults.exit_code);
  const ArmedFault& fault = faults.faults[IndexOf(operation)];
  // With nth 2 and and_later set, call 1 passes and calls 2, 3 and so on fail; nth 0 never fails.
  const bool fails = fault.nth > 0 && (call == fault.nth || (fault.and_later && call > fault.nth));
  if (fails) errno = ErrorFor(operation);
  return fails;
}

}  // namespace platform
