/*
 * Keeps the process-wide list of *.SLH history files and their 49-byte summaries, backed by the
 * VARN.HFS cache. ScanHistoryFiles lists the files sorted by name and merges the cached records,
 * leaving time stamp 0 on each entry whose record is missing or stale. CheckHistoryList then reads
 * only those headers, drops the files it cannot read and rewrites the cache, once until the next
 * scan or reset. HistoryFilesFrom and the calls built on it run that check first and filter by
 * highest number.
 */
#include "history/history_list.h"

#include <algorithm>
#include <optional>

#include "history/loaded_history.h"
#include "history_files/short_string.h"
#include "platform/console_screen.h"
#include "platform/files.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/record_sort.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wheellib/library_format.h"

using wheellib::GetLong;
using wheellib::GetWord;
using wheellib::PutLong;
using wheellib::PutWord;

namespace history {

namespace {

// Entry layout: bytes 0 to 3 hold the highest number, pick size, drawn count and bonus count;
// bytes 4 and 5 the last date; the name short string starts at 6, the 4-byte time stamp at 15 and
// the description at 19.
constexpr size_t kNameOffset = 6;
constexpr size_t kStampOffset = 15;
constexpr size_t kDescriptionOffset = 19;
constexpr size_t kCountSize = 2;
constexpr size_t kExtensionLength = 4;  // ".SLH"
constexpr int kQuietCheckLimit = 5;     // more files than this: the check shows its window

struct ListState {
  std::vector<HistoryListEntry> entries;
  bool checked = false;
};

ListState& State() {
  static ListState state;
  return state;
}

// Sorts in place by treating the vector's storage as contiguous 49-byte records, which the
// static_assert on the entry size allows; the key is the name short string.
void SortByName(std::vector<HistoryListEntry>& entries) {
  std::span<uint8_t> records(reinterpret_cast<uint8_t*>(entries.data()),
                             entries.size() * kListEntrySize);
  ui::SortRecords(records, static_cast<int>(entries.size()), kListEntrySize, kNameOffset,
                  ui::kKeyShortString);
}

// The comparator of the lower_bound in MergeCachedEntries, which needs the list already sorted by
// name.
bool NameBefore(const HistoryListEntry& entry, const std::string& name) {
  return text::CompareStrings(entry.name(), name) < 0;
}

// The "One Moment, Please..." window of a long check.
class CheckWindow {
 public:
  // The window opens only when shown, and the destructor closes only that window, so any way out
  // of the check closes what it opened.
  explicit CheckWindow(bool shown) : shown_(shown) {
    if (!shown_) return;
    ui::OpenWindow(28, 9, 54, 16);
    ui::DrawFrame(ui::kSingleFrame, ui::Colour(ui::kHighlightColour));
    ui::SetTextAttr(ui::Colour(ui::kHighlightColour));
    ui::ClearWindow();
    ui::WriteCentred(2, "One Moment, Please...");
    ui::WriteCentred(4, "Checking Available");
    platform::ShowScreen();
  }
  ~CheckWindow() {
    if (shown_) ui::CloseWindow();
  }
  CheckWindow(const CheckWindow&) = delete;
  CheckWindow& operator=(const CheckWindow&) = delete;

  // Shows the running count of files kept so far.
  void Kept(int count) {
    if (!shown_) return;
    ui::WriteCentred(5, "History Files - " + text::RightAligned(std::to_string(count), 3));
    platform::ShowScreen();
  }

