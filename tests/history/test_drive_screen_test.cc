// The test drive as the player meets it: the history it offers, the list of drawings with
// their results, the totals, the minimum prize, the group test, the printout, and the
// messages when there is nothing to test against.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history/test_drive.h"
#include "history_files/history_format.h"
#include "history_fixture.h"
#include "platform/clock.h"
#include "play/play_fixture.h"
#include "print/print_output.h"
#include "print/reset.h"
#include "text/dates.h"
#include "text/text_format.h"
#include "tickets/guarantee_info.h"
#include "ui/drawing.h"
#include "ui/windows.h"
#include "wincheck/check_settings.h"

namespace {

using history_testing::Bytes;
using history_testing::Drawing;
using history_testing::GameHeader;
using platform::KeyCode;

std::array<int, 11> prizes{};
std::array<std::string, 11> remembered{};

// Twenty pick-6 tickets. Against 01 02 03 04 05 06 with bonus 07 they win 1-5#, 3-4#, 1-3+B
// and 12-3#; against 01 02 03 04 05 40 with bonus 41, 1-6#, 1-4+B, 2-4#, 13-3# and 1-1#; no
// ticket holds any of 34-39 or 49.
Bytes Tickets() {
  std::vector<Bytes> tickets = {
      {1, 2, 3, 4, 5, 40},  {1, 2, 3, 4, 41, 42}, {1, 2, 3, 5, 43, 44},
      {1, 2, 4, 5, 45, 46}, {1, 2, 3, 7, 47, 48},
  };
  for (uint8_t a = 20; a < 32; ++a) tickets.push_back({1, 2, 3, a, uint8_t(a + 1), uint8_t(a + 2)});
  tickets.push_back({8, 9, 10, 11, 12, 13});
  tickets.push_back({10, 11, 12, 13, 14, 15});
  tickets.push_back({16, 17, 18, 19, 20, 40});
  Bytes all;
  for (const Bytes& ticket : tickets) all.insert(all.end(), ticket.begin(), ticket.end());
  return all;
}

const std::vector<uint8_t> kNothing = {34, 35, 36, 37, 38, 39, 49};
const std::vector<uint8_t> kSixHits = {1, 2, 3, 4, 5, 40, 41};
const std::vector<uint8_t> kExample = {1, 2, 3, 4, 5, 6, 7};

// Drawing i (from 0) on day i % 28 + 1 of month i / 28 + 1 of 2003.
text::PackedDate DateOf(int i) { return text::PackDate(2003, i / 28 + 1, i % 28 + 1); }

class TestDriveScreen : public play_testing::PlayScreenTest {
 protected:
  void SetUp() override {
    PlayScreenTest::SetUp();
    history::ResetHistory();
    print::ResetPrintState();
    platform::SetFixedDate(platform::CalendarDate{2003, 5, 1});
    platform::SetFixedTime(platform::ClockTime{15, 7, 0, 0});
    text::TakeToday();
    prizes.fill(0);
    prizes[6] = 3;
    remembered.fill("");
    wincheck::SetCheckSettingsLink({
        .minimum_prize = [](int k) { return prizes.at(static_cast<size_t>(k)); },
        .set_minimum_prize = [](int k, int hits) { prizes.at(static_cast<size_t>(k)) = hits; },
        .history_file_name = [](int k) { return remembered.at(static_cast<size_t>(k)); },
        .set_history_file_name =
            [](int k, std::string_view name) { remembered.at(static_cast<size_t>(k)) = name; },
    });
    UseWheel(play_testing::Id(6, 0, 10, 20, 3, 6), play_testing::FirstCombinations(6, 10, 20));
    SetNumbers({1, 2, 3, 4, 5, 6, 7, 40, 41, 42});
    tickets_ = Tickets();
  }
  void TearDown() override {
    wincheck::SetCheckSettingsLink({});
    history::ResetHistory();
    print::ResetPrintState();
    PlayScreenTest::TearDown();
  }

