// A screen test of wheel play: a clean ui, win check table and play state, and a library in a
// fresh directory holding the wheels a test plays.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/console_screen.h"
#include "play/play_state.h"
#include "support/library_fixture.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/ui_fixture.h"
#include "wheellib/library.h"
#include "wincheck/win_check_file.h"

namespace play_testing {

using testing_support::Games;
using testing_support::Id;

// The first `count` k-combinations of 1..n in lexicographic order.
inline Games FirstCombinations(int k, int n, int count) {
  Games games;
  std::vector<int> game(static_cast<size_t>(k));
  std::function<void(size_t, int)> fill = [&](size_t place, int from) {
    if (static_cast<int>(games.size()) == count) return;
    if (place == game.size()) {
      games.push_back(game);
      return;
    }
    for (int v = from; v <= n; ++v) {
      game[place] = v;
      fill(place + 1, v + 1);
    }
  };
  fill(0, 1);
  return games;
}

// Games that put positions 1..n in turn, k at a time (the last game wrapping to 1).
inline Games Consecutive(int k, int n) {
  Games games;
  for (int first = 1; first <= n; first += k) {
    std::vector<int> game;
    for (int i = 0; i < k; ++i) game.push_back((first - 1 + i) % n + 1);
    std::sort(game.begin(), game.end());
    games.push_back(game);
  }
  return games;
}

class PlayScreenTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ResetAll();
    wincheck::ReserveWinCheckTable(uint64_t{1} << 30);
  }
  void TearDown() override {
    ResetAll();
    UiTest::TearDown();
  }
  static void ResetAll() {
    wincheck::ResetWinCheckFile();
    play::ResetPlay();
  }

  // Opens a library of `wheels` (stored by offsets, method 1) and makes `current` current.
  void UseWheels(const std::vector<std::pair<wheellib::WheelId, Games>>& wheels,
                 wheellib::WheelId current) {
    std::vector<testing_support::FixtureWheel> list;
    for (const auto& [id, games] : wheels)
      list.push_back(testing_support::StoredWheel(id, 1, games));
    directory_.Open(testing_support::LibraryOf(
        std::move(list), static_cast<uint8_t>(wheellib::PickSizeOf(current))));
    wheellib::SelectWheel(current);
    ASSERT_EQ(wheellib::Library().current.identifier, current);
  }
  void UseWheel(wheellib::WheelId id, const Games& games) { UseWheels({{id, games}}, id); }

  // The current wheel record holding `numbers` at positions 1...
  static void SetNumbers(const std::vector<uint8_t>& numbers) {
    tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
    record.set_identifier(wheellib::Library().current.identifier);
    record.set_number_count(static_cast<int>(numbers.size()));
    for (size_t i = 0; i < numbers.size(); ++i)
      record.set_number(static_cast<int>(i + 1), numbers[i]);
  }
  static std::vector<uint8_t> RecordNumbers() {
    const tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
    std::vector<uint8_t> numbers;
    for (int p = 1; p <= record.number_count(); ++p) numbers.push_back(record.number(p));
    return numbers;
  }

  // Keys that type each number as two digits.
  static std::vector<platform::KeyCode> Typed(const std::vector<int>& numbers) {
    std::vector<platform::KeyCode> keys;
    for (int n : numbers) {
      keys.push_back('0' + n / 10);
      keys.push_back('0' + n % 10);
    }
    return keys;
  }

  testing_support::LibraryDirectory directory_;
};

}  // namespace play_testing
