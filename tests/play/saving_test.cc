// What saving and the fills start from: whether the wheel being played is saved already (all
// 144 bytes of its record), and the pool size offered when none has been given.
#include <gtest/gtest.h>

#include "play/play_seam.h"
#include "play/play_state.h"
#include "play/save_wheel.h"
#include "wincheck/win_check_file.h"

namespace play {
namespace {

TEST(SavedCopy, OnlyARecordEqualInEveryByteCounts) {
  wincheck::ResetWinCheckFile();
  wincheck::ReserveWinCheckTable(uint64_t{1} << 30);
  tickets::WheelRecord saved;
  saved.set_identifier(0x12345678);
  saved.set_saved_date(1234);
  saved.set_reference("Kept");
  saved.set_number_count(3);
  for (int p = 1; p <= 100; ++p) saved.set_number(p, static_cast<uint8_t>(p));
  tickets::WheelRecord other = saved;
  other.set_number(100, 0);  // a byte beyond the number count
  ASSERT_TRUE(wincheck::AppendSavedWheel(other));
  ASSERT_TRUE(wincheck::AppendSavedWheel(saved));

  tickets::WheelRecord& current = wincheck::CurrentWheelRecord();
  current = saved;
  EXPECT_EQ(SavedCopyOfCurrentWheel(), 2);
  current.set_mark(1);
  EXPECT_EQ(SavedCopyOfCurrentWheel(), 0);
  current = other;
  EXPECT_EQ(SavedCopyOfCurrentWheel(), 1);
  wincheck::ResetWinCheckFile();
}

TEST(DefaultPoolSize, GameSizeOrNinetyNineButNeverBelowTheNumbersUsed) {
  SetPlaySeam({.game_size = [](int pick) { return pick == 5 ? 39 : pick == 6 ? 200 : 0; }});
  const struct {
    int pick, numbers, offered;
  } cases[] = {
      {5, 20, 39},  // the game size
      {5, 42, 42},  // a wheel of more numbers than the game
      {6, 10, 99},  // a game size beyond any number is taken as 99
      {8, 30, 99},  // no game size for the pick size
  };
  for (const auto& c : cases) EXPECT_EQ(DefaultPoolSize(c.pick, c.numbers), c.offered) << c.pick;
  ResetPlay();
  EXPECT_EQ(DefaultPoolSize(6, 10), 99);  // nothing connected
}

}  // namespace
}  // namespace play
