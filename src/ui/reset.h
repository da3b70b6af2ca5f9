// Puts every piece of ui state back as it is at program start, so that tests start clean.
#pragma once

namespace ui {

void ResetUiState();

}  // namespace ui
