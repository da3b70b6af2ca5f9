#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>

#include "platform/file_faults.h"

namespace platform {

namespace {

constexpr int kMaxLinkHops = 40;
constexpr mode_t kNewFileMode = 0644;
constexpr const char* kTemporaryMark = ".tmp";
constexpr size_t kTemporaryUniqueLength = 6;  // the XXXXXX of mkstemp
// Temporary files taken by another program's clean-up before they could be locked are made
// again, up to this many times.
constexpr int kMostTemporaryTries = 20;

// A write beyond the file size limit (ulimit -f) would otherwise kill the program with
// SIGXFSZ, leaving its temporary file behind; ignored, the write fails like a full disk.
void IgnoreFileSizeSignal() {
  static const bool ignored = std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR;
  (void)ignored;
}

bool Rename(const std::string& from, const std::string& to) {
  if (FileOperationFails(FileOperation::kRename)) return false;
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// Forces the directory entry changes of `directory` to the disk.
void SyncDirectory(const std::string& directory) {
  if (FileOperationFails(FileOperation::kSync)) return;
  int dir_fd =
      ::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dir_fd >= 0) {
    ::fsync(dir_fd);
    ::close(dir_fd);
  }
}

bool EqualIgnoringCase(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::toupper(static_cast<unsigned char>(x)) ==
                  std::toupper(static_cast<unsigned char>(y));
         });
}

bool PathExists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// The entry of `directory` whose name equals `name` ignoring case, if any.
std::optional<std::string> FindEntryIgnoringCase(const std::string& directory,
                                                 const std::string& name) {
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return std::nullopt;
  std::optional<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    std::string candidate = entry->d_name;
    if (EqualIgnoringCase(candidate, name)) {
      // Prefer an exact match; otherwise take the first in name order for determinism.
      if (candidate == name) {
        found = candidate;
        break;
      }
      if (!found || candidate < *found) found = candidate;
    }
  }
  ::closedir(dir);
  return found;
}

uint32_t DosTimeOf(time_t t) {
  struct tm local;
  if (::localtime_r(&t, &local) == nullptr) return 0;
  return PackDosDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                         local.tm_min, local.tm_sec);
}

bool IsRegularFile(const std::string& path, struct stat* st) {
  return ::stat(path.c_str(), st) == 0 && S_ISREG(st->st_mode);
}

bool MatchFrom(const std::string& p, size_t pi, const std::string& n, size_t ni) {
  while (pi < p.size()) {
    char c = p[pi];
    if (c == '*') {
      while (pi < p.size() && p[pi] == '*') ++pi;
      if (pi == p.size()) return true;
      for (size_t k = ni; k <= n.size(); ++k) {
        if (MatchFrom(p, pi, n, k)) return true;
      }
      return false;
    }
    if (ni >= n.size()) return false;
    if (c != '?' && std::toupper(static_cast<unsigned char>(c)) !=
                        std::toupper(static_cast<unsigned char>(n[ni]))) {
      return false;
    }
    ++pi;
    ++ni;
  }
  return ni == n.size();
}

}  // namespace

std::optional<BinaryFile> BinaryFile::Open(const std::string& path, Mode mode) {
  if (mode != Mode::kRead) IgnoreFileSizeSignal();
  if (mode == Mode::kCreate && FileOperationFails(FileOperation::kCreate)) return std::nullopt;
  int flags = O_CLOEXEC;
  switch (mode) {
    case Mode::kRead:
      flags |= O_RDONLY;
      break;
    case Mode::kReadWrite:
      flags |= O_RDWR;
      break;
    case Mode::kCreate:
      flags |= O_RDWR | O_CREAT | O_TRUNC;
      break;
  }
  // Non-blocking, so that a FIFO (or a device) under the name cannot hold us in open(); only an
  // ordinary file is taken, and for one the flag makes no difference to reads and writes.
  int fd = ::open(path.c_str(), flags | O_NONBLOCK, 0644);
  if (fd < 0) return std::nullopt;
  struct stat st;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return std::nullopt;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return BinaryFile(fd);
}

BinaryFile::BinaryFile(BinaryFile&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }

