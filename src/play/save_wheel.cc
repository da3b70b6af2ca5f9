/*
 * Saves the current wheel record to the win check table after checking the file, its capacity and
 * any identical saved copy, with a reference prompt in a framed window. On a library whose win
 * check file does not exist yet, the save also makes the file, and puts the record back when that
 * fails with a refusal.
 */
#include "play/save_wheel.h"

#include <string>

#include "text/dates.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wincheck/win_check_file.h"

namespace play {

namespace {
constexpr int kMessageRow = 20;
constexpr int16_t kReferenceHelp = 310;
constexpr uint16_t kReferenceField =
    static_cast<uint16_t>((tickets::kMaxReferenceLength + 1) | ui::kCapitaliseField);
}  // namespace

int SavedCopyOfCurrentWheel() {
  const tickets::WheelRecord& current = wincheck::CurrentWheelRecord();
  // Saved records are numbered from 1, so the returned 0 cannot mean a match.
  for (int r = 1; r <= wincheck::SavedWheelCount(); ++r) {
    if (wincheck::SavedWheel(r) == current) return r;
  }
  return 0;
}

bool EnterReference() {
  tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  ui::OpenWindow(1, 3, 80, 25);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::SetWindow(10, 20, 70, 22);
  ui::DrawFrame(ui::kSingleFrame, highlight);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  ui::PutText(4, 1, "Enter Reference:", highlight);
  // A record with a saved date starts from an empty field; an unsaved one offers its reference for
  // editing.
  std::string text = record.saved_date() == 0 ? record.reference() : std::string();
  ui::SetStatusLine("F1-Help", 1);
  // F1 shows the help and returns to the field; any key but Enter or Esc reopens the edit.
  while (true) {
    ui::GotoXY(22, 1);
    ui::EditField(text, kReferenceField);
    if (ui::LastKey() == ui::kF1) {
      ui::ShowHelp(kReferenceHelp);
    } else if (ui::LastKey() == ui::kEnterKey || ui::EscPressed()) {
      break;
    }
  }
  // Esc leaves the record's reference as it was.
  const bool confirmed = !ui::EscPressed();
  ui::CloseWindow();
  if (confirmed) record.set_reference(text);
  return confirmed;
}

bool SaveCurrentWheel() {
  wincheck::NoticeWinCheckFileMadeMeanwhile();
  if (const std::string refusal = wincheck::WinCheckSaveRefusal(); !refusal.empty()) {
    ui::MessageBox(kMessageRow, refusal);
    return false;
  }
  if (wincheck::SavedWheelCount() >= wincheck::WinCheckCapacity()) {
    // Fewer slots than the file has were kept because the disk had no room for more.
    ui::MessageBox(kMessageRow, wincheck::WinCheckCapacity() < wincheck::kWinCheckSlots
                                    ? "The Disk is Full.|This Wheel Cannot be Saved."
                                    : "Win Check File is Full.");
    return false;
  }
  if (SavedCopyOfCurrentWheel() != 0 &&
      !ui::AskYesNo(kMessageRow, "This Wheel is already Saved.|Save it Again")) {
    return false;
  }
  // Kept so that a failed first making of the file can put back the reference, mark and date.
  const tickets::WheelRecord before = wincheck::CurrentWheelRecord();
  if (!EnterReference()) return false;
  tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  record.set_mark(0);
  record.set_saved_date(text::Today());
  if (!wincheck::AppendSavedWheel(record)) return false;
  // The first wheel of a library without a win check file makes the file at once, so that
  // another program cannot make it first and leave this wheel nowhere to go.
  if (wincheck::WinCheckFileAccess() == wincheck::WinCheckAccess::kNoFile &&
      !wincheck::SaveWinCheckFile() && !wincheck::WinCheckSaveRefusal().empty()) {
    record = before;
    ui::MessageBox(kMessageRow, wincheck::WinCheckSaveRefusal());
    return false;
  }
  return true;
}

}  // namespace play
