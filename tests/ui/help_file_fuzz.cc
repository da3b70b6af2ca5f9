// Fuzz target for the help file reader: whatever the sizes, offsets and line lengths say, the
// reader and the viewer stay inside the block.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/script_console.h"
#include "ui/help.h"
#include "ui/help_file.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> file(data, size);
  ui::ResetUiState();
  ui::InitScreen({});
  platform::ScriptConsole script;
  ui::LoadHelpBytes(file);

  std::optional<ui::HelpBlock> block = ui::ReadHelpFile(file);
  int entries = block ? std::min(block->entry_count, 8) : 1;
  for (int i = 0; i < entries; ++i) {
    int area = block ? (block->bytes[6 * i] | block->bytes[6 * i + 1] << 8) : 300;
    script.AddKeys({ui::kDownKey, ui::kPgDnKey, ui::kEndKey, ui::kUpKey, ui::kEscKey});
    ui::ShowHelp(static_cast<int16_t>(area));
  }
  ui::ResetUiState();
  return 0;
}
