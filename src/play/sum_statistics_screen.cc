/*
 * Shows the sum frequency chart of the current wheel's tickets with a statistics box, and lets the
 * player change the game size and run the two optimisations. ShowSumStatistics redraws through
 * DrawSumChart after every key; the game size lives in the configuration through the seam.
 * OptimiserPool decides both the centre shown in the box and the pool that OptimiseNumbers hands
 * to OptimiseWheel. The current wheel record is compared before and after to report changed
 * numbers.
 */
#include "play/sum_statistics_screen.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console_screen.h"
#include "play/play_seam.h"
#include "play/sum_chart.h"
#include "text/text_format.h"
#include "tickets/tickets.h"
#include "ui/console_writer.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/help.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "ui/windows.h"
#include "wheellib/library.h"
#include "wincheck/win_check_file.h"

using wheellib::CurrentWheel;
using wheellib::Library;
using wheellib::WheelBuffer;

namespace play {

namespace {

constexpr int16_t kChartHelp = 320;
constexpr int16_t kGameSizeHelp = 325;
constexpr int kLastChartRow = 22;  // screen row of the chart's bottom row + 1
constexpr int kFirstBarColumn = 7;
constexpr size_t kMostTitle = 40;
constexpr uint8_t kBarChar = 0xB2;
constexpr char kUpArrow = 0x18;
constexpr char kRightArrow = 0x1A;
constexpr uint8_t kLargestGameSize = 99;

// Without a game_size hook the size counts as 0, which ShowSumStatistics replaces by the default.
int GameSizeOf(int pick_size) {
  const PlaySeam& seam = Seam();
  return seam.game_size != nullptr ? seam.game_size(pick_size) : 0;
}

void SetGameSize(int pick_size, int game_size) {
  const PlaySeam& seam = Seam();
  if (seam.set_game_size != nullptr) seam.set_game_size(pick_size, game_size);
}

// The chart rows from the top, its axis and the sums under it.
void DrawChart(const SumChart& chart) {
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  const int r = chart.rows;
  const int top = kLastChartRow - r;
  const int width = chart.columns;
  // Row p sits at screen row top + p - 1, so with 19 rows the chart fills rows 3 to 21 and the
  // axis lands on row 22.
  for (int p = 1; p <= r; ++p) {
    const int row = top + p - 1;
    ui::PutTextAbs(1, row, text::FormatNumber(RowLabel(chart, p), 3 | text::kNoThousands) + ":",
                   highlight);
    // Every fourth row gets a grid line before the bars, so bars overwrite it; a plus marks every
    // fifth column, matching the axis ticks.
    if (p % 4 == 0) {
      for (int c = 1; c <= width; ++c) {
        ui::PutTextAbs(c + kFirstBarColumn - 1, row, (c - 1) % 5 == 0 ? "+" : "-", highlight);
      }
    }
    for (int c = 1; c <= width; ++c) {
      if (BarReaches(chart, c, p)) {
        ui::FillCellsAbs(c + kFirstBarColumn - 1, row, 1, kBarChar, highlight);
      }
    }
  }
  const int axis = top + r;
  for (int c = 1; c <= width; ++c) {
    const bool marked = (c - 1) % 5 == 0;
    ui::PutTextAbs(c + kFirstBarColumn - 1, axis, marked ? "+" : "-", highlight);
    if (marked) {
      // A sum label starts one column left of its tick, so a three-digit sum centres under the
      // plus.
      ui::PutTextAbs(c + kFirstBarColumn - 2, axis + 1,
                     text::FormatNumber(ColumnSum(chart, c), 3 | text::kNoThousands), highlight);
    }
  }
  // The legends fill columns 1 to 5 of the axis rows, left of bar column 7.
  ui::PutTextAbs(1, axis, std::string("FREQ") + kUpArrow, highlight);
  ui::PutTextAbs(1, axis + 1, std::string("SUMS") + kRightArrow, highlight);
}

void DrawStatisticsBox(const SumChart& chart, int centre) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::SetWindow(57, 4, 79, 11);
  ui::DrawFrame(ui::kDoubleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  const auto lines = SumStatisticsLines(chart, centre);
  for (size_t i = 0; i < lines.size(); ++i) ui::PutText(2, static_cast<int>(i) + 1, lines[i], box);
}

// "Enter New Game Size:" in a box; Esc keeps the size.
void AskGameSize(int& game_size) {
  const uint8_t box = ui::Colour(ui::kBoxColour);
  ui::OpenWindow(25, 18, 55, 20);
  ui::DrawFrame(ui::kSingleFrame, box);
  ui::SetTextAttr(box);
  ui::ClearWindow();
  ui::PutText(4, 1, "Enter New Game Size:", box);
  // EditByte edits a byte, so a stored size outside 0..99 is clamped first.
  uint8_t value =
      static_cast<uint8_t>(std::clamp(game_size, 0, static_cast<int>(kLargestGameSize)));
  while (true) {
    ui::SetTextAttr(ui::Colour(ui::kHighlightColour));
    ui::GotoXY(25, 1);
    ui::EditByte(value, 0, kLargestGameSize);
    // Enter or Esc leaves; F1 shows help and the field reopens, as it does after any other key.
    if (ui::EscPressed() || ui::LastKey() == ui::kEnterKey) break;
    if (ui::LastKey() == ui::kF1) ui::ShowHelp(kGameSizeHelp);
  }
  const bool kept = !ui::EscPressed();
  ui::CloseWindow();
  if (kept) game_size = value;
}

// The pool the optimiser centres on: the draw history's game when the wheel picks at least
// as many numbers as that game, else the game size.
int OptimiserPool(int pick_size, int game_size) {
  const PlaySeam& seam = Seam();
  if (seam.history_game == nullptr) return game_size;
  const std::optional<HistoryGame> game = seam.history_game();
  // With a history game of 6 from 49, a wheel picking 6 centres on 49 and one picking 5 on the
  // game size.
  return game && pick_size >= game->pick_size ? game->highest_number : game_size;
}

}  // namespace

int DefaultGameSize(int pick_size) {
  switch (pick_size) {
    case 5:
      return 39;
    case 6:
      return 49;
    case 7:
      return 70;
    default:
      return kLargestGameSize;
  }
}

void DrawSumChart(std::span<const uint8_t> tickets, int game_size) {
  const CurrentWheel& wheel = Library().current;
  const SumChart chart = ComputeSumChart(tickets, wheel.pick_size);
  const uint8_t highlight = ui::Colour(ui::kHighlightColour);
  ui::SetWindow(1, 3, 80, 23);
  ui::SetTextAttr(highlight);
  ui::ClearWindow();
  // A long wheel text is cut so the centred title holds at most 40 characters.
  ui::WriteCentred(1, (" SYSTEM " + wheel.text + " SUM Frequency Chart ").substr(0, kMostTitle));
  DrawChart(chart);
  // The box shows the centre the optimisers aim at, so that the player reads their result
  // against it.
  DrawStatisticsBox(chart, SumCentre(wheel.pick_size, OptimiserPool(wheel.pick_size, game_size)));
  ui::SetWindow(1, 4, 80, 23);
  ui::SetTextAttr(highlight);
}

void OptimiseNumbers(std::span<uint8_t> tickets, OptimiseMode mode, int game_size,
                     const RandomBelow& random) {
  const CurrentWheel& wheel = Library().current;
  // A wheel not unpacked, or with under two non-power positions, returns before the banner shows.
  if (!wheel.unpacked || wheel.numbers_used - wheel.power_numbers < 2) return;
  ui::WriteBanner(ui::CurrentWindow().Height() - 1, " Working ", ui::Colour(ui::kBoxColour));
  platform::ShowScreen();

  tickets::WheelRecord& record = wincheck::CurrentWheelRecord();
  const auto list = record.number_list();
  std::vector<uint8_t> numbers(list.begin(), list.end());
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size);
  // The wheel's games are taken from the buffer, cut to the buffer's length should it hold fewer.
  const WheelToOptimise played{WheelBuffer().first(std::min(size, WheelBuffer().size())),
                               wheel.pick_size, wheel.power_numbers, wheel.numbers_used, numbers};
  // When OptimiseWheel reports false, the record and tickets are left unchanged.
  if (!OptimiseWheel(played, OptimiserPool(wheel.pick_size, game_size), mode, random)) return;
  // Only positions after the power numbers are written back; the power numbers keep their places.
  for (int p = wheel.power_numbers + 1; p <= wheel.numbers_used; ++p) {
    record.set_number(p, numbers[static_cast<size_t>(p)]);
  }
  tickets::ExpandTickets(tickets, record.number_list());
}

