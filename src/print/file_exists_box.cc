/*
 * Asks, in a framed window, whether a report should replace or append to an existing file, or be
 * cancelled. It returns the player's choice as its enum value.
 */
#include "print/file_exists_box.h"

#include <string>

#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/windows.h"

namespace print {

namespace {
// A key's position gives its answer as position minus one: C at 0 gives -1 (kCancel), R at 1 gives
// 0 (kReplace) and A at 2 gives 1 (kAppend).
constexpr std::string_view kAnswerKeys = "CRA";  // in the order of the answers -1, 0, 1
constexpr size_t kMaxNameShown = 79;
}  // namespace

FileExistsAnswer FileExistsChoice(std::string_view file_name) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::OpenWindow(20, 10, 60, 18);
  ui::DrawFrame(ui::kDoubleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::GotoXY(4, 1);
  ui::WriteText("File: " + std::string(file_name.substr(0, kMaxNameShown)) + " already exists.");
  ui::PutText(8, 3, "(R)eplace the File", highlight);
  ui::PutText(8, 4, "(A)ppend to the File", highlight);
  ui::PutText(8, 5, "(C)ancel printing", highlight);
  ui::GotoXY(4, 7);
  ui::WriteText("Your Choice (r/a/c): ");
  ui::SetCursorShape(ui::VisibleCursor());
  // npos means no answer yet. Keys that are not in kAnswerKeys leave it at npos, so the loop keeps
  // reading.
  size_t answer = std::string_view::npos;
  while (answer == std::string_view::npos) {
    ui::GotoXY(25, 7);
    uint8_t key = ui::UpCase(ui::GetKey());
    if (ui::EscPressed()) key = 'C';
    answer = kAnswerKeys.find(static_cast<char>(key));
  }
  ui::CloseWindow();
  return static_cast<FileExistsAnswer>(static_cast<int>(answer) - 1);
}

}  // namespace print