  // Histavo's files in the library's directory, and a history file `name` of 6 + 1 of
  // `highest` with `drawings` (7 numbers each).
  void InstallHistavo() {
    directory_.dir().Write("VARN.EXE", {});
    directory_.dir().Write("VARN.DEF", Bytes(1285, 0));
  }
  void History(const std::string& name, int highest,
               const std::vector<std::vector<uint8_t>>& drawings) {
    history::HistoryHeader header =
        GameHeader(6, 1, highest, static_cast<int>(drawings.size()), 0, "Test Lotto 6/49");
    Bytes bytes;
    for (size_t i = 0; i < drawings.size(); ++i) {
      const Bytes drawing = Drawing(DateOf(static_cast<int>(i)), {});
      bytes.insert(bytes.end(), drawing.begin(), drawing.end());
      bytes.insert(bytes.end(), drawings[i].begin(), drawings[i].end());
    }
    directory_.dir().Write(name + ".SLH", history::EncodeHistory(header, bytes).value());
  }
  // 80 drawings: nothing won but in the last two.
  void EightyDrawings(const std::string& name = "LOTTO") {
    std::vector<std::vector<uint8_t>> drawings(78, kNothing);
    drawings.push_back(kSixHits);
    drawings.push_back(kExample);
    History(name, 49, drawings);
  }

  void Drive(const std::vector<KeyCode>& keys, int highest = 42) {
    script.AddKeys(keys);
    history::InitHistory(directory_.dir().path().string() + "/");
    history::TestDrive(tickets_, highest);
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
  }
  // The list line of drawing area line `line` (screen row 7 + line), without the frame.
  std::string AreaRow(size_t key, int line) { return RowAtKey(key, 7 + line, 2, 78); }
  static std::string Trimmed(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
  }