bool ShowSumStatistics(std::span<uint8_t> tickets) {
  const CurrentWheel& wheel = Library().current;
  const int k = wheel.pick_size;
  // Copied before any optimisation so the end can compare the player's numbers.
  const tickets::WheelRecord before = wincheck::CurrentWheelRecord();
  int game_size = GameSizeOf(k);
  // A game size of 0 is replaced by the default and stored, so the next visit finds it.
  if (game_size == 0) {
    game_size = DefaultGameSize(k);
    SetGameSize(k, game_size);
  }

  ui::OpenWindow(1, 3, 80, 25);
  while (true) {
    DrawSumChart(tickets, game_size);
    ui::SetStatusLine(
        "F1-Help  F3-GameSize=" + std::to_string(game_size) + "  F4-BestAvg  F5-BestSpread", 1);
    ui::GetKey();
    const uint8_t key = ui::LastKey();
    if (key == ui::kEnterKey || ui::EscPressed()) break;
    // The letters work as capitals only.
    if (key == ui::kF1 || key == 'H') {
      ui::ShowHelp(kChartHelp);
    } else if (key == ui::kF3 || key == 'G') {
      AskGameSize(game_size);
      // The size is stored whenever the box closes, also after Esc, which leaves it as it was.
      SetGameSize(k, game_size);
    } else if (key == ui::kF4 || key == 'A' || key == ui::kF5 || key == 'S') {
      const OptimiseMode mode =
          key == ui::kF4 || key == 'A' ? OptimiseMode::kBestAverage : OptimiseMode::kBestSpread;
      // The clock reseeds the generator before each optimisation run.
      platform::SeedRandomFromClock();
      OptimiseNumbers(tickets, mode, game_size, platform::RandomBelow);
    }
  }
  ui::CloseWindow();

  const tickets::WheelRecord& after = wincheck::CurrentWheelRecord();
  // Only positions 1 to numbers_used are compared.
  for (int p = 1; p <= wheel.numbers_used; ++p) {
    if (after.number(p) != before.number(p)) return true;
  }
  return false;
}

}  // namespace play
