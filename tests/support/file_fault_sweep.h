// Runs a piece of code that writes files once for every point at which the file layer can fail
// it, or at which the program can be killed, so that a test can check what is left on disk
// after each: the files whole under their own names, old or new, and the message true.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "platform/file_faults.h"

namespace testing_support {

constexpr std::array<platform::FileOperation, platform::kFileOperationCount> kAllFileOperations = {
    platform::FileOperation::kCreate, platform::FileOperation::kWrite,
    platform::FileOperation::kSync, platform::FileOperation::kRename,
    platform::FileOperation::kChmod};

inline const char* FileOperationName(platform::FileOperation operation) {
  switch (operation) {
    case platform::FileOperation::kCreate:
      return "create";
    case platform::FileOperation::kWrite:
      return "write";
    case platform::FileOperation::kSync:
      return "sync";
    case platform::FileOperation::kRename:
      return "rename";
    case platform::FileOperation::kChmod:
      return "chmod";
  }
  return "?";
}

// One failure: the nth call of an operation, alone or with every later one (a full disk).
struct FaultPoint {
  platform::FileOperation operation;
  int nth;
  bool and_later;
  std::string Describe() const {
    return std::string(FileOperationName(operation)) + " #" + std::to_string(nth) +
           (and_later ? " and later" : "");
  }
};

// Clears the armed faults and the counts now and when the scope ends.
struct FileFaultsCleared {
  FileFaultsCleared() { platform::ResetFileFaults(); }
  ~FileFaultsCleared() { platform::ResetFileFaults(); }
  FileFaultsCleared(const FileFaultsCleared&) = delete;
  FileFaultsCleared& operator=(const FileFaultsCleared&) = delete;
};

// `prepare` lays out the files, `attempt` runs the code, `check` looks at the result: first
// for a run without a fault (nullopt), then for every fault point the run without a fault
// passed through. Returns how many fault points were tried.
inline int SweepFileFaults(const std::function<void()>& prepare,
                           const std::function<void()>& attempt,
                           const std::function<void(const std::optional<FaultPoint>&)>& check) {
  FileFaultsCleared cleared;
  prepare();
  attempt();
  std::array<int, platform::kFileOperationCount> calls{};
  for (platform::FileOperation operation : kAllFileOperations) {
    calls[static_cast<size_t>(operation)] = platform::FileOperationCalls(operation);
  }
  check(std::nullopt);
  int tried = 0;
  for (platform::FileOperation operation : kAllFileOperations) {
    for (int nth = 1; nth <= calls[static_cast<size_t>(operation)]; ++nth) {
      for (bool and_later : {false, true}) {
        platform::ResetFileFaults();
        prepare();
        platform::FailFileOperation(operation, nth, and_later);
        attempt();
        platform::ResetFileFaults();
        check(FaultPoint{operation, nth, and_later});
        ++tried;
      }
    }
  }
  return tried;
}

// The same with a kill: `attempt` runs in a forked child that ends at the nth file operation
// (counting all together), for every nth the run without a kill passed through; `check(nth)`
// runs in this process after the child has ended. Returns how many kill points were tried.
inline int SweepKills(const std::function<void()>& prepare, const std::function<void()>& attempt,
                      const std::function<void(int nth)>& check) {
  FileFaultsCleared cleared;
  prepare();
  attempt();
  const int calls = platform::AllFileOperationCalls();
  for (int nth = 1; nth <= calls; ++nth) {
    prepare();
    const pid_t child = ::fork();
    if (child == 0) {
      platform::ResetFileFaults();
      platform::EndProcessAtFileOperation(nth, 9);
      attempt();
      ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    check(nth);
  }
  return calls;
}

}  // namespace testing_support
