// Where start-up meets the draw history program Histavo. The draw history subsystem fills the
// seam at program start; until it does, Histavo counts as not installed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace shell {

// What start-up takes over from Histavo when it is installed.
struct HistorySibling {
  std::array<uint8_t, 10> screen_settings{};  // its text mode, snow check and colour scheme
  std::string printer_name;                   // SiblingPrinterName
  std::string game_name;                      // the current game; empty when none
  int game_pick_size = 0;
  int game_highest_number = 0;
};

struct HistorySeam {
  void (*init_history)(const std::vector<std::string>& parameters) = nullptr;
  // The sibling's settings, or null while Histavo is not installed.
  const HistorySibling* (*sibling)() = nullptr;
  void (*mark_sibling_config)() = nullptr;
};
void SetHistorySeam(const HistorySeam& seam);

void InitHistory(const std::vector<std::string>& parameters);
bool HistavoInstalled();
// Null while Histavo is not installed.
const HistorySibling* Sibling();
void MarkSiblingConfig();

}  // namespace shell
