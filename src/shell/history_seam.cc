/*
 * Forwards each call through a function pointer that the draw history subsystem installs with
 * SetHistorySeam. A null pointer makes its call do nothing, and Sibling returns null, so
 * HistavoInstalled stays false until a sibling function is set.
 */
#include "shell/history_seam.h"

namespace shell {

namespace {
HistorySeam history_seam;
}

void SetHistorySeam(const HistorySeam& seam) { history_seam = seam; }

void InitHistory(const std::vector<std::string>& parameters) {
  if (history_seam.init_history != nullptr) history_seam.init_history(parameters);
}

const HistorySibling* Sibling() {
  return history_seam.sibling != nullptr ? history_seam.sibling() : nullptr;
}

bool HistavoInstalled() { return Sibling() != nullptr; }

void MarkSiblingConfig() {
  if (history_seam.mark_sibling_config != nullptr) history_seam.mark_sibling_config();
}

}  // namespace shell
