// The printer fields of the configuration record as printing sees them, and the link that
// hands them (with the way to start the Windows print program) to printing at start-up.
#pragma once

#include "print/printer_settings.h"
#include "shell/run_state.h"

namespace shell {

print::PrinterSettings PrinterSettingsOf(const ConfigRecord& config);
// Changes offsets 10-33 only.
void StorePrinterSettings(ConfigRecord& config, const print::PrinterSettings& settings);

// Links printing to Config() and RunProgram, and makes PrintTo the current destination.
void ConnectPrinting();

}  // namespace shell
