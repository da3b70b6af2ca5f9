// The help viewer: texts by area number from the help file, loaded once at start-up and shown
// in a framed window that scrolls.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace ui {

// Loads the help file `file_name` (looked up without regard to case). Help stays unavailable
// when a parameter is exactly "-h" or "-H", or the file is missing, has no magic or is
// shorter than its header says.
void LoadHelpFile(const std::string& file_name, const std::vector<std::string>& parameters);
// The same from the bytes of a help file.
void LoadHelpBytes(std::span<const uint8_t> file);
// Number of entries loaded; 0 means no help is available.
int HelpEntryCount();

// Shows the help of `area` until the player leaves it with Enter or Esc; the screen, the
// status line and its keys are restored afterwards.
void ShowHelp(int16_t area);

void ResetHelp();

}  // namespace ui
