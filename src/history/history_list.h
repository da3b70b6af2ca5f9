// The list of draw history files under the history directory, in name order, with a summary
// of each file's header. The summaries are cached in VARN.HFS together with each file's time
// stamp, so that only new or changed files have their headers read; the list is checked
// once per run, the first time it is needed.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_files/history_header.h"

namespace history {

constexpr const char* kHistoryCacheName = "VARN.HFS";
constexpr size_t kListEntrySize = 49;
constexpr size_t kMaxListNameLength = 8;

// One history file: also the record of VARN.HFS.
struct HistoryListEntry {
  std::array<uint8_t, kListEntrySize> bytes{};

  // NRS: the highest number of the header's last used range entry.
  int highest() const { return bytes[0]; }
  int pick_size() const { return bytes[1]; }
  int drawn_count() const { return bytes[2]; }
  int bonus_count() const { return bytes[3]; }
  uint16_t last_date() const;
  std::string name() const;  // without ".SLH"
  void set_name(std::string_view name);
  // The file's packed DOS date and time; 0 = not yet checked.
  uint32_t time_stamp() const;
  void set_time_stamp(uint32_t stamp);
  std::string description() const;
};
static_assert(sizeof(HistoryListEntry) == kListEntrySize);

// The summary of a file named `name` with header `header`.
HistoryListEntry ListEntryFromHeader(std::string_view name, const HistoryHeader& header,
                                     uint32_t time_stamp);

// VARN.HFS: a 16-bit count, then the records.
std::vector<uint8_t> EncodeHistoryCache(std::span<const HistoryListEntry> entries);
// The whole records after the count (the count itself is not trusted).
std::vector<HistoryListEntry> DecodeHistoryCache(std::span<const uint8_t> file);

// `list` holds one entry per file, sorted by name, with the name and the file's time stamp.
// Afterwards an entry holds its cached summary, with time stamp 0 unless the cached stamp is
// the file's (0 = to be checked); an entry without a cache record holds only its name. Records
// of files that are gone are ignored. True when every entry is then current.
bool MergeCachedEntries(std::vector<HistoryListEntry>& list,
                        std::span<const HistoryListEntry> cached);

// Finds the *.SLH files under the history directory and takes over what VARN.HFS knows of them.
void ScanHistoryFiles();
// Reads the header of every entry the cache did not know (a window tells of the work when
// there are more than 5 files), drops the files that cannot be read and writes VARN.HFS anew.
// Runs once; later calls do nothing.
void CheckHistoryList();

// The files whose highest number is at least `lowest`, in name order (the list is checked
// first).
std::vector<HistoryListEntry> HistoryFilesFrom(int lowest);
int CountHistoryFiles(int lowest);
// The name of the first of them, or empty.
std::string FirstHistoryFile(int lowest);

const std::vector<HistoryListEntry>& HistoryList();
bool HistoryListChecked();
void ResetHistoryList();

}  // namespace history
