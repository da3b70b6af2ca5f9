#include "shell/subsystem_seams.h"

#include "play/play_seam.h"
#include "play/sum_statistics_screen.h"
#include "shell/configuration.h"
#include "shell/startup.h"

namespace shell {

namespace {
int ConfiguredGameSize(int pick_size) { return GameSize(Config(), pick_size); }
void ConfigureGameSize(int pick_size, int largest_number) {
  SetGameSize(Config(), pick_size, largest_number);
}
}  // namespace

void ConnectSubsystems() {
  play::PlaySeam seam = play::Seam();
  seam.game_size = ConfiguredGameSize;
  seam.set_game_size = ConfigureGameSize;
  seam.optimise = play::ShowSumStatistics;
  play::SetPlaySeam(seam);
}

}  // namespace shell
