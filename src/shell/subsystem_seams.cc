/*
 * Wires the shell's configuration and other subsystems into `play`, `history` and `wincheck`
 * through function links. `ConnectSubsystems` reads the current play seam, replaces some members,
 * and sets it back, so members not assigned here keep their values. The small wrappers bind
 * `Config()` so that the lower layers only see functions keyed by pick size.
 */
#include "shell/subsystem_seams.h"

#include "history/drawing_to_check.h"
#include "history/history_chooser.h"
#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history/test_drive.h"
#include "play/play_seam.h"
#include "play/play_state.h"
#include "play/save_wheel.h"
#include "play/sum_statistics_screen.h"
#include "play/wheel_screen.h"
#include "print/wheel_report.h"
#include "shell/configuration.h"
#include "shell/run_state.h"
#include "wheellib/library.h"
#include "wincheck/check_marked_wheels.h"
#include "wincheck/check_settings.h"
#include "wincheck/saved_wheels_printout.h"
#include "wincheck/win_check_file.h"

namespace shell {

namespace {

int ConfiguredGameSize(int pick_size) { return GameSize(Config(), pick_size); }

// The wheel screen prints the current wheel record, whose reference the save asks for.
bool AskReference(tickets::WheelRecord&) { return play::EnterReference(); }

// Prints the played tickets with the current win-check record and wheel, asking the reference
// through `AskReference`.
void PrintPlayedWheel(std::span<const uint8_t> tickets) {
  print::PrintWheelReport(tickets, wincheck::CurrentWheelRecord(), wheellib::Library().current,
                          AskReference);
}

int ConfiguredMinimumPrize(int pick_size) { return MinimumPrize(Config(), pick_size); }
void StoreMinimumPrize(int pick_size, int hits) { SetMinimumPrize(Config(), pick_size, hits); }
std::string ConfiguredHistoryFile(int pick_size) { return HistoryFileName(Config(), pick_size); }
void StoreHistoryFile(int pick_size, std::string_view name) {
  SetHistoryFileName(Config(), pick_size, name);
}

// Each game read sets the pool size to its highest number, narrowed to 8 bits.
void TakePoolSize(const history::CurrentGameRecord& game) {
  play::SetPoolSize(static_cast<uint8_t>(game.highest_number));
}

void ConfigureGameSize(int pick_size, int largest_number) {
  SetGameSize(Config(), pick_size, largest_number);
}

// The optimiser's pool: the game the draw history program has current, when it is installed.
std::optional<play::HistoryGame> CurrentHistoryGame() {
  const history::CurrentGameRecord& game = history::CurrentGame();
  // No game when the draw history program is absent or its pick size is 0.
  if (!history::HistavoInstalled() || game.pick_size == 0) return std::nullopt;
  return play::HistoryGame{.highest_number = game.highest_number, .pick_size = game.pick_size};
}

}  // namespace

void ConnectSubsystems() {
  // A copy, so the changes take effect only through `SetPlaySeam`.
  play::PlaySeam seam = play::Seam();
  seam.game_size = ConfiguredGameSize;
  seam.print_wheel_report = PrintPlayedWheel;
  seam.set_game_size = ConfigureGameSize;
  seam.optimise = play::ShowSumStatistics;
  seam.history_game = CurrentHistoryGame;
  seam.test_drive = history::TestDrive;
  play::SetPlaySeam(seam);
  history::SetGameReadObserver(TakePoolSize);
  wincheck::SetCheckSettingsLink({
      .minimum_prize = ConfiguredMinimumPrize,
      .set_minimum_prize = StoreMinimumPrize,
      .history_file_name = ConfiguredHistoryFile,
      .set_history_file_name = StoreHistoryFile,
  });
  wincheck::SetCheckHistoryLink({
      .count_files = history::CountHistoryFiles,
      .first_file = history::FirstHistoryFile,
      .choose_file = history::ChooseHistoryFile,
      .last_drawing = history::LastDrawingToCheck,
  });
  wincheck::ConnectSavedWheelsKeys(play::ShowWheel);
}

void TakeHistoryGameAtStart() {
  // Fills count from 0 only when the program is installed and its current game says so.
  play::SetGameNumbersFromZero(history::HistavoInstalled() &&
                               history::CurrentGame().numbers_start_at_zero);
}

}  // namespace shell
