// Faults made on purpose in the file layer, so that tests can show what every program leaves
// on disk when a write, a sync, a rename, a chmod or the making of a file fails, or when the
// program is killed between two of them.
//
// A test arms one fault, runs the code under test, and reads how many calls of each operation
// were made; sweeping the fault over 1..that count covers every point of failure. The counts
// and the armed faults are process-wide; ResetFileFaults() clears them.
#pragma once

namespace platform {

enum class FileOperation {
  kCreate,  // making a new file (a temporary file, or BinaryFile::Mode::kCreate)
  kWrite,   // one block written by BinaryFile::WriteAt
  kSync,    // a file or a directory forced to the disk
  kRename,  // a rename, including the one that commits a replacement, or the link that
            // gives a new file (WriteNewFile) its name
  kChmod,   // setting the permission bits of a replacement
};
constexpr int kFileOperationCount = 5;

// The `nth` call (1-based, counted from the last reset) of `operation` fails as a full disk or
// a broken device would make it fail; with `and_later`, every later call fails as well.
void FailFileOperation(FileOperation operation, int nth, bool and_later = false);

// The `nth` call of any operation, counted together, ends the process at once with
// _exit(exit_code) before it is carried out: a kill at that point. For a forked child.
void EndProcessAtFileOperation(int nth, int exit_code);

// Calls of `operation` since the last reset, and of all operations together.
int FileOperationCalls(FileOperation operation);
int AllFileOperationCalls();

void ResetFileFaults();

// For the file layer itself: counts a call of `operation` and tells whether it must fail
// (errno is then set). Ends the process when a kill was armed for this call.
bool FileOperationFails(FileOperation operation);

}  // namespace platform