  Bytes tickets_;
};

TEST_F(TestDriveScreen, ListOpensOnTheLastDrawingsWithResultsAndTotals) {
  InstallHistavo();
  EightyDrawings();
  ui::FillCellsAbs(1, 10, 80, 'x', 0x1E);  // the wheel screen under the test drive
  Drive({ui::kEscKey});

  EXPECT_NE(RowAtKey(0, 3).find(" PERFORMANCE TEST with LOTTO HISTORY "), std::string::npos);
  EXPECT_EQ(Trimmed(AreaRow(0, 0)), "DRAW#   DATE   RESULTS");
  // 14 list lines on screen rows 8-21: drawings 67 to 80, the bar on 80.
  EXPECT_EQ(Trimmed(AreaRow(0, 1)), "   67  3/11/03 ---");
  EXPECT_EQ(Trimmed(AreaRow(0, 13)), "   79  3/23/03 1-6# 1-4+B 2-4# 13-3#");
  EXPECT_EQ(Trimmed(AreaRow(0, 14)), "   80  3/24/03 1-5# 3-4# 1-3+B 12-3#");
  EXPECT_EQ(AttrAtKey(0, 2, 21), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(0, 79, 21), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(0, 2, 20), ui::Colour(ui::kBoxColour));
  // The detail line: the bar's drawing with its drawn and bonus numbers.
  EXPECT_EQ(Trimmed(AreaRow(0, 15)), "   80  3/24/03 01-02-03-04-05-06  07");
  EXPECT_EQ(AttrAtKey(0, 2, 22), ui::Colour(ui::kScreenColour));
  // The totals over all drawings, on the frame's bottom line, and the keys.
  EXPECT_NE(RowAtKey(0, 23).find(" TOTALS:  1-6# 1-5# 1-4+B 5-4# 1-3+B 25-3# "), std::string::npos)
      << RowAtKey(0, 23);
  EXPECT_EQ(RowAtKey(0, 23, 2, 3), "═══");
  EXPECT_EQ(Trimmed(RowAtKey(0, 25)), "F1-Help  F2-Print  F3-ChangeMinPrize(3)  F4-GroupTest");
  // Esc gives the wheel screen back as it was; the file is remembered and stays loaded.
  EXPECT_EQ(Row(10), std::string(80, 'x'));
  EXPECT_EQ(remembered[6], "LOTTO");
  EXPECT_EQ(history::LoadedDrawingCount(), 80);
}

TEST_F(TestDriveScreen, BarMovesThroughTheDrawingsAndTheDetailLineFollows) {
  InstallHistavo();
  EightyDrawings();
  Drive({ui::kUpKey, ui::kHomeKey, ui::kHomeKey, ui::kEndKey, ui::kEndKey, ui::kEscKey});
  EXPECT_EQ(AttrAtKey(1, 2, 20), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(1, 2, 21), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(Trimmed(AreaRow(1, 15)), "   79  3/23/03 01-02-03-04-05-40  41");
  // Home: the bar to the first line, then to the first drawing.
  EXPECT_EQ(Trimmed(AreaRow(2, 15)).substr(0, 5), "   67");
  EXPECT_EQ(Trimmed(AreaRow(3, 1)), "    1  1/01/03 ---");
  EXPECT_EQ(Trimmed(AreaRow(3, 15)), "    1  1/01/03 34-35-36-37-38-39  49");
  // End: the bar to the last line, then to the last drawing.
  EXPECT_EQ(Trimmed(AreaRow(4, 14)), "   14  1/14/03 ---");
  EXPECT_EQ(AttrAtKey(4, 2, 21), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(Trimmed(AreaRow(5, 14)), "   80  3/24/03 1-5# 3-4# 1-3+B 12-3#");
}

TEST_F(TestDriveScreen, MinimumPrizeOfTheWholePickSizeShowsAsThreeAndListsOnlySixes) {
  InstallHistavo();
  EightyDrawings();
  prizes[6] = 6;
  Drive({ui::kEscKey});
  EXPECT_EQ(Trimmed(RowAtKey(0, 25)), "F1-Help  F2-Print  F3-ChangeMinPrize(3)  F4-GroupTest");
  EXPECT_EQ(Trimmed(AreaRow(0, 13)), "   79  3/23/03 1-6#");
  EXPECT_EQ(Trimmed(AreaRow(0, 14)), "   80  3/24/03 ---");
  EXPECT_NE(RowAtKey(0, 23).find("═ TOTALS:  1-6# ═"), std::string::npos) << RowAtKey(0, 23);
}

TEST_F(TestDriveScreen, F3ChangesTheMinimumPrizeAndTheResultsWithIt) {
  InstallHistavo();
  EightyDrawings();
  Drive({ui::kF3, '5', ui::kEnterKey, 'c', '1', ui::kEnterKey, ui::kEscKey});
  EXPECT_NE(RowAtKey(1, 21).find("Enter MINIMUM (1 - 6): "), std::string::npos);
  EXPECT_EQ(prizes[6], 1);
  EXPECT_EQ(Trimmed(RowAtKey(3, 25)), "F1-Help  F2-Print  F3-ChangeMinPrize(5)  F4-GroupTest");
  EXPECT_EQ(Trimmed(AreaRow(3, 14)), "   80  3/24/03 1-5#");
  EXPECT_NE(RowAtKey(3, 23).find(" TOTALS:  1-6# 1-5# 1-4+B "), std::string::npos);
  // A minimum of 1 lists the one-hit results too, in the drawings and in the totals.
  EXPECT_EQ(Trimmed(AreaRow(6, 1)), "   67  3/11/03 ---");
  EXPECT_EQ(Trimmed(AreaRow(6, 13)), "   79  3/23/03 1-6# 1-4+B 2-4# 13-3# 1-1#");
  EXPECT_NE(RowAtKey(6, 23).find(" 25-3# 1-1# "), std::string::npos) << RowAtKey(6, 23);
}

TEST_F(TestDriveScreen, GroupTestBoxStaysUntilTheNextKey) {
  InstallHistavo();
  EightyDrawings();
  Drive({'g', ui::kUpKey, ui::kF4, ui::kEscKey});
  // Drawings 1-78 had no played number; 79 and 80 had all seven, the bonus number included.
  EXPECT_EQ(RowAtKey(1, 10, 57, 23), "┌─────────────────────┐");
  EXPECT_EQ(RowAtKey(1, 11, 58, 21), " GROUP TEST RESULTS  ");
  EXPECT_EQ(RowAtKey(1, 12, 58, 21), " HITS  TIMES   - % - ");
  EXPECT_EQ(RowAtKey(1, 13, 58, 20), " >6#s     2x    2.5%");
  EXPECT_EQ(RowAtKey(1, 14, 58, 20), "  6#s     0x    0.0%");
  EXPECT_EQ(RowAtKey(1, 20, 58, 20), "  0#s    78x   97.5%");
  EXPECT_EQ(RowAtKey(1, 21, 57, 23), "└─────────────────────┘");
  EXPECT_EQ(AttrAtKey(1, 60, 14), ui::Colour(ui::kBoxColour));
  // The next key takes the box away and acts: the bar moved up.
  EXPECT_EQ(Trimmed(AreaRow(2, 14)), "   80  3/24/03 1-5# 3-4# 1-3+B 12-3#");
  EXPECT_EQ(Trimmed(AreaRow(2, 3)), "   69  3/13/03 ---");
  EXPECT_EQ(AttrAtKey(2, 2, 20), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(Trimmed(AreaRow(2, 15)), "   79  3/23/03 01-02-03-04-05-40  41");
  EXPECT_EQ(RowAtKey(3, 13, 58, 20), " >6#s     2x    2.5%");
}

TEST_F(TestDriveScreen, ProgressLineCountsTheDrawings) {
  struct ShowRecorder : platform::ScriptConsole {
    void Show(const platform::Frame& frame) override {
      ScriptConsole::Show(frame);
      for (int row = 1; row <= platform::kScreenRows; ++row)
        rows.push_back(platform::RowText(frame, row));
    }
    std::vector<std::string> rows;
  };
  ShowRecorder recorder;
  InstallHistavo();
  EightyDrawings();
  recorder.AddKeys({ui::kEscKey});
  history::InitHistory(directory_.dir().path().string() + "/");
  history::TestDrive(tickets_, 42);
  const auto shown = [&](const std::string& text) {
    for (const std::string& row : recorder.rows)
      if (row.find(text) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(shown("*** Calculating Totals ***"));
  EXPECT_TRUE(shown("Drawing:    1 of 80"));
  EXPECT_TRUE(shown("Drawing:   80 of 80"));
}

TEST_F(TestDriveScreen, WhatIsMissingIsToldAndTheScreenStays) {
  Drive({ui::kEnterKey});
  EXPECT_NE(RowAtKey(0, 21).find("This feature requires the Histavo/Histavo Plus"),
            std::string::npos);
  EXPECT_NE(RowAtKey(0, 22).find("to be installed on the same disk/directory."), std::string::npos);

  InstallHistavo();
  History("LOTTO", 49, {kExample});
  Drive({ui::kEnterKey}, 52);
  EXPECT_NE(
      RowAtKey(1, 21).find("Sorry. No Game Histories with at least 52 numbers are available."),
      std::string::npos);

  History("EMPTY", 59, {});
  Drive({ui::kEnterKey}, 52);
  EXPECT_NE(RowAtKey(2, 21).find("No drawings are in History File - EMPTY"), std::string::npos);
  EXPECT_EQ(remembered[6], "EMPTY");
  EXPECT_EQ(Row(3), std::string(80, ' '));
}

TEST_F(TestDriveScreen, OneFileIsTakenAtOnceAndSeveralAreOffered) {
  InstallHistavo();
  EightyDrawings("LOTTO");
  History("SMALL", 39, {kExample});
  remembered[6] = "SMALL";  // remembered, but short of the numbers played
  Drive({ui::kEscKey});
  EXPECT_NE(RowAtKey(0, 3).find("with LOTTO HISTORY"), std::string::npos);
  EXPECT_EQ(remembered[6], "LOTTO");

  // Two files reach 39: the list offers the remembered one; Esc there tests nothing.
  Drive({ui::kEscKey}, 39);
  EXPECT_NE(RowAtKey(1, 4).find(" 2 History Files Available "), std::string::npos);
  EXPECT_EQ(AttrAtKey(1, 10, 6), ui::Colour(ui::kBoxColour));  // LOTTO, the first line
  EXPECT_EQ(remembered[6], "LOTTO");
  Drive({ui::kDownKey, ui::kEnterKey, ui::kEscKey}, 39);
  EXPECT_NE(RowAtKey(4, 3).find("with SMALL HISTORY"), std::string::npos);
  EXPECT_EQ(remembered[6], "SMALL");
}

// The printout, started as F2 starts it once the test drive has loaded the history.
class TestDrivePrint : public TestDriveScreen {
 protected:
  std::string Print(const std::vector<KeyCode>& keys) {
    script.AddKeys(keys);
    history::InitHistory(directory_.dir().path().string() + "/");
    EXPECT_TRUE(history::LoadHistory("LOTTO", true));
    history::PrintTestDrive(wincheck::MakeTicketSets(tickets_, 6));
    EXPECT_EQ(script.KeysLeft(), 0u);
    const Bytes bytes = directory_.dir().Read("REPORT.TXT");
    return std::string(bytes.begin(), bytes.end());
  }
};

TEST_F(TestDrivePrint, WinnersOnlyOrAllDrawingsWithTheTotals) {
  InstallHistavo();
  EightyDrawings();
  wincheck::CurrentWheelRecord().set_reference("Office pool");
  print::SetPrintDestination("report.txt");
  // The menu offers "winners only" first; Enter there, Enter on the printer settings.
  const std::string winners = Print({ui::kEnterKey, ui::kEnterKey});
  EXPECT_TRUE(ShownAtKey(0, "TEST DRIVE PRINT OPTIONS"));
  EXPECT_TRUE(ShownAtKey(0, "2. Print ONLY Drawings with Winners."));
  const std::string body = "System: " + tickets::GuaranteeTitle() + "\r\n" +
                           "   Ref:  Office pool (** NOT SAVED **)\r\n"
                           "Your Numbers: 01 02 03 04 05 06 07 40 41 42 \r\n"
                           "\r\n"
                           "DRAW#   DATE   RESULTS\r\n"
                           "   79  3/23/03 1-6# 1-4+B 2-4# 13-3#\r\n"
                           "   80  3/24/03 1-5# 3-4# 1-3+B 12-3#\r\n"
                           " TOTALS:  1-6# 1-5# 1-4+B 5-4# 1-3+B 25-3# \r\n\f";
  ASSERT_GE(winners.size(), body.size());
  EXPECT_EQ(winners.substr(winners.size() - body.size()), body) << winners;
  EXPECT_NE(winners.find("PERFORMANCE TEST with LOTTO HISTORY"), std::string::npos);
  EXPECT_NE(winners.find("Test Lotto 6/49"), std::string::npos);  // the history's description

  // All drawings, to the same file (replaced), over two pages of 60 lines.
  print::SetPrintDestination("report.txt");
  const std::string all = Print({'1', ui::kEnterKey, 'r'});
  EXPECT_NE(all.find("\r\n    1  1/01/03 ---\r\n    2  1/02/03 ---\r\n"), std::string::npos) << all;
  EXPECT_NE(all.find("   78  3/22/03 ---\r\n   79  3/23/03 1-6#"), std::string::npos);
  EXPECT_EQ(all.find("System: "), all.rfind("System: "));
  const size_t second_page = all.find('\f');
  ASSERT_NE(second_page, std::string::npos);
  EXPECT_NE(all.find("DRAW#   DATE   RESULTS", second_page), std::string::npos) << all;
}

}  // namespace
