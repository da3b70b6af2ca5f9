// The file layer: the only code that touches the file system.
//
// The suite was written for a case-insensitive file system, so existing files are looked up
// without regard to case ("varnw.def" satisfies "VARNW.DEF"), while new files are created with
// the names the programs give them. Paths use the platform's separator ('/').
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/file_locks.h"

namespace platform {

// A file opened for block reads and writes at explicit offsets. Closes itself.
class BinaryFile {
 public:
  enum class Mode {
    kRead,       // existing file, read only
    kReadWrite,  // existing file, read and write
    kCreate,     // created, or emptied when it exists; read and write
  };

  // Opens `path` as given (no case-insensitive look-up; see ResolvePath).
  static std::optional<BinaryFile> Open(const std::string& path, Mode mode);

  BinaryFile(BinaryFile&& other) noexcept;
  BinaryFile& operator=(BinaryFile&& other) noexcept;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile();

  // Reads up to `count` bytes at `offset`; returns how many arrived (short at end of file or
  // on a read error).
  size_t ReadAt(uint64_t offset, void* buffer, size_t count) const;
  // Writes all `count` bytes at `offset`; false on any error.
  bool WriteAt(uint64_t offset, const void* buffer, size_t count);
  bool WriteAt(uint64_t offset, std::span<const uint8_t> bytes) {
    return WriteAt(offset, bytes.data(), bytes.size());
  }
  // Current size in bytes (0 when it cannot be found).
  uint64_t Size() const;
  // Cuts or extends the file to `size` bytes.
  bool Truncate(uint64_t size);
  // Forces written data to the disk.
  bool Sync();
  // The file's modification time as a packed DOS date (high word) and time (low word).
  uint32_t TimeStamp() const;

 private:
  friend class TemporaryFile;
  explicit BinaryFile(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// The existing file or directory whose name matches `path` when case is ignored, component by
// component; `path` itself when it exists as written. From the first component that matches
// nothing on, the rest is kept as asked for, inside the directories found so far: a new file is
// made under the name asked for, in the directory that exists.
std::string ResolvePath(const std::string& path);

bool FileExists(const std::string& path);  // an ordinary file, looked up without regard to case
// Anything has the name `path` (looked up without regard to case): a file, a directory, or a
// symbolic link, even one that leads nowhere.
bool NameTaken(const std::string& path);
// The system would let this process open the file at `path` (as given) for writing.
bool MayWriteFile(const std::string& path);
std::optional<uint64_t> FileSize(const std::string& path);
// Both names are looked up without regard to case: an existing `to` is replaced.
bool RenameFile(const std::string& from, const std::string& to);
bool DeleteFile(const std::string& path);
// Free bytes on the file system that holds `directory`.
uint64_t FreeSpace(const std::string& directory);

// Reads a whole file (looked up without regard to case); nullopt when it cannot be opened.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path);

// Splits a path into its directory part (with its trailing separator, possibly empty) and
// the last component.
struct PathParts {
  std::string directory;
  std::string name;
};
PathParts SplitPath(const std::string& path);

// DOS-style wild-card match of one file name, ignoring case: '*' matches any run of
// characters, '?' exactly one. A pattern "*.*" also matches names without an extension.
bool MatchesWildcard(const std::string& pattern, const std::string& name);

struct FoundFile {
  std::string name;  // as stored on disk
  std::string path;  // the directory as found on disk + name
  uint64_t size = 0;
  uint32_t time_stamp = 0;  // packed DOS date and time
};

// Every ordinary file (not a directory, not hidden) matching the last component of
// `pattern` in its directory, sorted by name. The directory itself is looked up without
// regard to case.
std::vector<FoundFile> FindFiles(const std::string& pattern);

// Packs a calendar time into the DOS form: date in the high word
// ((year - 1980) * 512 + month * 32 + day), time in the low word (hour * 2048 + minute * 32 +
// second / 2).
uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second);

// The mkstemp template of a temporary file beside `path`: `path` + ".tmp" + "XXXXXX". Every
// writer of whole files uses it, so that ReplacementFile::Begin knows the leftovers of any.
std::string TemporaryFileTemplate(const std::string& path);

// Makes a new temporary file beside `path` (named after TemporaryFileTemplate, mode 0600) and
// locks it for as long as the returned descriptor stays open, so that no leftover clean-up
// takes it while it is written. -1 when it cannot be made; `temp_path` gets its name.
int MakeTemporaryFile(const std::string& path, std::string& temp_path);

// Removes the temporary files that our programs, killed while writing, left in `directory`
// beside files whose names match one of `name_patterns` (wild cards, case ignored): ordinary
// files of this user, named as MakeTemporaryFile names them, that no running program holds.
void RemoveLeftoverTemporaries(const std::string& directory,
                               const std::vector<std::string>& name_patterns);

// True when `path` (looked up without regard to case, links followed) is a file that must not
// be replaced: one the player made read-only (none of its write bits set, which holds for
// root as well, as rm sees a write-protected file), or one this user may not write.
bool IsReadOnlyFile(const std::string& path);

// A file that replaces `target` only when it is complete: the bytes go to a temporary file
// (target name + ".tmp" + six characters) in the same directory, which Commit() flushes, gives
// the target's permission bits (0644 for a new file) and renames over the target. Destroyed
// without a commit, it removes the temporary file and the target stays as it was.
//
// A target that is a symbolic link is followed: the file it points to is replaced and the link
// stays. A target with several hard links is replaced under the name given, as a new file; its
// other names keep the old content (writing it in place would risk a half-written file).
// A read-only target (IsReadOnlyFile) is refused. Temporary files of the same target that a
// killed program left behind are removed by Begin; the temporary file is locked while it lives.
class ReplacementFile {
 public:
  static std::optional<ReplacementFile> Begin(const std::string& target);

