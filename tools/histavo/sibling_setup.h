// The VARN.DEF that `histavo setup` writes: text mode 3, no snow check, the CO80 colour
// scheme, marker 0, the current history file, and printer entry 1 named "WIN" selected, so
// that VARNW's default print destination stays WIN.
#pragma once

#include <string_view>

#include "history_files/sibling_config_record.h"

namespace histavo {

history::SiblingConfigRecord NewSiblingConfig(std::string_view current_history);

}  // namespace histavo
