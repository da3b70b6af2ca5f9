/*
 * Draws the title screen from block-letter banners, the library title and the release, then waits
 * for Enter; Esc there ends the program. `ScreenHeader` draws the two header rows used by the
 * other screens and leaves rows 3 to 24 as the window.
 */
#include "shell/title_screen.h"

#include <string>

#include "shell/banners.h"
#include "shell/program_exit.h"
#include "shell/run_state.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/screen.h"
#include "wheellib/library.h"

using wheellib::Library;

namespace shell {

namespace {

constexpr const char* kMakerName = "Varn Tesselby's";
constexpr const char* kBrandName = "Lumora";
constexpr const char* kProductName = "Spindra";

// Rows `top`..`top` + 4, every row starting where the fifth row is centred; `suffix` follows
// the fifth row.
void DrawBanner(int top, const Banner& banner, const std::string& suffix, uint8_t attr) {
  // Centres on the fifth row: a 40-wide row gives left 20.
  const int left = (80 - static_cast<int>(banner[kBannerRows - 1].size())) / 2;
  for (int row = 0; row < kBannerRows; ++row) ui::PutText(left, top + row, banner[row], attr);
  const int after = left + static_cast<int>(banner[kBannerRows - 1].size());
  ui::PutText(after, top + kBannerRows - 1, suffix, attr);
}

}  // namespace

void TitleScreen() {
  ui::SetWindow(1, 1, 80, 25);
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  DrawBanner(1, BlockLetters(kMakerName), "", box);
  DrawBanner(6, BlockLetters(kBrandName), " (R)", box);
  const std::string product =
      std::string(kProductName) + "    " + std::string(NumberWord(Library().pick_size));
  DrawBanner(12, BlockLetters(product), " (tm)", box);

  ui::PutText(3, 19, Library().title, box);
  const std::string release = "Release:  " + StartUpState().version;
  // Right-aligns the release so its last character is at column 76; for example, 14 characters
  // start at 63.
  ui::PutText(76 - static_cast<int>(release.size()) + 1, 19, release, box);

  ui::PressEnterStrip(ui::StripKind::kToBegin);
  ui::ClearWindow();
  // Esc instead of Enter ends the program with code 0.
  if (ui::EscPressed()) EndProgram(0);
}

void ScreenHeader() {
  ui::SetWindow(1, 1, 80, 25);
  const uint8_t screen = ui::Colour(ui::kScreenColour);
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetTextAttr(screen);
  ui::ClearWindow();
  ui::WriteCentredAbs(1, kMakerName, box);
  ui::WriteCentredAbs(2, Library().title, box);
  ui::PutTextAbs(1, 1, "Release", screen);
  ui::PutTextAbs(1, 2, StartUpState().version, screen);
  ui::SetTextAttr(box);
  // Protects the two header rows and the bottom row from later clears.
  ui::SetWindow(1, 3, 80, 24);
}

}  // namespace shell
