/*
 * Keeps the screen settings in one record created on first use, which every accessor reads and
 * writes. InitScreen fills it from the cursor shape and text mode in force and from the BW80/CO80
 * parameters, switches the mode and loads the matching scheme. ResetScreen returns the record to
 * its defaults but keeps the note that the exit action is registered.
 */
#include "ui/screen.h"

#include <cstdlib>

#include "text/text_format.h"
#include "ui/console_writer.h"

namespace ui {

namespace {
struct ScreenRecord {
  ColourSchemeTable colour_scheme = kMonoScheme;
  bool colour_in_use = false;
  bool colour_adapter = true;
  bool snow_check = false;
  uint16_t visible_cursor = 0x0607;
  bool mode_given_on_command_line = false;
  int mode_chosen_at_start = 3;
  bool exit_action_installed = false;
};

ScreenRecord& Record() {
  static ScreenRecord record;
  return record;
}

void RestoreVisibleCursor() { SetCursorShape(Record().visible_cursor); }
}  // namespace

void InitScreen(const std::vector<std::string>& parameters) {
  ScreenRecord& r = Record();
  r.visible_cursor = CursorShape();
  // The exit action is registered once per process. ResetScreen keeps this flag, so running
  // InitScreen again after a reset does not register it a second time.
  if (!r.exit_action_installed) {
    std::atexit(RestoreVisibleCursor);
    r.exit_action_installed = true;
  }
  int mode = TextMode();
  r.mode_given_on_command_line = false;
  for (const std::string& parameter : parameters) {
    // Only the first 10 characters of each parameter are examined, upper-cased, and the code may
    // appear anywhere in them, so "/co80" selects mode 3. A later parameter overrides an earlier
    // one.
    std::string head = text::UpperCase(parameter.substr(0, 10));
    if (head.find("BW80") != std::string::npos) {
      mode = 2;
      r.mode_given_on_command_line = true;
    } else if (head.find("CO80") != std::string::npos) {
      mode = 3;
      r.mode_given_on_command_line = true;
    }
  }
  // Any mode other than 2, 3 or 7 becomes 2. Only mode 3 turns colour on, so modes 2 and 7 get the
  // mono scheme.
  if (mode != 2 && mode != 3 && mode != 7) mode = 2;
  r.mode_chosen_at_start = mode;
  r.colour_in_use = mode == 3;
  SetTextMode(mode);
  r.colour_scheme = r.colour_in_use ? kColourSchemeCO80 : kMonoScheme;
}

const ColourSchemeTable& ColourScheme() { return Record().colour_scheme; }
void SetColourScheme(const ColourSchemeTable& scheme) { Record().colour_scheme = scheme; }
uint8_t Colour(ColourRole role) { return Record().colour_scheme[role]; }
bool ColourInUse() { return Record().colour_in_use; }
void SetColourInUse(bool on) { Record().colour_in_use = on; }
bool ColourAdapter() { return Record().colour_adapter; }
void SetSnowCheck(bool on) { Record().snow_check = on; }
uint16_t VisibleCursor() { return Record().visible_cursor; }
bool ModeGivenOnCommandLine() { return Record().mode_given_on_command_line; }
int ModeChosenAtStart() { return Record().mode_chosen_at_start; }

void ResetScreen() {
  bool installed = Record().exit_action_installed;
  Record() = ScreenRecord{};
  Record().exit_action_installed = installed;
}

}  // namespace ui