BinaryFile& BinaryFile::operator=(BinaryFile&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

BinaryFile::~BinaryFile() {
  if (fd_ >= 0) ::close(fd_);
}

size_t BinaryFile::ReadAt(uint64_t offset, void* buffer, size_t count) const {
  size_t done = 0;
  auto* out = static_cast<char*>(buffer);
  while (done < count) {
    ssize_t got = ::pread(fd_, out + done, count - done, static_cast<off_t>(offset + done));
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    done += static_cast<size_t>(got);
  }
  return done;
}

bool BinaryFile::WriteAt(uint64_t offset, const void* buffer, size_t count) {
  if (count > 0 && FileOperationFails(FileOperation::kWrite)) return false;
  size_t done = 0;
  const auto* in = static_cast<const char*>(buffer);
  while (done < count) {
    ssize_t put = ::pwrite(fd_, in + done, count - done, static_cast<off_t>(offset + done));
    if (put < 0 && errno == EINTR) continue;
    if (put <= 0) return false;
    done += static_cast<size_t>(put);
  }
  return true;
}

uint64_t BinaryFile::Size() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return static_cast<uint64_t>(st.st_size);
}

bool BinaryFile::Truncate(uint64_t size) { return ::ftruncate(fd_, static_cast<off_t>(size)) == 0; }

bool BinaryFile::Sync() {
  if (FileOperationFails(FileOperation::kSync)) return false;
  return ::fsync(fd_) == 0;
}

uint32_t BinaryFile::TimeStamp() const {
  struct stat st;
  if (::fstat(fd_, &st) != 0) return 0;
  return DosTimeOf(st.st_mtime);
}

PathParts SplitPath(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return {"", path};
  return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

std::string ResolvePath(const std::string& path) {
  if (path.empty() || PathExists(path)) return path;
  std::string resolved;
  size_t start = 0;
  if (path[0] == '/') {
    resolved = "/";
    start = 1;
  }
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    std::string component =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::string next = resolved + component;
    if (!component.empty() && component != "." && component != ".." && !PathExists(next)) {
      auto match = FindEntryIgnoringCase(resolved, component);
      // Nothing matches: the rest is new, and is made under the names asked for inside the
      // directories found so far.
      if (!match) return resolved + path.substr(start);
      next = resolved + *match;
    }
    resolved = next;
    if (slash == std::string::npos) break;
    resolved += '/';
    start = slash + 1;
  }
  return resolved;
}

bool FileExists(const std::string& path) {
  struct stat st;
  return IsRegularFile(ResolvePath(path), &st);
}

bool NameTaken(const std::string& path) { return !path.empty() && PathExists(ResolvePath(path)); }

bool MayWriteFile(const std::string& path) {
  return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

std::optional<uint64_t> FileSize(const std::string& path) {
  struct stat st;
  if (!IsRegularFile(ResolvePath(path), &st)) return std::nullopt;
  return static_cast<uint64_t>(st.st_size);
}

bool RenameFile(const std::string& from, const std::string& to) {
  return Rename(ResolvePath(from), ResolvePath(to));
}

bool DeleteFile(const std::string& path) { return ::unlink(ResolvePath(path).c_str()) == 0; }

uint64_t FreeSpace(const std::string& directory) {
  struct statvfs vfs;
  std::string dir = directory.empty() ? "." : ResolvePath(directory);
  if (::statvfs(dir.c_str(), &vfs) != 0) return 0;
  return static_cast<uint64_t>(vfs.f_bavail) * vfs.f_frsize;
}

std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path) {
  auto file = BinaryFile::Open(ResolvePath(path), BinaryFile::Mode::kRead);
  if (!file) return std::nullopt;
  std::vector<uint8_t> bytes(file->Size());
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  return bytes;
}

bool MatchesWildcard(const std::string& pattern, const std::string& name) {
  if (pattern == "*.*") return true;
  return MatchFrom(pattern, 0, name, 0);
}

