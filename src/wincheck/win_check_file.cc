#include "wincheck/win_check_file.h"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <stdexcept>

#include "platform/file_locks.h"
#include "platform/files.h"
#include "wheellib/crc16.h"

using wheellib::ConvertVersion3Id;
using wheellib::Crc16;
using wheellib::GetLong;
using wheellib::GetWord;
using wheellib::PutLong;
using wheellib::PutWord;

namespace wincheck {

namespace {

constexpr uint64_t kReservedBytes = 1024;

struct WinCheckFile {
  WinCheckTable table;
  bool reserved = false;
  int capacity = 0;
  std::string path;
  std::string base_name;
  tickets::WheelRecord current;
  WinCheckAccess access = WinCheckAccess::kNoFile;
  platform::FileLock lock;  // held while access is kHeld (when the file system has locks)
};

WinCheckFile& State() {
  static WinCheckFile state;
  return state;
}

std::span<const uint8_t> RecordBytes(const WinCheckTable& table, size_t size) {
  return {reinterpret_cast<const uint8_t*>(table.slots.data()), size};
}

uint8_t* SlotBytes(WinCheckTable& table, int number) {
  return table.slots[static_cast<size_t>(number - 1)].bytes.data();
}

// The records of an older layout, s bytes each, each put at the start of a zeroed slot with
// its identifier converted.
int WidenOlderRecords(std::span<const uint8_t> body, int count_in_file, WinCheckTable& table) {
  const size_t size = body.size() / static_cast<size_t>(count_in_file);
  if (size == 0) return 0;
  const int taken = std::min(count_in_file, kWinCheckSlots);
  for (int i = 1; i <= taken; ++i) {
    uint8_t* slot = SlotBytes(table, i);
    std::copy_n(body.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(i - 1) * size), size,
                slot);
    PutLong(slot + 1, ConvertVersion3Id(GetLong(slot + 1)));
  }
  return taken;
}

}  // namespace

void DecodeWinCheckFile(std::span<const uint8_t> file, WinCheckTable& table) {
  table = WinCheckTable{};
  std::copy_n(file.begin(), std::min(file.size(), kWinCheckHeaderSize), table.header.begin());
  const int count_in_file = GetWord(&table.header[0]);
  const bool older_layout = table.header[3] != kWinCheckVersion;
  std::span<const uint8_t> body = file.size() > kWinCheckHeaderSize
                                      ? file.subspan(kWinCheckHeaderSize)
                                      : std::span<const uint8_t>{};
  body = body.first(
      std::min(body.size(), static_cast<size_t>(count_in_file) * tickets::kWheelRecordSize));

  int taken = 0;
  size_t baseline_bytes = 0;
  bool whole = true;
  if (count_in_file > 0 && older_layout) {
    taken = WidenOlderRecords(body, count_in_file, table);
    // The baseline covers the bytes read, so that the widened table is written at the next
    // save in the current layout.
    baseline_bytes = std::min(body.size(), static_cast<size_t>(taken) * tickets::kWheelRecordSize);
    whole = taken == count_in_file && body.size() % static_cast<size_t>(count_in_file) == 0;
  } else if (count_in_file > 0) {
    taken = std::min(
        {count_in_file, kWinCheckSlots, static_cast<int>(body.size() / tickets::kWheelRecordSize)});
    baseline_bytes = static_cast<size_t>(taken) * tickets::kWheelRecordSize;
    std::copy_n(body.begin(), baseline_bytes, SlotBytes(table, 1));
    whole = taken == count_in_file;
  }
  table.header[2] = 0;
  table.header[3] = kWinCheckVersion;
  table.count = taken;
  table.partial = !whole;
  table.baseline_count = taken;
  table.baseline_crc = baseline_bytes > 0 ? Crc16(RecordBytes(table, baseline_bytes)) : 0;
}

