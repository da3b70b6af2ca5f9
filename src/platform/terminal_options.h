// How the program draws on the terminal it runs on, decided once at start from the environment:
// the cursor style where the terminal knows it, ASCII stand-ins where the locale's character set
// is not UTF-8, and no colours where NO_COLOR asks for none.
#pragma once

#include <string>

#include "platform/terminal_renderer.h"

namespace platform {

// The environment variables that decide it (an unset variable is empty).
struct TerminalEnvironment {
  std::string term{};
  std::string lc_all{};
  std::string lc_ctype{};
  std::string lang{};
  std::string no_color{};
};

TerminalEnvironment EnvironmentNow();

// True when the locale in force for characters (the first of LC_ALL, LC_CTYPE and LANG that is
// set) has the character set UTF-8. A locale that is not installed is judged by its name.
bool LocaleIsUtf8(const TerminalEnvironment& environment);

// The render options for that environment, the frame not yet centred. NO_COLOR counts when it
// is set and not empty.
RenderOptions TerminalRenderOptions(const TerminalEnvironment& environment);

}  // namespace platform
