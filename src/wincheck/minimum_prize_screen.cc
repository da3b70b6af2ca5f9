/*
 * Asks in a small framed window for a pick size's minimum prize, with F1 help, and stores the
 * value only when Enter changes it.
 */
#include "wincheck/minimum_prize_screen.h"

#include <algorithm>
#include <string>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/check_settings.h"

namespace wincheck {

namespace {
constexpr int16_t kMinimumPrizeHelp = 150;
}  // namespace

bool EnterMinimumPrize(int pick_size, uint8_t colour) {
  const int k = std::clamp(pick_size, 1, 99);
  // The start is the stored prize, or 1 when unset; a start not below the library's current pick
  // size becomes k - 3, then is clamped to 1..k: k = 6 with 6 stored and current pick 6 gives 3.
  int start = MinimumPrize(k);
  if (start == 0) start = 1;
  if (start >= wheellib::Library().current.pick_size) start = k - 3;
  uint8_t value = static_cast<uint8_t>(std::clamp(start, 1, k));

  ui::OpenWindow(1, 3, 80, 25);
  ui::SetWindow(20, 20, 60, 22);
  ui::DrawFrame(ui::kDoubleFrame, colour);
  ui::SetTextAttr(colour);
  ui::ClearWindow();
  ui::SetStatusLine("F1-Help", 1);
  const std::string prompt = "Enter MINIMUM (1 - " + std::to_string(k) + "): ";
  // Editing repeats until Enter or Esc, with F1 showing help in between.
  while (true) {
    ui::PutText(8, 1, prompt, colour);
    ui::GotoXY(8 + static_cast<int>(prompt.size()), 1);
    ui::EditByte(value, 1, static_cast<uint8_t>(k));
    if (ui::LastKey() == ui::kEnterKey || ui::EscPressed()) break;
    if (ui::LastKey() == ui::kF1) ui::ShowHelp(kMinimumPrizeHelp);
  }
  ui::CloseWindow();
  // The return is true only when a new value was stored.
  if (ui::EscPressed() || value == MinimumPrize(k)) return false;
  SetMinimumPrize(k, value);
  return true;
}

}  // namespace wincheck
