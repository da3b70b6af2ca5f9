// Puts every piece of print state back as it is at program start, so that tests start clean.
#pragma once

namespace print {

void ResetPrintState();

}  // namespace print
