// The win check as the player drives it: the choice of drawing, the results screen with its
// prize table, F4 and scrolling, the winning tickets and the printouts, byte for byte.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "history/drawing_to_check.h"
#include "history/history_chooser.h"
#include "history/history_fixture.h"
#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history_files/history_file.h"
#include "play/play_fixture.h"
#include "play/play_state.h"
#include "print/print_fixture.h"
#include "support/text_columns.h"
#include "tickets/guarantee_info.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/windows.h"
#include "wincheck/check_marked_wheels.h"
#include "wincheck/check_settings.h"
#include "wincheck/saved_wheels_printout.h"
#include "wincheck/saved_wheels_screen.h"
#include "wincheck/win_check_file.h"
#include "wincheck/winning_numbers.h"
#include "wincheck/winning_numbers_screen.h"

using wheellib::OpenLibrary;
using wheellib::WheelId;

namespace {

using print_testing::Blanks;
using print_testing::Lines;
using testing_support::Id;
using tickets::WheelRecord;

// Eight numbers in four games of six, so that each ticket can be counted by hand.
constexpr WheelId kWheel = Id(6, 0, 8, 4, 3, 6);
// Each game lists positions 1–8 into the played numbers: {1, 2, 3, 4, 5, 6} with kPlayed gives 03
// 07 11 15 19 23, the first ticket listed below.
const testing_support::Games kGames = {
    {1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}, {1, 2, 5, 6, 7, 8}, {1, 2, 3, 5, 7, 8}};
const std::vector<uint8_t> kPlayed = {3, 7, 11, 15, 19, 23, 27, 31};
// A hundred numbers in three games.
constexpr WheelId kBigWheel = Id(6, 0, 100, 3, 3, 6);

// Settings kept per pick size, 0 to 10, read and written through the check settings link SetUp
// installs; SetUp empties them before each test.
std::array<int, 11> g_prizes{};
std::array<std::string, 11> g_history_names{};

// A record with the given mark, identifier and reference, holding `numbers` in positions 1 upward
// under a fixed saved date.
WheelRecord Saved(WheelId id, const std::vector<uint8_t>& numbers, const std::string& reference,
                  uint8_t mark) {
  WheelRecord record;
  record.set_mark(mark);
  record.set_identifier(id);
  record.set_saved_date(text::PackDate(2003, 5, 1));
  record.set_reference(reference);
  record.set_number_count(static_cast<int>(numbers.size()));
  for (size_t p = 1; p <= numbers.size(); ++p)
    record.set_number(static_cast<int>(p), numbers[p - 1]);
  return record;
}

using testing_support::At;

// The lines of kWheel played with kPlayed against LOTTO's last drawing (3 7 19 40 41 42, bonus
// 11). The tickets, sorted:
//   03 07 11 15 19 23   3 drawn + bonus: 4 with bonus
//   03 07 11 19 27 31   3 drawn + bonus: 4 with bonus
//   03 07 19 23 27 31   3 drawn: 3
//   11 15 19 23 27 31   1 drawn + bonus: 2, no prize
const std::vector<std::string> kLottoResults = {
    "SYSTEM:  " + tickets::GuaranteeTitle(kWheel),
    " WHEEL:  03-07-11-15-19-23-27-31 ",
    " SAVED:   5/01/03 REF: Lucky",
    "",
    "  FILE:  LOTTO Test Lotto DATE:  5/03/03",
    "  DRAW:  03-07-19-40-41-42 ",
    At(36, " BONUS:  11 ", "       NO BONUS       WITH BONUS"),
    "",
    At(36, "CORRECT  TOTAL:  4", "         -  6's           -  5+B"),
    At(36, "         POWER:  0 of 0", "         -  5's           -  4+B"),
    At(36, " ", "         -  4's           2  3+B"),
    At(36, "  TOTAL PRIZES: 3", "         1  3's           -  2+B"),
    "",
    At(29, "", "TOTALS:         1                2"),
    "",
};

// Opens a library holding kWheel and kBigWheel and ties the settings link to the arrays above. It
// also ties the history link to the real history functions. Each test starts and ends with empty
// win-check, winning-number, play and history state.
class WinCheckScreenTest : public print_testing::PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    ResetState();
    wincheck::ReserveWinCheckTable(uint64_t{1} << 30);
    testing_support::FixtureLibrary library = testing_support::LibraryOf(
        {testing_support::StoredWheel(kWheel, 1, kGames),
         testing_support::StoredWheel(kBigWheel, 1, play_testing::FirstCombinations(6, 100, 3))});
    // Every printed heading starts with this title, as Headings expects.
    library.title = print_testing::kLibraryTitle;
    directory_.Write("CHECK.WLB", library);
    ASSERT_TRUE(OpenLibrary("CHECK"));
    g_prizes.fill(0);
    g_history_names.fill("");
    wincheck::SetCheckSettingsLink({
        .minimum_prize = [](int k) { return g_prizes.at(static_cast<size_t>(k)); },
        .set_minimum_prize = [](int k, int hits) { g_prizes.at(static_cast<size_t>(k)) = hits; },
        .history_file_name = [](int k) { return g_history_names.at(static_cast<size_t>(k)); },
        .set_history_file_name =
            [](int k, std::string_view name) {
              g_history_names.at(static_cast<size_t>(k)) = std::string(name);
            },
    });
    // A test detaches the draw histories by setting this link to {} again.
    wincheck::SetCheckHistoryLink({
        .count_files = history::CountHistoryFiles,
        .first_file = history::FirstHistoryFile,
        .choose_file = history::ChooseHistoryFile,
        .last_drawing = history::LastDrawingToCheck,
    });
  }
  void TearDown() override {
    ResetState();
    wincheck::SetCheckSettingsLink({});
    wincheck::SetCheckHistoryLink({});
    wincheck::SetSavedWheelsSeam({});
    PrintTest::TearDown();
  }
  // Runs both before and after each test, so state a failed test leaves cannot reach the next.
  static void ResetState() {
    wincheck::ResetWinCheckFile();
    wincheck::ClearWinningNumbers();
    play::ResetPlay();
    history::ResetHistoryList();
    history::ResetLoadedHistory();
  }

  // LOTTO.SLH: a 6/49 game with a bonus number; its last drawing is 3 7 19 40 41 42 + 11.
  void WriteLotto() {
    using history_testing::Date;
    using history_testing::Drawing;
    // Of the two drawings, the check uses the later one, as the DRAW line in kLottoResults shows.
    history::HistoryHeader header = history_testing::GameHeader(6, 1, 49, 2, 0, "Test Lotto");
    const history_testing::Bytes drawings =
        history_testing::Joined({Drawing(Date(2003, 4, 30), {1, 2, 3, 4, 5, 6, 7}),
                                 Drawing(Date(2003, 5, 3), {3, 7, 19, 40, 41, 42, 11})});
    ASSERT_TRUE(history::WriteHistory(history::HistoryFilePath("LOTTO"), header, drawings));
    // The scan makes LOTTO the one history file the options report as available.
    history::ScanHistoryFiles();  // as start-up does
  }

  // Remembers how many keys were read before this check, so indices given to Shown and
  // ShownResults count from its first key even when a test runs several checks.
  void Check(int highlighted, const std::vector<platform::KeyCode>& keys) {
    first_key_ = script.KeysRead();
    script.AddKeys(keys);
    wincheck::CheckMarkedWheels(highlighted);
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
  }
  // The result lines shown when key `index` of the check was read: line i on row 5 + i from
  // column 5.
  std::vector<std::string> ShownResults(size_t index, size_t count) {
    // Line i is read on screen row 5 + i, 73 columns from column 5, with trailing blanks cut;
    // expected lines go through Trimmed before comparing.
    std::vector<std::string> lines;
    for (size_t i = 0; i < count; ++i) {
      std::string row = RowAtKey(first_key_ + index, 5 + static_cast<int>(i), 5, 73);
      row.erase(row.find_last_not_of(' ') + 1);
      lines.push_back(row);
    }
    return lines;
  }
  // True when `text` appears anywhere on any screen row at that key.
  bool Shown(size_t index, const std::string& text) {
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      if (RowAtKey(first_key_ + index, row).find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Counts beeps over the whole script, not only the last check.
  int Beeps() const { return ui_testing::CountBeeps(script); }
  static std::vector<std::string> Trimmed(std::vector<std::string> lines) {
    for (std::string& line : lines) line.erase(line.find_last_not_of(' ') + 1);
    return lines;
  }
  // The page headings of a report titled `title`.
  static std::string Headings(const std::string& title) {
    // The library title at column 30, then the report title padded to 72 columns before "Page
    // 1", the date and time line and a blank line.
    return Lines({Blanks(29) + print_testing::kLibraryTitle,
                  title + Blanks(72 - static_cast<int>(title.size())) + "Page   1",
                  Blanks(62) + " 5/01/03 3:07 p.m.", ""});
  }

  size_t first_key_ = 0;
};

TEST_F(WinCheckScreenTest, TheLastDrawingOfTheHistoryFileAndF4FromThreeToFour) {
  WriteLotto();
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  // '1' checks LOTTO's last drawing, and F4 asks for the minimum prize; key 2 shows the unset
  // value as 3. '4' and Enter store 4, and the last Enter leaves the results.
  Check(1, {'1', ui::kF4, '4', ui::kEnterKey, ui::kEnterKey});
  EXPECT_TRUE(Shown(0, "Win Check Options"));
  EXPECT_TRUE(Shown(0, "1. Check Current History File - LOTTO"));
  EXPECT_TRUE(Shown(0, "2. Change History File - 1 Available"));
  EXPECT_TRUE(Shown(0, "3. Enter PICK-6 Numbers to Check"));
  EXPECT_TRUE(Shown(0, "4. (or ESC) Cancel Win Checking"));

  // The results are on screen as F4, the second key, is read.
  EXPECT_EQ(ShownResults(1, kLottoResults.size()), Trimmed(kLottoResults));
  EXPECT_EQ(RowAtKey(first_key_ + 1, 4, 31, 19), " WIN CHECK RESULTS ");
  EXPECT_EQ(RowAtKey(first_key_ + 1, 22, 29, 26), "Press ENTER when Finished.");
  EXPECT_EQ(RowAtKey(first_key_ + 1, 25, 1, 50),
            "F1-Help  F2-Print  F3-View Winners  F4-ChgMinPrize");

  // The unset minimum prize became 3; 4 drops the 3-hit row, the tallies stay.
  EXPECT_TRUE(Shown(2, "Enter MINIMUM (1 - 6): 3"));
  EXPECT_EQ(g_prizes[6], 4);
  // With a minimum of 4 the row holding 3's and 2+B drops out. TOTAL PRIZES falls from 3 to 2, and
  // the no-bonus total shows "-".
  const std::vector<std::string> after = ShownResults(4, 15);
  EXPECT_EQ(after[10], At(36, " ", "         -  4's           2  3+B"));
  EXPECT_EQ(after[11], "  TOTAL PRIZES: 2");
  EXPECT_EQ(after[12], At(29, "", "TOTALS:         -                2"));
  EXPECT_EQ(after[13], "");
  EXPECT_EQ(wincheck::SavedWheel(1).mark(), 1);
}

TEST_F(WinCheckScreenTest, TypedNumbersCheckOnlyTheHighlightedWheelWhenNoneIsMarked) {
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "First", 0));
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 0));
  // No history file: straight to the entry. Six drawn numbers, then the bonus number.
  Check(2, {'0', '3', '0', '7', '1', '9', '4', '0', '4', '1', '4', '2', ui::kEnterKey, '1', '1',
            ui::kEnterKey, ui::kEnterKey});
  // Both records are unmarked, so only the highlighted record 2 is checked. Twelve digits type the
  // six drawn numbers, 11 is typed as the bonus number, and the last Enter leaves the results.
  EXPECT_EQ(RowAtKey(first_key_, 14, 28, 25), "ENTER THE WINNING NUMBERS");
  EXPECT_EQ(RowAtKey(first_key_, 16, 5, 10), "Nrs Drawn:");
  EXPECT_EQ(RowAtKey(first_key_, 18, 5, 10), "Bonus Nrs:");
  EXPECT_EQ(RowAtKey(first_key_ + 13, 16, 17, 18), "03 07 19 40 41 42 ");

  // The same lines as from the history file, without the FILE line.
  std::vector<std::string> expected = kLottoResults;
  expected.erase(expected.begin() + 4);
  EXPECT_EQ(ShownResults(16, expected.size()), Trimmed(expected));
  // Only record 2 was checked, and no mark is left behind.
  EXPECT_EQ(wincheck::SavedWheel(1).mark(), 0);
  EXPECT_EQ(wincheck::SavedWheel(2).mark(), 0);
  const wincheck::DrawingBytes& typed = wincheck::WinningNumbers();
  // The typed drawing keeps three leading zero bytes, then the six drawn numbers, the bonus number
  // and empty slots (255).
  EXPECT_EQ(std::vector<uint8_t>(typed.begin(), typed.begin() + 11),
            (std::vector<uint8_t>{0, 0, 0, 3, 7, 19, 40, 41, 42, 11, 255}));
  EXPECT_EQ(wincheck::WinningNumbersShape().drawn_count, 6);
  EXPECT_EQ(wincheck::WinningNumbersShape().bonus_count, 1);
}

