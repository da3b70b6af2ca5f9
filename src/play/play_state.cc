/*
 * Keeps wheel play's run-wide state (pool size, from-zero flag and seam) in one function-local
 * record reached through Record(); ResetPlay overwrites it whole, which also empties the seam.
 */
#include "play/play_state.h"

#include <algorithm>

#include "play/play_seam.h"

namespace play {

namespace {

constexpr int kLargestNumber = 99;

struct PlayRecord {
  uint8_t pool_size = 0;
  bool numbers_from_zero = false;
  PlaySeam seam;
};

PlayRecord& Record() {
  static PlayRecord record;
  return record;
}

}  // namespace

void SetPlaySeam(const PlaySeam& seam) { Record().seam = seam; }
const PlaySeam& Seam() { return Record().seam; }

uint8_t PoolSize() { return Record().pool_size; }
void SetPoolSize(uint8_t size) { Record().pool_size = size; }

bool GameNumbersFromZero() { return Record().numbers_from_zero; }
void SetGameNumbersFromZero(bool from_zero) { Record().numbers_from_zero = from_zero; }

int DefaultPoolSize(int pick_size, int numbers_used) {
  const int game_size = Seam().game_size != nullptr ? Seam().game_size(pick_size) : 0;
  // With a game size of 49 and 52 numbers used the offer is 52; a size of 0, or no game_size hook,
  // offers 99.
  const int offered = game_size > 0 ? std::min(game_size, kLargestNumber) : kLargestNumber;
  return std::max(offered, numbers_used);
}

void ResetPlay() { Record() = PlayRecord{}; }

}  // namespace play
