// The sum statistics screen: the chart and its box as the player sees them, the keys that
// work (capitals only), the game size prompt, and the optimisations it starts.
#include "play/sum_statistics_screen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "platform/console_screen.h"
#include "play/play_seam.h"
#include "play/wheel_screen.h"
#include "play_fixture.h"
#include "text/text_format.h"
#include "tickets/tickets.h"
#include "ui/windows.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::SelectWheel;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelBuffer;
using wheellib::WheelId;

namespace {

using play_testing::Games;
using play_testing::Id;
using play_testing::PlayScreenTest;
using Bytes = std::vector<uint8_t>;

// Games (1 2 3 4 5 6), (1 2 3 7 8 9), (4 5 6 8 9 10) played with these numbers give the
// tickets 05-12-19-23-31-40 (130), 05-12-19-41-44-47 (168), 23-31-40-44-47-49 (234).
const Bytes kTenNumbers = {5, 12, 19, 23, 31, 40, 41, 44, 47, 49};
const Games kThreeGames = {{1, 2, 3, 4, 5, 6}, {1, 2, 3, 7, 8, 9}, {4, 5, 6, 8, 9, 10}};

struct GameSizes {
  static inline int stored = 0;
  static inline std::vector<int> set;
  static int Get(int) { return stored; }
  static void Set(int, int size) {
    stored = size;
    set.push_back(size);
  }
};

play::RandomBelow Seeded(uint32_t seed) {
  auto engine = std::make_shared<std::mt19937>(seed);
  return [engine](int n) { return static_cast<int>((*engine)() % static_cast<uint32_t>(n)); };
}

class SumStatisticsTest : public PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    GameSizes::stored = 49;
    GameSizes::set.clear();
    play::SetPlaySeam({.game_size = GameSizes::Get, .set_game_size = GameSizes::Set});
  }

  void UseTenNumbers() {
    UseWheel(Id(6, 0, 10, 3, 3, 6), kThreeGames);
    SetNumbers(kTenNumbers);
    UnpackCurrentWheel();
    ASSERT_TRUE(Library().current.unpacked);
  }
  // The tickets of the current wheel and record, as the wheel screen holds them.
  static Bytes Tickets() {
    const CurrentWheel& wheel = Library().current;
    Bytes tickets(static_cast<size_t>(wheel.games * wheel.pick_size));
    tickets::ExpandTickets(tickets, wincheck::CurrentWheelRecord().number_list());
    return tickets;
  }
  static Bytes Games() {
    const CurrentWheel& wheel = Library().current;
    return Bytes(WheelBuffer().begin(), WheelBuffer().begin() + wheel.games * wheel.pick_size);
  }
  bool Show(const std::vector<platform::KeyCode>& keys) {
    script.AddKeys(keys);
    tickets_ = Tickets();
    const bool changed = play::ShowSumStatistics(tickets_);
    EXPECT_EQ(script.KeysLeft(), 0u);
    return changed;
  }
  std::string BoxLine(size_t key, int line) { return RowAtKey(key, 4 + line, 59, 18); }
  // The draw history's game the seam reports from now on: what the test puts in the record.
  static play::HistoryGame& HistoryGameInUse() {
    static play::HistoryGame game;
    play::PlaySeam seam = play::Seam();
    seam.history_game = []() -> std::optional<play::HistoryGame> { return game; };
    play::SetPlaySeam(seam);
    return game;
  }
  // The ten numbers and the wheel's `games` back as they were before an optimisation.
  static void PutBack(const Bytes& games) {
    SetNumbers(kTenNumbers);
    std::copy(games.begin(), games.end(), WheelBuffer().begin());
  }

  Bytes tickets_;
};

