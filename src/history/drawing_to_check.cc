/*
 * Loads history file `name` with its drawings into the shared loaded history. It then builds a
 * win-check drawing from the last drawing, the current game's drawn and bonus counts, its name and
 * the header description. A failed read or an empty file is reported in a message box and yields
 * nullopt.
 */
#include "history/drawing_to_check.h"

#include <algorithm>

#include "history/loaded_history.h"
#include "ui/dialogs.h"

namespace history {

namespace {
constexpr int kMessageRow = 20;
}  // namespace

std::optional<wincheck::DrawingToCheck> LastDrawingToCheck(const std::string& name) {
  if (!LoadHistory(name, true)) {
    ui::MessageBox(kMessageRow, UnableToReadMessage(name));
    return std::nullopt;
  }
  const int count = LoadedDrawingCount();
  if (count == 0) {
    ui::MessageBox(kMessageRow, "No Drawings in " + name + ".SLH.");
    return std::nullopt;
  }
  wincheck::DrawingToCheck drawing;
  const DrawingArea area = GetDrawing(count);
  // Copies only as many bytes as both areas hold, so a longer drawing area is cut and a shorter
  // one leaves the rest of drawing.bytes as constructed.
  std::copy_n(area.begin(), std::min(area.size(), drawing.bytes.size()), drawing.bytes.begin());
  const CurrentGameRecord& game = CurrentGame();
  drawing.shape = {game.drawn_count, game.bonus_count};
  drawing.game_name = game.name;
  drawing.description = LoadedHistory().header.description();
  return drawing;
}

}  // namespace history
