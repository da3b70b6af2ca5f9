// The " PRINTER SETTINGS " screens every report passes through: the full one (ten settings)
// for the printed wheel, the short one (margins, form feeds, page length, destination) for
// all other reports. Each shows the settings, lets the player change them (F3, the modify
// mode) and then opens the printer (F2, P or Enter) or cancels (Esc).
#pragma once

namespace print {

// True when the report may begin: the printer is open.
bool PrinterSettingsFull();
bool PrinterSettingsShort();

// The modify mode of each screen, on a screen that shows its labels. True when a setting of
// the configuration changed while the destination did not; Esc puts every setting and the
// destination back as they were when the mode began.
bool ModifySettingsFull();
bool ModifySettingsShort();

}  // namespace print
