#include "shell/subsystem_seams.h"

#include "play/play_seam.h"
#include "shell/configuration.h"
#include "shell/startup.h"

namespace shell {

namespace {
int ConfiguredGameSize(int pick_size) { return GameSize(Config(), pick_size); }
}  // namespace

void ConnectSubsystems() {
  play::PlaySeam seam = play::Seam();
  seam.game_size = ConfiguredGameSize;
  play::SetPlaySeam(seam);
}

}  // namespace shell