 private:
  bool shown_;
};

void WriteCache(const std::vector<HistoryListEntry>& entries) {
  const std::string path = HistoryPath(kHistoryCacheName);
  const std::vector<uint8_t> bytes = EncodeHistoryCache(entries);
  // The cache only saves time: without room for it, the old one goes and none is written. One
  // the player made read-only stays as it is (its stale entries are told by their time stamps).
  if (platform::IsReadOnlyFile(path)) return;
  if (platform::FreeSpace(platform::SplitPath(path).directory) > bytes.size()) {
    // A failed replace also falls through to deleting the old cache.
    if (platform::SafeReplace(path, bytes)) return;
  }
  platform::DeleteFile(path);
}

}  // namespace

uint16_t HistoryListEntry::last_date() const { return GetWord(&bytes[4]); }

std::string HistoryListEntry::name() const {
  return ReadShortString(&bytes[kNameOffset], kMaxListNameLength);
}

void HistoryListEntry::set_name(std::string_view name) {
  WriteShortString(&bytes[kNameOffset], kMaxListNameLength, name);
}

uint32_t HistoryListEntry::time_stamp() const { return GetLong(&bytes[kStampOffset]); }
void HistoryListEntry::set_time_stamp(uint32_t stamp) { PutLong(&bytes[kStampOffset], stamp); }

std::string HistoryListEntry::description() const {
  return ReadShortString(&bytes[kDescriptionOffset], kMaxDescriptionLength);
}

HistoryListEntry ListEntryFromHeader(std::string_view name, const HistoryHeader& header,
                                     uint32_t time_stamp) {
  HistoryListEntry entry;
  // Each count is stored in a single byte.
  entry.bytes[0] = static_cast<uint8_t>(HighestOfLastEntry(header));
  entry.bytes[1] = static_cast<uint8_t>(header.pick_size());
  entry.bytes[2] = static_cast<uint8_t>(header.drawn_count());
  entry.bytes[3] = static_cast<uint8_t>(header.bonus_count());
  PutWord(&entry.bytes[4], header.last_date());
  entry.set_name(name);
  entry.set_time_stamp(time_stamp);
  // The description is copied raw, together with its leading length byte.
  std::copy_n(&header.bytes[header_offset::kDescription], kMaxDescriptionLength + 1,
              &entry.bytes[kDescriptionOffset]);
  return entry;
}

std::vector<uint8_t> EncodeHistoryCache(std::span<const HistoryListEntry> entries) {
  // Three entries give 2 + 3 × 49 = 149 bytes.
  std::vector<uint8_t> bytes(kCountSize);
  PutWord(bytes.data(), static_cast<uint16_t>(entries.size()));
  for (const HistoryListEntry& entry : entries)
    bytes.insert(bytes.end(), entry.bytes.begin(), entry.bytes.end());
  return bytes;
}

std::vector<HistoryListEntry> DecodeHistoryCache(std::span<const uint8_t> file) {
  std::vector<HistoryListEntry> records;
  if (file.size() < kCountSize) return records;
  // Only whole records are read, starting after the count. 2 + 100 bytes give two records, and the
  // last 2 bytes are ignored.
  for (size_t at = kCountSize; at + kListEntrySize <= file.size(); at += kListEntrySize) {
    HistoryListEntry entry;
    std::copy_n(file.begin() + static_cast<ptrdiff_t>(at), kListEntrySize, entry.bytes.begin());
    records.push_back(entry);
  }
  return records;
}

bool MergeCachedEntries(std::vector<HistoryListEntry>& list,
                        std::span<const HistoryListEntry> cached) {
  std::vector<uint32_t> file_stamps;
  // The first pass remembers each file's stamp by position and strips the entry down to its name.
  // An entry with no cache record therefore ends with stamp 0 and is read later.
  for (HistoryListEntry& entry : list) {
    file_stamps.push_back(entry.time_stamp());
    HistoryListEntry bare;
    bare.set_name(entry.name());
    entry = bare;
  }
  for (const HistoryListEntry& record : cached) {
    const std::string name = record.name();
    // Binary search by name. Cache records naming a file that is no longer there are skipped.
    auto found = std::lower_bound(list.begin(), list.end(), name, NameBefore);
    if (found == list.end() || found->name() != name) continue;
    *found = record;
    // A record whose stamp differs from the file's keeps its summary but gets stamp 0, so
    // CheckHistoryList reads the header again.
    if (record.time_stamp() != file_stamps[static_cast<size_t>(found - list.begin())])
      found->set_time_stamp(0);
  }
  // True only when every file had a matching, current record; an empty list also gives true.
  return std::none_of(list.begin(), list.end(),
                      [](const HistoryListEntry& entry) { return entry.time_stamp() == 0; });
}

void ScanHistoryFiles() {
  ListState& state = State();
  state.entries.clear();
  state.checked = false;
  for (const platform::FoundFile& file : platform::FindFiles(HistoryPath("*.SLH"))) {
    HistoryListEntry entry;
    // Drops the 4-character extension and upper-cases the rest, so names match the upper-case
    // names in the cache.
    entry.set_name(text::UpperCase(file.name.substr(0, file.name.size() - kExtensionLength)));
    entry.set_time_stamp(file.time_stamp);
    state.entries.push_back(entry);
  }
  // With no files the cache is not read at all, and CheckHistoryList does nothing for an empty
  // list.
  if (state.entries.empty()) return;
  // The sort must come first, because the merge finds entries by binary search.
  SortByName(state.entries);
  const std::optional<std::vector<uint8_t>> cache =
      platform::ReadWholeFile(HistoryPath(kHistoryCacheName));
  // A missing cache decodes as empty, so every entry is left to be read.
  state.checked = MergeCachedEntries(
      state.entries, cache ? DecodeHistoryCache(*cache) : std::vector<HistoryListEntry>{});
}

void CheckHistoryList() {
  ListState& state = State();
  if (state.checked || state.entries.empty()) return;
  CheckWindow window(state.entries.size() > kQuietCheckLimit);
  std::vector<HistoryListEntry> kept;
  for (const HistoryListEntry& entry : state.entries) {
    if (entry.time_stamp() != 0) {
      kept.push_back(entry);
    } else {
      const std::string name = entry.name();
      // Reading a header through OpenHistoryHeader also makes that file's game the current game,
      // so a check can change CurrentGame.
      const HeaderRead read = OpenHistoryHeader(name);
      // Version 0 means the file could not be read; such a file is left out of the list.
      if (read.version != 0)
        kept.push_back(ListEntryFromHeader(name, read.header, read.time_stamp));
    }
    window.Kept(static_cast<int>(kept.size()));
  }
  // `kept` keeps the name order of the scan: an entry keeps its name whichever way it is filled.
  state.checked = true;
  state.entries = std::move(kept);
  // An empty result writes no cache and leaves any old VARN.HFS in place.
  if (!state.entries.empty()) WriteCache(state.entries);
}

std::vector<HistoryListEntry> HistoryFilesFrom(int lowest) {
  CheckHistoryList();
  std::vector<HistoryListEntry> files;
  for (const HistoryListEntry& entry : State().entries) {
    // Compares against byte 0, the highest number of the header's last range entry.
    if (entry.highest() >= lowest) files.push_back(entry);
  }
  return files;
}

int CountHistoryFiles(int lowest) { return static_cast<int>(HistoryFilesFrom(lowest).size()); }

std::string FirstHistoryFile(int lowest) {
  const std::vector<HistoryListEntry> files = HistoryFilesFrom(lowest);
  return files.empty() ? std::string() : files.front().name();
}

const std::vector<HistoryListEntry>& HistoryList() { return State().entries; }
bool HistoryListChecked() { return State().checked; }
// Afterwards the list is empty and unchecked, and HistoryFilesFrom returns nothing until
// ScanHistoryFiles runs again.
void ResetHistoryList() { State() = ListState{}; }

}  // namespace history