  ReplacementFile(ReplacementFile&& other) noexcept;
  ReplacementFile& operator=(ReplacementFile&&) = delete;
  ReplacementFile(const ReplacementFile&) = delete;
  ReplacementFile& operator=(const ReplacementFile&) = delete;
  ~ReplacementFile();

  BinaryFile& file() { return *file_; }
  const std::string& temporary_path() const { return temp_path_; }
  // Flushes the temporary file, sets its mode and renames it over the target, then syncs the
  // directory; false (target untouched) when any step before the rename fails.
  bool Commit();
  // The same, but only while no file has the target's name: a file another program made
  // meanwhile stays as it is, and `name_taken` is set.
  bool CommitIfAbsent(bool& name_taken);
  // The lock on the temporary file, which after a commit is the lock on the target: for a
  // writer that holds the file locked across its replacements (see file_locks.h).
  FileLock TakeLock() { return std::move(lock_); }

 private:
  ReplacementFile(std::string target, std::string temp_path, unsigned mode, BinaryFile file,
                  FileLock lock);
  // Flushes the temporary file and gives it its mode: the steps before it takes the name.
  bool Finish();
  std::string target_;  // the file replaced, links followed
  std::string temp_path_;
  unsigned mode_ = 0;
  std::optional<BinaryFile> file_;
  FileLock lock_;
  bool committed_ = false;
};

// A new file that only this user may read or write (mode 0600), made under a fresh name
// (`prefix` + "." + six characters) in the temporary directory: $TMPDIR, or /tmp when it is not
// set. It is made with O_EXCL and O_NOFOLLOW, so never over an existing file nor through a
// link, and it is removed, by the exact name it was made under, when the object goes, or when the
// program that made it calls exit() while it lives.
class TemporaryFile {
 public:
  static std::optional<TemporaryFile> Create(const std::string& prefix);

  TemporaryFile(TemporaryFile&& other) noexcept;
  TemporaryFile& operator=(TemporaryFile&&) = delete;
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  const std::string& path() const { return path_; }
  // Open for reading and writing until Close.
  BinaryFile& file() { return *file_; }
  void Close() { file_.reset(); }

 private:
  TemporaryFile(std::string path, BinaryFile file)
      : path_(std::move(path)), file_(std::move(file)) {}
  std::string path_;  // empty once moved from
  std::optional<BinaryFile> file_;
};

// Writes `bytes` as the whole new content of `target` through a ReplacementFile.
bool SafeReplace(const std::string& target, std::span<const uint8_t> bytes);

}  // namespace platform
