// The draw history program Histavo as VARNW finds it: installed when VARN.EXE exists under the
// history directory and its configuration VARN.DEF can be read whole (1,285 bytes). VARNW
// takes its screen settings, its selected printer and its current game from that file, and
// writes back one byte of it: the marker that VARNW has run with it.
#pragma once

#include <string>
#include <string_view>

#include "history_files/sibling_config_record.h"

namespace history {

// Looks for Histavo under `directory` (the prefix given with /AP=, joined to the file names
// without a separator), reads its configuration, lists the history files and makes Histavo's
// current history file the current game. Clears what an earlier call found.
void InitHistory(std::string_view directory);
bool HistavoInstalled();
const SiblingConfigRecord& SiblingConfig();

// The device name of the printer selected in the VARN.DEF read (SiblingPrinterName of
// SiblingConfig()).
std::string SiblingPrinterName();

// Sets the marker and writes VARN.DEF back, once, when Histavo is installed and the marker is
// 0. False when the file could not be written: it then stays as it was (the caller tells the
// player, and the program goes on).
bool MarkSiblingConfig();

// Everything of the draw history back to program start: the configuration, the history list,
// the loaded history and the current game.
void ResetHistory();

}  // namespace history