TEST_F(WinCheckScreenTest, WithoutTheDrawHistoriesConnectedOnlyTypedNumbersAreChecked) {
  WriteLotto();
  // With the history link cleared, even an existing LOTTO file is not offered: the check opens on
  // number entry, and Esc leaves it.
  wincheck::SetCheckHistoryLink({});
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  Check(1, {ui::kEscKey});
  EXPECT_EQ(RowAtKey(first_key_, 14, 28, 25), "ENTER THE WINNING NUMBERS");
}

TEST_F(WinCheckScreenTest, EscAnywhereBeforeTheResultsEndsTheCheckAndRestoresTheMark) {
  WriteLotto();
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 0));
  // Esc at the options, '3' then Esc at number entry, and '2' then Esc at the history file list
  // each end the check; the unmarked record stays unmarked after all three.
  Check(1, {ui::kEscKey});
  Check(1, {'3', ui::kEscKey});
  Check(1, {'2', ui::kEscKey});
  EXPECT_TRUE(Shown(1, "1 History Files Available"));
  EXPECT_EQ(wincheck::SavedWheel(1).mark(), 0);
  // A choice in the list is remembered for the pick size.
  Check(1, {'2', ui::kEnterKey, ui::kEscKey});
  // Picking LOTTO from the list stores its name for pick size 6, though Esc then ends the check.
  EXPECT_EQ(g_history_names[6], "LOTTO");
}

