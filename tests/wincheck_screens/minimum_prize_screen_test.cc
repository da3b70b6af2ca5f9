// The minimum prize entry: where its value starts, what Enter stores and what Esc keeps.
#include "wincheck/minimum_prize_screen.h"

#include <gtest/gtest.h>

#include <array>

#include "play/play_fixture.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/windows.h"
#include "wincheck/check_settings.h"

namespace {

std::array<int, 11> prizes{};

class MinimumPrizeTest : public play_testing::PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    UseWheel(testing_support::Id(6, 0, 10, 3, 3, 3), play_testing::FirstCombinations(6, 10, 3));
    prizes.fill(0);
    wincheck::SetCheckSettingsLink({
        .minimum_prize = [](int k) { return prizes.at(static_cast<size_t>(k)); },
        .set_minimum_prize = [](int k, int hits) { prizes.at(static_cast<size_t>(k)) = hits; },
    });
  }
  void TearDown() override {
    wincheck::SetCheckSettingsLink({});
    PlayScreenTest::TearDown();
  }
  bool Enter(const std::vector<platform::KeyCode>& keys) {
    first_key_ = script.KeysRead();
    script.AddKeys(keys);
    const bool changed = wincheck::EnterMinimumPrize(6, ui::Colour(ui::kBoxColour));
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
    return changed;
  }
  // The prompt line as the entry showed it first.
  std::string Prompt() { return RowAtKey(first_key_, 21); }
  size_t first_key_ = 0;
};

TEST_F(MinimumPrizeTest, EnterStoresANewValueAndEscKeepsTheOld) {
  prizes[6] = 3;
  EXPECT_TRUE(Enter({'4', ui::kEnterKey}));
  EXPECT_EQ(prizes[6], 4);
  EXPECT_NE(Prompt().find("Enter MINIMUM (1 - 6): 3"), std::string::npos) << Prompt();

  EXPECT_FALSE(Enter({'5', ui::kEscKey}));
  EXPECT_EQ(prizes[6], 4);
  // The same value again is no change.
  EXPECT_FALSE(Enter({ui::kEnterKey}));
}

TEST_F(MinimumPrizeTest, AnUnsetValueStartsAtOneAndAValueOutOfRangeIsRefused) {
  EXPECT_TRUE(Enter({ui::kEnterKey}));
  EXPECT_EQ(prizes[6], 1);
  EXPECT_NE(Prompt().find("): 1"), std::string::npos) << Prompt();
  EXPECT_TRUE(Enter({'9', ui::kEnterKey, ui::kEnterKey}));
  EXPECT_GE(Beeps(), 1);
  EXPECT_EQ(prizes[6], 6);
  // A value that reaches the pick size of the wheel in play starts at pick size - 3.
  EXPECT_TRUE(Enter({'2', ui::kEnterKey}));
  EXPECT_NE(Prompt().find("): 3"), std::string::npos) << Prompt();
}

}  // namespace
