/*
 * Resets the printer settings first, then the print output.
 */
#include "print/reset.h"

#include "print/print_output.h"
#include "print/printer_settings.h"

namespace print {

void ResetPrintState() {
  ResetPrinterSettings();
  ResetPrintOutput();
}

}  // namespace print