TEST_F(WinCheckScreenTest, AHistoryFileThatCannotBeReadIsReportedAndTheOptionsComeBack) {
  WriteLotto();
  g_history_names[6] = "GONE";
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  // '1' tries the remembered GONE, which has no file, and the message shows at key 1. Enter
  // dismisses it and the options return, and Esc ends the check.
  Check(1, {'1', ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(Shown(0, "1. Check Current History File - GONE"));
  EXPECT_TRUE(Shown(1, "Unable to read GONE.SLH."));
  EXPECT_TRUE(Shown(2, "Win Check Options"));
}

TEST_F(WinCheckScreenTest, MarkedWheelsOfSeveralPickSizesAreChosenFromAMenu) {
  WriteLotto();
  wincheck::AppendSavedWheel(Saved(Id(5, 0, 8, 4, 3, 5), kPlayed, "Five", 1));
  wincheck::AppendSavedWheel(Saved(Id(4, 0, 8, 4, 3, 4), kPlayed, "Four", 1));
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Six", 0));
  wincheck::AppendSavedWheel(Saved(Id(7, 0, 8, 4, 3, 7), kPlayed, "Seven", 0));
  // Enter takes the preselected item: the highlighted record's pick size, 5.
  Check(1, {ui::kEnterKey, ui::kEscKey});
  // The marked records have pick sizes 5 and 4; the menu offers only those, smallest first, and
  // nothing for the unmarked pick 6 and 7 records.
  EXPECT_TRUE(Shown(0, "WHEELS TO CHECK"));
  EXPECT_TRUE(Shown(0, "1.  Check MARKED Pick-4 Wheels."));
  EXPECT_TRUE(Shown(0, "2.  Check MARKED Pick-5 Wheels."));
  EXPECT_FALSE(Shown(0, "Pick-6"));
  EXPECT_TRUE(Shown(1, "3. Enter PICK-5 Numbers to Check"));
  EXPECT_EQ(wincheck::SavedWheel(1).mark(), 1);
  EXPECT_EQ(wincheck::SavedWheel(3).mark(), 0);

  // Entry k counts the marked wheels of pick size k. Each nonzero entry becomes one item, numbered
  // from 1 and joined by '|', so sizes 5, 6 and 10 give items 1 to 3.
  const std::vector<int> marked = {0, 0, 0, 0, 0, 2, 1, 0, 0, 0, 3};
  EXPECT_EQ(wincheck::WheelsToCheckItems(marked),
            "1.  Check MARKED Pick-5 Wheels.|2.  Check MARKED Pick-6 Wheels.|"
            "3.  Check MARKED Pick-10 Wheels.");
}

TEST_F(WinCheckScreenTest, WinningTicketsAreListedAndPrintedAfterTheResults) {
  WriteLotto();
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  print::SetPrintDestination("winners.txt");
  // '1' shows the results, 'v' opens the winners window and Down moves its bar. F2 then Enter
  // print, Esc closes the window and Enter leaves the results.
  Check(1, {'1', 'v', ui::kDownKey, ui::kF2, ui::kEnterKey, ui::kEscKey, ui::kEnterKey});
  // The window sits at the right of the screen, 3k + 8 = 26 columns wide.
  EXPECT_EQ(RowAtKey(first_key_ + 2, 5, 57, 17), " WINNING TICKETS ");
  EXPECT_EQ(RowAtKey(first_key_ + 2, 6, 53, 25), " 3+B   03-07-11-15-19-23 ");
  EXPECT_EQ(RowAtKey(first_key_ + 2, 7, 53, 25), " 3+B   03-07-11-19-27-31 ");
  EXPECT_EQ(RowAtKey(first_key_ + 2, 8, 53, 25), " 3#    03-07-19-23-27-31 ");
  EXPECT_EQ(RowAtKey(first_key_ + 2, 9, 53, 25), Blanks(25));
  EXPECT_EQ(RowAtKey(first_key_ + 2, 25, 1, 17), "F1-Help  F2-Print");
  // As Down is read the bar (Box colour) is on row 7; after it, row 7 is back in Highlight.
  EXPECT_EQ(AttrAtKey(first_key_ + 2, 53, 6), ui::Colour(ui::kHighlightColour));
  EXPECT_EQ(AttrAtKey(first_key_ + 2, 53, 7), ui::Colour(ui::kBoxColour));
  EXPECT_EQ(AttrAtKey(first_key_ + 3, 53, 7), ui::Colour(ui::kHighlightColour));

  std::string results;
  for (const std::string& line : kLottoResults) results += line + "\r\n";
  // The printout holds the headings, the results, then all three winners on one line under a
  // centred heading, and ends with a form feed.
  EXPECT_EQ(ReadText("WINNERS.TXT"),
            Headings("WIN CHECK RESULTS") + results +
                Lines({Blanks(32) + "WINNING TICKETS", "",
                       " 3+B   03-07-11-15-19-23    3+B   03-07-11-19-27-31    3#    "
                       "03-07-19-23-27-31 "}) +
                "\f");
}

TEST_F(WinCheckScreenTest, TheResultsArePrintedAfterALineEnd) {
  WriteLotto();
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  print::SetPrintDestination("results.txt");
  // F2 from the results prints them alone, with a blank line between the headings and the results
  // that the winners printout above lacks.
  Check(1, {'1', ui::kF2, ui::kEnterKey, ui::kEnterKey});
  std::string results;
  for (const std::string& line : kLottoResults) results += line + "\r\n";
  EXPECT_EQ(ReadText("RESULTS.TXT"), Headings("WIN CHECK RESULTS") + "\r\n" + results + "\f");
}

TEST_F(WinCheckScreenTest, WithoutWinnersThereIsNothingToView) {
  wincheck::AppendSavedWheel(Saved(kWheel, kPlayed, "Lucky", 1));
  // No history file: 40 to 43 are typed and F10 checks them. No played number is drawn, so nothing
  // wins. F3 reports no winners, and the two Enter keys dismiss the message and leave the results.
  Check(1,
        {'4', '0', '4', '1', '4', '2', '4', '3', ui::kF10, ui::kF3, ui::kEnterKey, ui::kEnterKey});
  EXPECT_TRUE(Shown(9, "  TOTAL PRIZES: {None}"));
  EXPECT_TRUE(Shown(10, "No Winners to View."));
}

TEST_F(WinCheckScreenTest, MoreLinesThanTheWindowHoldsScroll) {
  std::vector<uint8_t> hundred;
  for (int n = 0; n < 100; ++n) hundred.push_back(static_cast<uint8_t>(n));
  wincheck::AppendSavedWheel(Saved(kBigWheel, hundred, "Hundred", 1));
  g_prizes[6] = 1;
  // Typed 0 1 2 3 40 41: every ticket holds 4. Nineteen lines in a window of 17.
  Check(1, {'0', '0', '0', '1', '0', '2', '0', '3', '4', '0', '4', '1', ui::kF10, ui::kDownKey,
            ui::kPgDnKey, ui::kPgUpKey, ui::kEnterKey});
  // Twelve digits and F10 end the entry, then Down, PgDn and PgUp move the window; frames 13 to 16
  // show it before each of these keys.
  EXPECT_EQ(RowAtKey(first_key_ + 13, 5, 5, 7), "SYSTEM:");
  // At the top a "more" marker sits on the bottom border, row 23; one line down, the top border on
  // row 4 carries one too.
  EXPECT_EQ(RowAtKey(first_key_ + 13, 23, 68, 7), " more \xE2\x86\x93");
  EXPECT_EQ(RowAtKey(first_key_ + 13, 4, 68, 8), "════════");
  EXPECT_EQ(RowAtKey(first_key_ + 14, 5, 5, 7), " WHEEL:");
  EXPECT_EQ(RowAtKey(first_key_ + 14, 4, 68, 7), " more \xE2\x86\x91");
  // The end: the last rows of the table on the window's last lines, nothing below.
  EXPECT_EQ(RowAtKey(first_key_ + 15, 5, 5, 15), "         21-22-");
  // After PgDn the last table rows fill the window's last lines and the bottom marker is gone;
  // PgUp brings back the top.
  EXPECT_EQ(RowAtKey(first_key_ + 15, 19, 40, 14), "         -  1'");
  EXPECT_EQ(RowAtKey(first_key_ + 15, 17, 5, 17), "  TOTAL PRIZES: 3");
  EXPECT_EQ(RowAtKey(first_key_ + 15, 23, 68, 7).find("more"), std::string::npos);
  EXPECT_EQ(RowAtKey(first_key_ + 16, 5, 5, 7), "SYSTEM:");
}

class WinningNumbersTest : public WinCheckScreenTest {
 protected:
  // Runs number entry for pick size 6 on `drawing` and `shape`; the result tells whether the entry
  // kept its changes.
  bool Enter(wincheck::DrawingBytes& drawing, wincheck::DrawingShape& shape,
             const std::vector<platform::KeyCode>& keys) {
    first_key_ = script.KeysRead();
    script.AddKeys(keys);
    const bool kept = wincheck::EnterWinningNumbers(6, drawing, shape);
    EXPECT_EQ(script.KeysLeft(), 0u);
    EXPECT_EQ(ui::OpenWindowCount(), 0);
    return kept;
  }
  // Zeros in the three leading bytes, `numbers` from kFirstNumberSlot on, and empty slots (255)
  // after them.
  static wincheck::DrawingBytes Holding(const std::vector<uint8_t>& numbers) {
    wincheck::DrawingBytes drawing;
    drawing.fill(wincheck::kEmptySlot);
    drawing[0] = drawing[1] = drawing[2] = 0;
    std::copy(numbers.begin(), numbers.end(), drawing.begin() + wincheck::kFirstNumberSlot);
    return drawing;
  }
  // The numbers up to the first empty slot or the end of the array.
  static std::vector<uint8_t> Numbers(const wincheck::DrawingBytes& drawing) {
    std::vector<uint8_t> numbers;
    for (size_t i = wincheck::kFirstNumberSlot; i < drawing.size() && drawing[i] != 255; ++i)
      numbers.push_back(drawing[i]);
    return numbers;
  }
};

TEST_F(WinningNumbersTest, FewerDrawnNumbersThanThePickSizeAreRaisedToIt) {
  wincheck::DrawingBytes drawing = Holding({1, 2, 3, 4, 5, 6, 7, 8});
  wincheck::DrawingShape shape{5, 3};
  // A 5 + 3 shape for a pick-6 entry: F10 at once keeps all eight numbers but counts the sixth as
  // drawn, giving 6 + 2.
  EXPECT_TRUE(Enter(drawing, shape, {ui::kF10}));
  // The first slot is the field, showing the number as typed.
  EXPECT_EQ(RowAtKey(first_key_, 16, 17, 18), "1  02 03 04 05 06 ");
  EXPECT_EQ(RowAtKey(first_key_, 18, 17, 6), "07 08 ");
  EXPECT_EQ(RowAtKey(first_key_, 25, 1, 37), "F1-Help         F3-Clear     F10-Done");
  EXPECT_EQ(Numbers(drawing), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(shape.drawn_count, 6);
  EXPECT_EQ(shape.bonus_count, 2);
}

TEST_F(WinningNumbersTest, TwentyTwoDrawnNumbersLeaveNoSlotForBonusNumbers) {
  wincheck::DrawingBytes drawing = Holding({});
  wincheck::DrawingShape shape;
  std::vector<platform::KeyCode> keys;
  // 26 numbers typed as two digits each, 52 keys; frame 44 is the screen as the 23rd number's
  // first digit is read.
  for (int n = 1; n <= 26; ++n) keys.insert(keys.end(), {'0' + n / 10, '0' + n % 10});
  EXPECT_TRUE(Enter(drawing, shape, keys));
  // The last two drawn numbers stand on the line below the others.
  EXPECT_EQ(RowAtKey(first_key_ + 44, 16, 74, 3), "20 ");
  EXPECT_EQ(RowAtKey(first_key_ + 44, 17, 17, 6), "21 22 ");
  // Frame 51 shows 23 to 25 on the bonus row, yet none is kept: 22 drawn numbers fill every number
  // slot of the drawing.
  EXPECT_EQ(RowAtKey(first_key_ + 51, 18, 17, 9), "23 24 25 ");
  std::vector<uint8_t> drawn;
  for (uint8_t n = 1; n <= 22; ++n) drawn.push_back(n);
  EXPECT_EQ(Numbers(drawing), drawn);
  EXPECT_EQ(shape.drawn_count, 22);
  EXPECT_EQ(shape.bonus_count, 0);
}

TEST_F(WinningNumbersTest, AClearedNumberClosesTheGapAndEscKeepsNothing) {
  wincheck::DrawingBytes drawing = Holding({10, 20, 30, 40, 50, 60});
  wincheck::DrawingShape shape{6, 0};
  // Enter twice to the third number, cleared with Ctrl-Y.
  EXPECT_TRUE(
      Enter(drawing, shape, {ui::kEnterKey, ui::kEnterKey, ui::kCtrlY, ui::kEnterKey, ui::kF10}));
  // The slot holding 30 was cleared and the numbers after it moved up one.
  EXPECT_EQ(RowAtKey(first_key_ + 4, 16, 17, 18), "10 20 40 50 60    ");
  EXPECT_EQ(Numbers(drawing), (std::vector<uint8_t>{10, 20, 40, 50, 60}));
  EXPECT_EQ(shape.drawn_count, 5);

  // Three numbers cannot leave the drawn row; Esc then keeps what was there.
  const wincheck::DrawingBytes before = drawing;
  // F3 clears the row and three numbers are typed. Enter beeps, and Esc then returns false with
  // the drawing and shape as they were.
  EXPECT_FALSE(
      Enter(drawing, shape, {ui::kF3, '0', '1', '0', '2', '0', '3', ui::kEnterKey, ui::kEscKey}));
  EXPECT_EQ(Beeps(), 1);
  EXPECT_EQ(drawing, before);
  EXPECT_EQ(shape.drawn_count, 5);
  EXPECT_EQ(ui::LastKey(), ui::kEscKey);
}

// The saved-wheels list is printed from the screen's P key.
class SavedWheelsPrintTest : public WinCheckScreenTest {
 protected:
  // Appends `count` records of one wheel with references R1 upward, marking each record whose
  // number divides by 3; a later call starts again at R1.
  void Fill(int count) {
    for (int r = 1; r <= count; ++r) {
      wincheck::AppendSavedWheel(
          Saved(Id(6, 0, 20, 100, 3, 6), kPlayed, "R" + std::to_string(r), r % 3 == 0 ? 1 : 0));
    }
  }
  void Show(const std::vector<platform::KeyCode>& keys) {
    first_key_ = script.KeysRead();
    script.AddKeys(keys);
    // Connects the list's keys with no wheel viewer before the screen is shown.
    wincheck::ConnectSavedWheelsKeys(/*show_wheel=*/nullptr);
    wincheck::ShowSavedWheels();
    EXPECT_EQ(script.KeysLeft(), 0u);
  }
  // A record as printed: its number right-aligned in four columns, "X" for a marked record where
  // the screen shows its mark, then the summary columns.
  static std::string RecordLine(int r) {
    std::string number = std::to_string(r);
    return Blanks(4 - static_cast<int>(number.size())) + number + (r % 3 == 0 ? "  X" : "   ") +
           "  5/01/03 3/6  633 20       100  R" + std::to_string(r);
  }
};

TEST_F(SavedWheelsPrintTest, TheLastFullPageOfAHundredRecordsIsRecords56To100) {
  Fill(100);
  print::SetPrintDestination("list.txt");
  Show({'p', '1', ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(Shown(1, "Saved Wheels Print Options"));
  EXPECT_TRUE(Shown(1, "1. Print LAST FULL PAGE."));
  EXPECT_TRUE(Shown(1, "4. Print ONLY UNMARKED Wheels."));
  std::string expected = Headings(" WHEELS SAVED FOR WIN CHECK ") +
                         Lines({" REC#     SAVED  WIN  SYS WS  P   BETS  REFERENCE", ""});
  // A blank line goes before records 61, 66, … 96, so the 45 records print in nine groups of five.
  for (int r = 56; r <= 100; ++r) {
    if (r > 56 && (r - 56) % 5 == 0) expected += "\r\n";
    expected += RecordLine(r) + "\r\n";
  }
  EXPECT_EQ(ReadText("LIST.TXT"), expected + "\f");
}

TEST_F(SavedWheelsPrintTest, ThirtyRecordsArePrintedWithoutAskingAndOnlyMarkedOnesOnRequest) {
  Fill(30);
  print::SetPrintDestination("thirty.txt");
  // With 30 records F2 goes straight to the printer settings, and Enter prints every record.
  Show({ui::kF2, ui::kEnterKey, ui::kEscKey});
  EXPECT_TRUE(Shown(1, " PRINTER SETTINGS "));
  const std::string thirty = ReadText("THIRTY.TXT");
  EXPECT_NE(thirty.find(RecordLine(1) + "\r\n"), std::string::npos);
  EXPECT_NE(thirty.find(RecordLine(5) + "\r\n\r\n" + RecordLine(6) + "\r\n"), std::string::npos);
  EXPECT_TRUE(thirty.ends_with(RecordLine(30) + "\r\n\f"));

  // Record 31 is R1 again and unmarked; with 31 records 'p' brings up the print options first.
  Fill(1);  // 31 records
  print::SetPrintDestination("marked.txt");
  Show({'p', '3', ui::kEnterKey, ui::kEscKey});
  const std::string marked = ReadText("MARKED.TXT");
  // Option 3 prints the marked records 3, 6, … 30; 15 is the fifth of them, so a blank line
  // separates it from 18.
  EXPECT_NE(marked.find(RecordLine(15) + "\r\n\r\n" + RecordLine(18) + "\r\n"), std::string::npos);
  EXPECT_EQ(marked.find(RecordLine(1)), std::string::npos);
  EXPECT_TRUE(marked.ends_with(RecordLine(30) + "\r\n\f"));
}

}  // namespace
