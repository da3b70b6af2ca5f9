// The drawing a win check takes from a draw history file: its last one.
#pragma once

#include <optional>
#include <string>

#include "wincheck/win_check_results.h"

namespace history {

// The last drawing of history file `name`, with the file's game name and description. nullopt
// when the file cannot be read or holds no drawing; the player has then been told why.
std::optional<wincheck::DrawingToCheck> LastDrawingToCheck(const std::string& name);

}  // namespace history