TEST_F(SumStatisticsTest, ChartAndBoxOfThePlayedWheel) {
  UseTenNumbers();
  EXPECT_FALSE(Show({ui::kEscKey}));
  const std::string title = " SYSTEM " + Library().current.text + " SUM Frequency Chart ";
  EXPECT_NE(RowAtKey(0, 3).find(title), std::string::npos);

  // Sums 130 to 234 in 53 columns of two; one ticket per sum: 3 rows labelled 6, 4 and 2.
  EXPECT_EQ(RowAtKey(0, 19, 1, 4), "  6:");
  EXPECT_EQ(RowAtKey(0, 21, 1, 4), "  2:");
  const std::string bars = RowAtKey(0, 21, 7, 53);
  EXPECT_EQ(bars, "▓" + std::string(18, ' ') + "▓" + std::string(32, ' ') + "▓");
  EXPECT_EQ(RowAtKey(0, 20, 7, 53), std::string(53, ' '));
  EXPECT_EQ(RowAtKey(0, 22, 1, 17), "FREQ↑ +----+----+");
  EXPECT_EQ(RowAtKey(0, 23, 1, 18), "SUMS→130  140  150");
  EXPECT_EQ(platform::CharAt(script.FrameAtKey(0), 59, 21), 0xB2);
  EXPECT_EQ(AttrAtKey(0, 7, 21), ui::Colour(ui::kHighlightColour));

  EXPECT_EQ(BoxLine(0, 1), " Lowest: 130 (-20)");
  EXPECT_EQ(BoxLine(0, 2), " CENTER: 150      ");
  EXPECT_EQ(BoxLine(0, 3), "Average: 177.3    ");
  EXPECT_EQ(BoxLine(0, 4), " Median: 130      ");
  EXPECT_EQ(BoxLine(0, 5), "Highest: 234 (+84)");
  EXPECT_EQ(BoxLine(0, 6), " Spread: 105      ");
  EXPECT_EQ(AttrAtKey(0, 59, 5), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(RowAtKey(0, 25, 1, 50), "F1-Help  F3-GameSize=49  F4-BestAvg  F5-BestSpread");
  // The screen closes its window again.
  EXPECT_EQ(ui::OpenWindowCount(), 0);
}

TEST_F(SumStatisticsTest, OnlyCapitalLettersAct) {
  UseTenNumbers();
  const Bytes games = Games();
  EXPECT_FALSE(Show({'g', 'a', 's', 'h', 'G', ui::kEscKey, ui::kEnterKey}));
  for (size_t key = 1; key <= 4; ++key) {
    EXPECT_EQ(script.FrameAtKey(key), script.FrameAtKey(0)) << key;
  }
  EXPECT_NE(RowAtKey(5, 19).find("Enter New Game Size:"), std::string::npos);
  EXPECT_EQ(RecordNumbers(), kTenNumbers);
  EXPECT_EQ(Games(), games);
  EXPECT_EQ(Beeps(), 0);
}

TEST_F(SumStatisticsTest, GameSizeSetsTheCentre) {
  UseTenNumbers();
  GameSizes::stored = 0;
  EXPECT_FALSE(Show({ui::kF3, '3', '9', ui::kF1, ui::kEnterKey, ui::kEnterKey,  // 39
                     'G', '5', '5', ui::kEscKey,                                // kept
                     ui::kEnterKey}));
  // A game size of 0 is replaced by the default of pick size 6 when the screen opens.
  EXPECT_EQ(RowAtKey(0, 25, 1, 24), "F1-Help  F3-GameSize=49 ");
  EXPECT_EQ(RowAtKey(1, 19, 26, 29), "   Enter New Game Size: 49   ");
  EXPECT_TRUE(ShownAtKey(4, "Help Information is Not Available."));
  EXPECT_EQ(BoxLine(6, 2), " CENTER: 120      ");
  EXPECT_EQ(BoxLine(6, 1), " Lowest: 130 (10) ");
  EXPECT_EQ(RowAtKey(6, 25, 1, 24), "F1-Help  F3-GameSize=39 ");
  EXPECT_EQ(BoxLine(10, 2), " CENTER: 120      ");
  EXPECT_EQ(GameSizes::stored, 39);
  EXPECT_EQ((std::set<int>(GameSizes::set.begin(), GameSizes::set.end())), (std::set<int>{49, 39}));
}

TEST_F(SumStatisticsTest, OptimisingKeepsTheNumbersAndNeverWidensTheSpread) {
  UseTenNumbers();
  platform::SetFixedRandomSeed(5);
  static std::string banner;
  play::PlaySeam seam = play::Seam();
  // Asked for while the search runs, with the banner on show.
  seam.history_game = []() -> std::optional<play::HistoryGame> {
    const std::string row = platform::RowText(platform::Screen(), 22);
    if (row.find("Working") != std::string::npos) banner = row;
    return std::nullopt;
  };
  play::SetPlaySeam(seam);

  const bool changed = Show({ui::kF5, ui::kEscKey});
  EXPECT_NE(banner.find("»»»  Working  «««"), std::string::npos);
  const Bytes numbers = RecordNumbers();
  EXPECT_EQ(changed, numbers != kTenNumbers);
  EXPECT_EQ(std::multiset<uint8_t>(numbers.begin(), numbers.end()),
            std::multiset<uint8_t>(kTenNumbers.begin(), kTenNumbers.end()));
  const int before = std::stoi(BoxLine(0, 6).substr(8, 4));
  const int after = std::stoi(BoxLine(1, 6).substr(8, 4));
  EXPECT_LE(after, before);
  // The tickets are those of the new numbers, and the games are sorted.
  EXPECT_EQ(tickets_, Tickets());
  const Bytes games = Games();
  for (size_t at = 6; at < games.size(); at += 6) {
    EXPECT_LE(Bytes(&games[at - 6], &games[at]), Bytes(&games[at], &games[at] + 6));
  }
}

TEST_F(SumStatisticsTest, BothModesKeepThePowerNumber) {
  // Pick 6 with one power number over 10: the stored games are 5 of 9.
  UseWheel(Id(6, 1, 10, 4, 3, 6),
           {{1, 2, 3, 4, 5}, {5, 6, 7, 8, 9}, {1, 3, 5, 7, 9}, {2, 4, 6, 8, 9}});
  SetNumbers({77, 3, 90, 14, 61, 8, 45, 29, 52, 36});
  UnpackCurrentWheel();
  platform::SetFixedRandomSeed(11);
  Show({ui::kF4, 'S', ui::kF4, ui::kEscKey});
  EXPECT_EQ(wincheck::CurrentWheelRecord().number(1), 77);
  const Bytes games = Games();
  for (size_t at = 0; at < games.size(); at += 6) EXPECT_EQ(games[at], 1) << at;
}

TEST_F(SumStatisticsTest, TheDrawHistoryGameSetsThePool) {
  UseTenNumbers();
  const Bytes games = Games();
  // What the optimiser makes of the wheel for a pool, with a given seed.
  const auto optimised = [&games](int pool) {
    Bytes wheel = games;
    Bytes numbers(kTenNumbers.size() + 1);
    numbers[0] = 10;
    std::copy(kTenNumbers.begin(), kTenNumbers.end(), numbers.begin() + 1);
    play::OptimiseWheel({wheel, 6, 0, 10, numbers}, pool, play::OptimiseMode::kBestAverage,
                        Seeded(8));
    return Bytes(numbers.begin() + 1, numbers.end());
  };
  ASSERT_NE(optimised(10), optimised(49));

  play::HistoryGame& game = HistoryGameInUse();
  const struct {
    play::HistoryGame game;
    int pool;
  } cases[] = {{{10, 6}, 10}, {{10, 5}, 10}, {{10, 7}, 49}};
  for (const auto& c : cases) {
    game = c.game;
    PutBack(games);
    Bytes tickets = Tickets();
    play::OptimiseNumbers(tickets, play::OptimiseMode::kBestAverage, 49, Seeded(8));
    EXPECT_EQ(RecordNumbers(), optimised(c.pool)) << c.game.pick_size;
  }
}

TEST_F(SumStatisticsTest, TheBoxShowsTheCentreTheOptimiserAimsAt) {
  UseTenNumbers();
  const Bytes games = Games();
  // How far the ticket sums lie from a centre, all told.
  const auto distance = [](const Bytes& tickets, int centre) {
    int total = 0;
    for (size_t at = 0; at < tickets.size(); at += 6) {
      int sum = 0;
      for (size_t j = at; j < at + 6; ++j) sum += tickets[j];
      total += std::abs(sum - centre);
    }
    return total;
  };
  play::HistoryGame& game = HistoryGameInUse();
  // A Powerball history (pick 6 of up to 69) sets the centre of a pick-6 wheel; one of pick 7
  // leaves it to the game size of 49.
  const struct {
    play::HistoryGame game;
    int centre;
  } cases[] = {{{69, 6}, 210}, {{69, 7}, 150}};
  for (const auto& c : cases) {
    game = c.game;
    PutBack(games);
    const int before = distance(Tickets(), c.centre);
    platform::SetFixedRandomSeed(3);
    const size_t first = script.KeysRead();
    Show({'A', ui::kEscKey});
    const std::string shown = " CENTER: " + std::to_string(c.centre) + "      ";
    EXPECT_EQ(BoxLine(first, 2), shown);
    EXPECT_EQ(BoxLine(first + 1, 2), shown);
    EXPECT_LE(distance(tickets_, c.centre), before) << c.centre;
  }
}

TEST_F(SumStatisticsTest, OneOrdinaryPositionLeavesAllAsItWas) {
  // Pick 3 with two power numbers over 3 numbers: one game, one ordinary position.
  const WheelId id = Id(3, 2, 3, 1, 3, 3);
  directory_.Open(testing_support::LibraryOf({testing_support::StoredWheel(id, 0)}, 3));
  SelectWheel(id);
  SetNumbers({7, 8, 9});
  UnpackCurrentWheel();
  ASSERT_TRUE(Library().current.unpacked);
  const Bytes games = Games();
  EXPECT_FALSE(Show({ui::kF4, ui::kF5, ui::kEscKey}));
  EXPECT_EQ(script.FrameAtKey(1), script.FrameAtKey(0));
  EXPECT_EQ(script.FrameAtKey(2), script.FrameAtKey(0));
  EXPECT_EQ(Games(), games);
  EXPECT_EQ(RecordNumbers(), (Bytes{7, 8, 9}));
}

TEST_F(SumStatisticsTest, OptimisedNumbersShowOnTheWheelScreenAsNotSaved) {
  UseTenNumbers();
  wincheck::CurrentWheelRecord().set_saved_date(1234);
  play::PlaySeam seam = play::Seam();
  seam.optimise = play::ShowSumStatistics;
  play::SetPlaySeam(seam);
  platform::SetFixedRandomSeed(5);
  script.AddKeys({ui::kF4, ui::kF4, ui::kEscKey, ui::kEscKey});
  play::ShowWheel();
  ASSERT_NE(RecordNumbers(), kTenNumbers);
  std::string shown;
  for (uint8_t n : RecordNumbers()) shown += text::TwoDigits(n) + " ";
  EXPECT_EQ(RowAtKey(3, 5, 3, 30), shown);
  EXPECT_EQ(RowAtKey(3, 6, 3, 17), "*** NOT SAVED ***");
  const Bytes tickets = Tickets();
  EXPECT_EQ(RowAtKey(3, 7, 3, 23),
            tickets::TicketText(Bytes(tickets.begin(), tickets.begin() + 6)));
}

}  // namespace
