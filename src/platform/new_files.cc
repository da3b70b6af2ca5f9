#include "platform/new_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/file_faults.h"
#include "platform/file_locks.h"
#include "platform/files.h"
#include "platform/terminal_control.h"

namespace platform {

bool MakeDirectory(const std::string& path) {
  if (::mkdir(path.c_str(), 0755) == 0) return true;
  struct stat st;
  return errno == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

namespace {

bool WriteAndClose(int fd, std::span<const uint8_t> bytes) {
  bool ok = (bytes.empty() || !FileOperationFails(FileOperation::kWrite)) &&
            WriteAllBytes(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()) &&
            !FileOperationFails(FileOperation::kSync) && ::fsync(fd) == 0;
  return ::close(fd) == 0 && ok;
}

// For file systems without hard links: the name is taken at once and the bytes follow; a
// failed write removes the file again.
NewFileResult WriteExclusively(const std::string& path, std::span<const uint8_t> bytes) {
  if (FileOperationFails(FileOperation::kCreate)) return NewFileResult::kWriteFailed;
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return errno == EEXIST ? NewFileResult::kNameTaken : NewFileResult::kWriteFailed;
  if (WriteAndClose(fd, bytes)) return NewFileResult::kWritten;
  ::unlink(path.c_str());
  return NewFileResult::kWriteFailed;
}

}  // namespace

NewFileResult WriteNewFile(const std::string& path, std::span<const uint8_t> bytes) {
  if (FileOperationFails(FileOperation::kCreate)) return NewFileResult::kWriteFailed;
  std::string temp_path;
  const int fd = MakeTemporaryFile(path, temp_path);
  if (fd < 0) return NewFileResult::kWriteFailed;
  // The lock goes with the open file, not the descriptor: a copy keeps the temporary file held
  // until it is gone.
  const FileLock held(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  ::fchmod(fd, 0644);
  const bool written = WriteAndClose(fd, bytes);
  NewFileResult result = NewFileResult::kWriteFailed;
  bool without_links = false;
  if (written) {
    // Giving the copy its name is the step that commits it, as a rename commits a replacement.
    if (FileOperationFails(FileOperation::kRename)) {
      result = NewFileResult::kWriteFailed;
    } else if (::link(temp_path.c_str(), path.c_str()) == 0) {
      result = NewFileResult::kWritten;
    } else if (errno == EEXIST) {
      result = NewFileResult::kNameTaken;
    } else {
      without_links = errno == EPERM || errno == EOPNOTSUPP || errno == EXDEV;
    }
  }
  ::unlink(temp_path.c_str());
  return without_links ? WriteExclusively(path, bytes) : result;
}

}  // namespace platform
