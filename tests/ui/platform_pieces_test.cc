// The platform pieces the ui stands on: the console owner, the script backend and the clock.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/clock.h"
#include "platform/console_screen.h"
#include "platform/script_console.h"

namespace {

TEST(ConsoleOwner, ReadingAKeyWithoutABackendFailsClearly) {
  platform::ResetConsole();
  EXPECT_THROW(platform::ReadKey(), std::logic_error);
  EXPECT_FALSE(platform::KeyWaiting());
  platform::ShowScreen();  // nothing to show it on: no effect
}

TEST(ScriptConsole, DeliversItsKeysThenThrows) {
  platform::ResetConsole();
  platform::ScriptConsole script({'a', 200});
  platform::Screen().at(0, 0) = {0xC9, 0x1E};
  EXPECT_TRUE(platform::KeyWaiting());
  EXPECT_EQ(platform::ReadKey(), 'a');
  platform::Screen().at(0, 1) = {0xCD, 0x1E};
  EXPECT_EQ(platform::ReadKey(), 200);
  EXPECT_FALSE(platform::KeyWaiting());
  EXPECT_THROW(platform::ReadKey(), platform::ScriptKeysExhausted);
  // Each key read keeps the screen as it was shown then, readable as Unicode.
  EXPECT_EQ(platform::RowText(script.FrameAtKey(0), 1, 1, 2), "╔ ");
  EXPECT_EQ(platform::RowText(script.FrameAtKey(1), 1, 1, 2), "╔═");
  EXPECT_EQ(platform::AttrAt(script.FrameAtKey(1), 2, 1), 0x1E);
  platform::SuspendConsole();
  platform::ResumeConsole();
  EXPECT_EQ(script.Suspends(), 1);
  EXPECT_EQ(script.Resumes(), 1);
}

TEST(ScriptConsole, RemovesItselfWhenDestroyed) {
  platform::ResetConsole();
  { platform::ScriptConsole script; }
  EXPECT_EQ(platform::CurrentConsoleBackend(), nullptr);
}

TEST(Clock, FixedSeedGivesTheSameDraws) {
  platform::SetFixedRandomSeed(42);
  std::vector<int> first, second;
  platform::SeedRandomFromClock();
  for (int i = 0; i < 20; ++i) first.push_back(platform::RandomBelow(49));
  platform::SeedRandomFromClock();
  for (int i = 0; i < 20; ++i) second.push_back(platform::RandomBelow(49));
  EXPECT_EQ(first, second);
  for (int draw : first) {
    EXPECT_GE(draw, 0);
    EXPECT_LT(draw, 49);
  }
  EXPECT_EQ(platform::RandomBelow(0), 0);
  platform::ResetClock();
}

}  // namespace