std::vector<uint8_t> EncodeWinCheckFile(const WinCheckTable& table) {
  std::vector<uint8_t> bytes(table.header.begin(), table.header.end());
  PutWord(&bytes[0], static_cast<uint16_t>(table.count));
  bytes[2] = 0;
  bytes[3] = kWinCheckVersion;
  const auto records =
      RecordBytes(table, static_cast<size_t>(table.count) * tickets::kWheelRecordSize);
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

uint16_t RecordsCrc(const WinCheckTable& table) {
  if (table.count == 0) return 0;
  return Crc16(RecordBytes(table, static_cast<size_t>(table.count) * tickets::kWheelRecordSize));
}

int WinCheckCapacityFor(uint64_t free_bytes) {
  if (free_bytes <= kReservedBytes) return 0;
  return static_cast<int>(std::min<uint64_t>(
      kWinCheckSlots, (free_bytes - kReservedBytes) / tickets::kWheelRecordSize));
}

void ReserveWinCheckTable(uint64_t free_bytes) {
  WinCheckFile& state = State();
  if (state.reserved) return;
  state.reserved = true;
  state.capacity = WinCheckCapacityFor(free_bytes);
}

int WinCheckCapacity() { return State().capacity; }

namespace {

// Reads the win check file at `path` into `table`. Returns 0, or the error of the failed open
// (the table is then empty).
int ReadTable(const std::string& path, WinCheckTable& table) {
  errno = 0;
  auto file = platform::BinaryFile::Open(path, platform::BinaryFile::Mode::kRead);
  if (!file) {
    const int error = errno != 0 ? errno : ENOENT;
    table = WinCheckTable{};
    // A file that is there but cannot be read is kept like a damaged one.
    table.partial = platform::FileExists(path);
    return error;
  }
  std::vector<uint8_t> bytes(kWinCheckHeaderSize);
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  if (bytes.size() >= 2) {
    const size_t body = static_cast<size_t>(GetWord(bytes.data())) * tickets::kWheelRecordSize;
    bytes.resize(kWinCheckHeaderSize + body);
    bytes.resize(kWinCheckHeaderSize +
                 file->ReadAt(kWinCheckHeaderSize, &bytes[kWinCheckHeaderSize], body));
  }
  DecodeWinCheckFile(bytes, table);
  return 0;
}

// Locks the file before it is read, so that what is read is what no other program changes.
WinCheckAccess TakeFile(WinCheckFile& state) {
  if (platform::IsReadOnlyFile(state.path)) return WinCheckAccess::kReadOnly;
  platform::LockAttempt attempt = platform::TryLockFile(state.path);
  switch (attempt.outcome) {
    case platform::LockOutcome::kLocked:
      state.lock = std::move(attempt.lock);
      return WinCheckAccess::kHeld;
    case platform::LockOutcome::kInUse:
      return WinCheckAccess::kInUse;
    case platform::LockOutcome::kMissing:
      return WinCheckAccess::kNoFile;
    case platform::LockOutcome::kFailed:
      break;
  }
  // No lock to be had (a file system without locks, a file that cannot be opened): the file is
  // used as it always was.
  return WinCheckAccess::kHeld;
}

void SetBaseline(WinCheckTable& table, uint16_t crc) {
  table.partial = false;
  table.baseline_count = table.count;
  table.baseline_crc = crc;
}

// Replaces the file, keeping it locked: the lock moves to the new file with its name.
bool ReplaceFile(WinCheckFile& state, std::span<const uint8_t> bytes) {
  auto replacement = platform::ReplacementFile::Begin(state.path);
  if (!replacement || !replacement->file().WriteAt(0, bytes) || !replacement->Commit())
    return false;
  state.lock = replacement->TakeLock();
  return true;
}

enum class NewFileOutcome { kWritten, kNameTaken, kFailed };

// The first file of a library that had none: written only while no file has its name.
NewFileOutcome WriteAsNewFile(WinCheckFile& state) {
  auto replacement = platform::ReplacementFile::Begin(state.path);
  if (!replacement || !replacement->file().WriteAt(0, EncodeWinCheckFile(state.table))) {
    return NewFileOutcome::kFailed;
  }
  bool name_taken = false;
  if (!replacement->CommitIfAbsent(name_taken)) {
    return name_taken ? NewFileOutcome::kNameTaken : NewFileOutcome::kFailed;
  }
  state.lock = replacement->TakeLock();
  return NewFileOutcome::kWritten;
}

// Another program made the file after this one found none. Every record this program holds
// was saved here since (there was no file to load), so they go after the file's own records.
// When the other program still holds the file, its records are shown from now on, read only,
// and ours are not kept: the caller tells the player.
bool JoinFileMadeMeanwhile(WinCheckFile& state) {
  platform::LockAttempt attempt = platform::TryLockFile(state.path);
  if (attempt.outcome == platform::LockOutcome::kInUse) {
    state.access = WinCheckAccess::kInUse;
    ReadTable(state.path, state.table);
    return false;
  }
  if (attempt.outcome != platform::LockOutcome::kLocked) return false;
  const WinCheckTable mine = state.table;
  WinCheckTable joined;
  ReadTable(state.path, joined);
  if (joined.count + mine.count > std::min(state.capacity, kWinCheckSlots)) return false;
  std::copy_n(mine.slots.begin(), mine.count, joined.slots.begin() + joined.count);
  joined.count += mine.count;
  state.table = joined;
  state.lock = std::move(attempt.lock);
  state.access = WinCheckAccess::kHeld;
  return true;
}

}  // namespace

int LoadWinCheckFile(const std::string& base_name) {
  WinCheckFile& state = State();
  state.lock = {};  // the file of the library in use before is free again
  state.current = tickets::WheelRecord{};
  state.base_name = base_name;
  state.path = platform::ResolvePath(base_name + ".CKF");
  state.access = TakeFile(state);
  return ReadTable(state.path, state.table);
}

bool SaveWinCheckFile() {
  WinCheckFile& state = State();
  WinCheckTable& table = state.table;
  if (!state.reserved || state.path.empty()) return true;
  if (table.count == table.baseline_count && RecordsCrc(table) == table.baseline_crc) return true;

  switch (state.access) {
    case WinCheckAccess::kInUse:
    case WinCheckAccess::kReadOnly:
      return false;
    case WinCheckAccess::kNoFile:
      switch (WriteAsNewFile(state)) {
        case NewFileOutcome::kWritten:
          state.access = WinCheckAccess::kHeld;
          SetBaseline(table, RecordsCrc(table));
          return true;
        case NewFileOutcome::kFailed:
          return false;
        case NewFileOutcome::kNameTaken:
          if (!JoinFileMadeMeanwhile(state)) return false;
          break;  // written below over the file joined
      }
      break;
    case WinCheckAccess::kHeld:
      break;
  }

  // What could not be read of a damaged file is kept: a copy goes to the backup name first,
  // and the file itself stays in place until its replacement is complete.
  const uint16_t crc = RecordsCrc(table);
  const std::string backup = WinCheckBackupName();
  bool copied_aside = false;
  if (table.partial && platform::FileExists(state.path)) {
    const std::optional<std::vector<uint8_t>> damaged = platform::ReadWholeFile(state.path);
    if (!damaged) return false;
    // A copy that a save ended before it could replace the file is the same file kept.
    if (platform::FileExists(backup)) {
      if (platform::ReadWholeFile(backup) != damaged) return false;
    } else {
      if (!platform::SafeReplace(backup, *damaged)) return false;
      copied_aside = true;
    }
  }
  if (!ReplaceFile(state, EncodeWinCheckFile(table))) {
    // The damaged file still stands, so its copy would only block the next save.
    if (copied_aside) platform::DeleteFile(backup);
    return false;
  }
  SetBaseline(table, crc);
  return true;
}

void NoticeWinCheckFileMadeMeanwhile() {
  WinCheckFile& state = State();
  if (state.access != WinCheckAccess::kNoFile || state.path.empty()) return;
  if (platform::TryLockFile(state.path).outcome == platform::LockOutcome::kInUse) {
    state.access = WinCheckAccess::kInUse;
    ReadTable(state.path, state.table);
  }
}

WinCheckAccess WinCheckFileAccess() { return State().access; }

std::string WinCheckSaveRefusal() {
  switch (State().access) {
    case WinCheckAccess::kInUse:
      return "The Win Check File is in Use by Another Program.";
    case WinCheckAccess::kReadOnly:
      return State().path + " is read-only.";
    case WinCheckAccess::kNoFile:
    case WinCheckAccess::kHeld:
      break;
  }
  return {};
}

std::string SaveFailureMessage(std::string_view retried) {
  const std::string refusal = WinCheckSaveRefusal();
  if (!refusal.empty()) return refusal + "| The Changes to the Saved Wheels are Not Saved.";
  return "Unable to Save " + State().path + "." + std::string(retried);
}

const std::string& WinCheckFileName() { return State().path; }

std::string WinCheckBackupName() {
  const WinCheckFile& state = State();
  return state.base_name.empty() ? std::string() : platform::ResolvePath(state.base_name + ".CKD");
}

bool WinCheckTablePartial() { return State().table.partial; }

bool WinCheckSaveBlocked() {
  const WinCheckFile& state = State();
  if (!state.table.partial || !platform::FileExists(state.path)) return false;
  const std::string backup = WinCheckBackupName();
  return platform::FileExists(backup) &&
         platform::ReadWholeFile(backup) != platform::ReadWholeFile(state.path);
}
const WinCheckTable& WinCheckFileTable() { return State().table; }

int SavedWheelCount() { return State().table.count; }

tickets::WheelRecord& SavedWheel(int number) {
  WinCheckTable& table = State().table;
  if (number < 1 || number > table.count) throw std::out_of_range("no saved wheel of that number");
  return table.slots[static_cast<size_t>(number - 1)];
}

bool AppendSavedWheel(const tickets::WheelRecord& record) {
  WinCheckFile& state = State();
  if (state.table.count >= std::min(state.capacity, kWinCheckSlots)) return false;
  state.table.slots[static_cast<size_t>(state.table.count++)] = record;
  return true;
}

void DeleteSavedWheel(int number) {
  WinCheckTable& table = State().table;
  if (number < 1 || number > table.count) return;
  const auto first = table.slots.begin();
  std::move(first + number, first + table.count, first + (number - 1));
  table.slots[static_cast<size_t>(table.count - 1)] = tickets::WheelRecord{};
  --table.count;
}

tickets::WheelRecord& CurrentWheelRecord() { return State().current; }

void ResetWinCheckFile() { State() = WinCheckFile{}; }

}  // namespace wincheck
