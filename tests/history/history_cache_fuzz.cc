// Any bytes as VARN.HFS: only whole records are taken, the list keeps its files in name order,
// and it counts as current only when every entry carries its file's time stamp.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "history/history_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace history;
  const std::vector<uint8_t> file(data, data + size);
  const std::vector<HistoryListEntry> records = DecodeHistoryCache(file);
  if (records.size() != (size < 2 ? 0 : (size - 2) / kListEntrySize)) std::abort();

  const std::vector<std::string> names = {"A", "CA05", "NY06", "TX06", "ZZZZZZZZ"};
  std::vector<HistoryListEntry> list;
  for (size_t i = 0; i < names.size(); ++i) {
    HistoryListEntry entry;
    entry.set_name(names[i]);
    entry.set_time_stamp(static_cast<uint32_t>(0x01010000 + i));
    list.push_back(entry);
  }
  const bool current = MergeCachedEntries(list, records);
  if (list.size() != names.size()) std::abort();
  bool all_stamped = true;
  for (size_t i = 0; i < names.size(); ++i) {
    if (list[i].name() != names[i]) std::abort();
    const uint32_t stamp = list[i].time_stamp();
    if (stamp != 0 && stamp != 0x01010000 + i) std::abort();
    all_stamped = all_stamped && stamp != 0;
  }
  if (current != all_stamped) std::abort();
  if (EncodeHistoryCache(list).size() != 2 + names.size() * kListEntrySize) std::abort();
  return 0;
}
