/*
 * Detects the sibling program by its file under the history directory and reads its configuration
 * record into process-wide state. Any bytes after the record are kept, so that MarkSiblingConfig
 * can write the file back whole. InitHistory resets all history state first, so the file scan and
 * the load of the configured current file start fresh.
 */
#include "history/sibling_config.h"

#include <algorithm>
#include <vector>

#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history_files/history_name.h"
#include "platform/files.h"

namespace history {

namespace {

struct SiblingState {
  SiblingConfigRecord config;
  std::vector<uint8_t> beyond;  // bytes of a longer VARN.DEF after the record, kept on writing
  bool installed = false;
};

SiblingState& State() {
  static SiblingState state;
  return state;
}

}  // namespace

void InitHistory(std::string_view directory) {
  ResetHistory();
  SetHistoryDirectory(directory);

  if (!platform::FileExists(HistoryPath(kSiblingProgramName))) return;
  std::optional<std::vector<uint8_t>> file =
      platform::ReadWholeFile(HistoryPath(kSiblingConfigName));
  // A missing or shorter file leaves the program not installed, with no file scan.
  if (!file || file->size() < kSiblingConfigSize) return;
  SiblingState& state = State();
  std::copy_n(file->begin(), kSiblingConfigSize, state.config.bytes.begin());
  state.beyond.assign(file->begin() + kSiblingConfigSize, file->end());
  state.installed = true;

  ScanHistoryFiles();
  const std::string current = state.config.current_history();
  // A header-only load; a failure here is not reported.
  if (!current.empty()) LoadHistory(current, false);
}

bool HistavoInstalled() { return State().installed; }
const SiblingConfigRecord& SiblingConfig() { return State().config; }

std::string SiblingPrinterName() { return SiblingPrinterName(SiblingConfig()); }

bool MarkSiblingConfig() {
  SiblingState& state = State();
  // Nothing needs writing when the program is not installed or the marker is already set, and this
  // counts as success.
  if (!state.installed || state.config.bytes[sibling_offset::kMarker] != 0) return true;
  // The marker is set in memory before the write, so later calls return true without writing even
  // when this write fails.
  state.config.bytes[sibling_offset::kMarker] = 1;
  std::vector<uint8_t> file(state.config.bytes.begin(), state.config.bytes.end());
  file.insert(file.end(), state.beyond.begin(), state.beyond.end());
  return platform::SafeReplace(HistoryPath(kSiblingConfigName), file);
}

void ResetHistory() {
  State() = SiblingState{};
  ResetHistoryList();
  ResetLoadedHistory();
}

}  // namespace history