std::vector<FoundFile> FindFiles(const std::string& pattern) {
  PathParts parts = SplitPath(pattern);
  std::string directory = parts.directory.empty() ? "" : ResolvePath(parts.directory);
  if (!directory.empty() && directory.back() != '/') directory += '/';
  std::vector<FoundFile> found;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    if (name.empty() || name[0] == '.') continue;  // hidden files, "." and ".."
    if (!MatchesWildcard(parts.name, name)) continue;
    struct stat st;
    if (!IsRegularFile(directory + name, &st)) continue;
    found.push_back(
        {name, directory + name, static_cast<uint64_t>(st.st_size), DosTimeOf(st.st_mtime)});
  }
  ::closedir(dir);
  std::sort(found.begin(), found.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.name < b.name; });
  return found;
}

uint32_t PackDosDateTime(int year, int month, int day, int hour, int minute, int second) {
  if (year < 1980) return 0;
  uint32_t date = static_cast<uint32_t>((year - 1980) * 512 + month * 32 + day);
  uint32_t time = static_cast<uint32_t>(hour * 2048 + minute * 32 + second / 2);
  return (date << 16) | (time & 0xFFFF);
}

namespace {

// The file a chain of symbolic links starting at `path` ends at (which need not exist yet);
// `path` itself when it is no link. nullopt for a link that cannot be read or a loop.
std::optional<std::string> FollowLinks(std::string path) {
  for (int hop = 0; hop < kMaxLinkHops; ++hop) {
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    std::vector<char> target(static_cast<size_t>(st.st_size > 0 ? st.st_size : 4095) + 1);
    ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
    if (length < 0 || static_cast<size_t>(length) >= target.size()) return std::nullopt;
    std::string next(target.data(), static_cast<size_t>(length));
    path = next.starts_with('/') ? next : SplitPath(path).directory + next;
  }
  return std::nullopt;
}

// NAME when `candidate` is NAME + ".tmp" + six letters or digits, the name of a temporary
// file of NAME.
std::optional<std::string> TemporaryFileOwner(const std::string& candidate) {
  const size_t mark_length = std::strlen(kTemporaryMark);
  if (candidate.size() <= mark_length + kTemporaryUniqueLength) return std::nullopt;
  const size_t mark = candidate.size() - kTemporaryUniqueLength - mark_length;
  const bool unique_part = std::all_of(
      candidate.begin() + static_cast<std::ptrdiff_t>(mark + mark_length), candidate.end(),
      [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
  if (candidate.compare(mark, mark_length, kTemporaryMark) != 0 || !unique_part)
    return std::nullopt;
  return candidate.substr(0, mark);
}

// Removes the temporary file `path` when it is an ordinary file of ours that nobody holds: its
// writer locks it for as long as it lives, so a lock we can take means the writer is gone.
void RemoveWhenAbandoned(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  FileLock held(fd);
  struct stat opened;
  if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid() ||
      !LockDescriptor(fd)) {
    return;
  }
  struct stat named;
  if (::lstat(path.c_str(), &named) == 0 && named.st_dev == opened.st_dev &&
      named.st_ino == opened.st_ino) {
    ::unlink(path.c_str());
  }
}

// The temporary files in `directory` whose owner names satisfy `owned`.
template <typename Owned>
std::vector<std::string> TemporaryFilesIn(const std::string& directory, Owned owned) {
  std::vector<std::string> found;
  DIR* dir = ::opendir(directory.empty() ? "." : directory.c_str());
  if (dir == nullptr) return found;
  while (dirent* entry = ::readdir(dir)) {
    const std::optional<std::string> owner = TemporaryFileOwner(entry->d_name);
    if (owner && owned(*owner)) found.push_back(directory + entry->d_name);
  }
  ::closedir(dir);
  return found;
}

// Removes the temporary files an earlier replacement of `target` left behind when it was
// killed.
void RemoveLeftoversOf(const std::string& target) {
  const PathParts parts = SplitPath(target);
  for (const std::string& path : TemporaryFilesIn(
           parts.directory, [&](const std::string& owner) { return owner == parts.name; })) {
    RemoveWhenAbandoned(path);
  }
}

}  // namespace

std::string TemporaryFileTemplate(const std::string& path) {
  return path + kTemporaryMark + std::string(kTemporaryUniqueLength, 'X');
}

int MakeTemporaryFile(const std::string& path, std::string& temp_path) {
  for (int attempt = 0; attempt < kMostTemporaryTries; ++attempt) {
    temp_path = TemporaryFileTemplate(path);
    // Not handed to programs we start: the lock would go with them.
    const int fd = ::mkostemp(temp_path.data(), O_CLOEXEC);
    if (fd < 0) return -1;
    // Between mkstemp and the lock another program's clean-up may have taken the file (it
    // holds the lock, or has removed it already); then another one is made. On a file system
    // without locks the file goes without.
    const bool taken = !LockDescriptor(fd) && errno == EWOULDBLOCK;
    struct stat opened;
    struct stat named;
    if (!taken && ::fstat(fd, &opened) == 0 && opened.st_nlink > 0 &&
        ::lstat(temp_path.c_str(), &named) == 0 && named.st_ino == opened.st_ino &&
        named.st_dev == opened.st_dev) {
      return fd;
    }
    ::close(fd);
  }
  return -1;
}

void RemoveLeftoverTemporaries(const std::string& directory,
                               const std::vector<std::string>& name_patterns) {
  std::string dir = directory.empty() ? "" : ResolvePath(directory);
  if (!dir.empty() && dir.back() != '/') dir += '/';
  const auto owned = [&](const std::string& owner) {
    return std::any_of(name_patterns.begin(), name_patterns.end(),
                       [&](const std::string& pattern) { return MatchesWildcard(pattern, owner); });
  };
  for (const std::string& path : TemporaryFilesIn(dir, owned)) RemoveWhenAbandoned(path);
}

bool IsReadOnlyFile(const std::string& path) {
  const std::optional<std::string> real = FollowLinks(ResolvePath(path));
  struct stat st;
  if (!real || ::stat(real->c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if ((st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return true;
  return ::faccessat(AT_FDCWD, real->c_str(), W_OK, AT_EACCESS) != 0 && errno != ENOENT;
}

std::optional<ReplacementFile> ReplacementFile::Begin(const std::string& target) {
  IgnoreFileSizeSignal();
  // Through a symbolic link the file it points to is replaced, so the link stays a link.
  std::optional<std::string> real = FollowLinks(ResolvePath(target));
  if (!real) return std::nullopt;
  // The replacement keeps the permission bits of the file it replaces.
  mode_t mode = kNewFileMode;
  struct stat st;
  if (::stat(real->c_str(), &st) == 0) {
    if (!S_ISREG(st.st_mode)) return std::nullopt;
    if (IsReadOnlyFile(*real)) {
      errno = EACCES;
      return std::nullopt;
    }
    mode = st.st_mode & 07777;
  }
  RemoveLeftoversOf(*real);
  if (FileOperationFails(FileOperation::kCreate)) return std::nullopt;
  std::string temp_path;
  const int fd = MakeTemporaryFile(*real, temp_path);
  if (fd < 0) return std::nullopt;
  FileLock lock(fd);
  auto file = BinaryFile::Open(temp_path, BinaryFile::Mode::kReadWrite);
  if (!file) {
    ::unlink(temp_path.c_str());
    return std::nullopt;
  }
  return ReplacementFile(*real, temp_path, mode, std::move(*file), std::move(lock));
}

ReplacementFile::ReplacementFile(std::string target, std::string temp_path, unsigned mode,
                                 BinaryFile file, FileLock lock)
    : target_(std::move(target)),
      temp_path_(std::move(temp_path)),
      mode_(mode),
      file_(std::move(file)),
      lock_(std::move(lock)) {}

ReplacementFile::ReplacementFile(ReplacementFile&& other) noexcept
    : target_(std::move(other.target_)),
      temp_path_(std::move(other.temp_path_)),
      mode_(other.mode_),
      file_(std::move(other.file_)),
      lock_(std::move(other.lock_)),
      committed_(other.committed_) {
  other.file_.reset();
  other.committed_ = true;  // the moved-from object owns no temporary file any more
}

ReplacementFile::~ReplacementFile() {
  if (!committed_) {
    file_.reset();
    ::unlink(temp_path_.c_str());
  }
}

bool ReplacementFile::Finish() {
  if (committed_ || !file_) return false;
  if (!file_->Sync()) return false;
  file_.reset();
  // The mode is set only now that the bytes are written; a replacement that would keep the
  // private mode of a new temporary file is not used.
  return !FileOperationFails(FileOperation::kChmod) &&
         ::chmod(temp_path_.c_str(), static_cast<mode_t>(mode_)) == 0;
}

bool ReplacementFile::Commit() {
  if (!Finish() || !Rename(temp_path_, target_)) return false;
  committed_ = true;
  SyncDirectory(SplitPath(target_).directory);
  return true;
}

bool ReplacementFile::CommitIfAbsent(bool& name_taken) {
  name_taken = false;
  if (!Finish() || FileOperationFails(FileOperation::kRename)) return false;
  // A rename that never replaces; where the file system cannot do that, a hard link, which
  // fails just the same on a name that is taken.
  int result =
      ::renameat2(AT_FDCWD, temp_path_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE);
  if (result != 0 && (errno == EINVAL || errno == ENOSYS)) {
    result = ::link(temp_path_.c_str(), target_.c_str());
    if (result == 0) ::unlink(temp_path_.c_str());
  }
  if (result != 0) {
    name_taken = errno == EEXIST;
    return false;
  }
  committed_ = true;
  SyncDirectory(SplitPath(target_).directory);
  return true;
}

namespace {

// The temporary files alive now, with the process that made each. They are removed at exit
// as well: an orderly end that leaves by exit() from inside a dialog (a hang-up while a message
// box waits) never reaches their destructors. A forked child that exits removes only its own.
struct LiveTemporaries {
  std::mutex lock;
  std::set<std::pair<std::string, pid_t>> files;
};

LiveTemporaries& Live() {
  // Never destroyed: the exit handler below may run after static destructors.
  static LiveTemporaries* const live = new LiveTemporaries;
  return *live;
}

void RemoveLiveTemporaries() {
  LiveTemporaries& live = Live();
  const std::lock_guard<std::mutex> guard(live.lock);
  for (const auto& [path, maker] : live.files) {
    if (maker == ::getpid()) ::unlink(path.c_str());
  }
}

void TrackTemporary(const std::string& path) {
  static const bool registered = std::atexit(RemoveLiveTemporaries) == 0;
  (void)registered;
  LiveTemporaries& live = Live();
  const std::lock_guard<std::mutex> guard(live.lock);
  live.files.emplace(path, ::getpid());
}

void UntrackTemporary(const std::string& path) {
  LiveTemporaries& live = Live();
  const std::lock_guard<std::mutex> guard(live.lock);
  live.files.erase({path, ::getpid()});
}

}  // namespace

std::optional<TemporaryFile> TemporaryFile::Create(const std::string& prefix) {
  IgnoreFileSizeSignal();
  if (FileOperationFails(FileOperation::kCreate)) return std::nullopt;
  const char* directory = std::getenv("TMPDIR");
  std::string path = std::string(directory != nullptr && *directory != '\0' ? directory : "/tmp");
  if (!path.ends_with('/')) path += '/';
  path += prefix + "." + std::string(kTemporaryUniqueLength, 'X');
  // mkostemp makes the file with O_CREAT | O_EXCL and mode 0600.
  const int fd = ::mkostemp(path.data(), O_CLOEXEC | O_NOFOLLOW);
  if (fd < 0) return std::nullopt;
  TrackTemporary(path);
  return TemporaryFile(std::move(path), BinaryFile(fd));
}

TemporaryFile::TemporaryFile(TemporaryFile&& other) noexcept
    : path_(std::move(other.path_)), file_(std::move(other.file_)) {
  other.path_.clear();
  other.file_.reset();
}

TemporaryFile::~TemporaryFile() {
  file_.reset();
  if (path_.empty()) return;
  ::unlink(path_.c_str());
  UntrackTemporary(path_);
}

bool SafeReplace(const std::string& target, std::span<const uint8_t> bytes) {
  auto replacement = ReplacementFile::Begin(target);
  if (!replacement) return false;
  if (!replacement->file().WriteAt(0, bytes)) return false;
  return replacement->Commit();
}

}  // namespace platform
