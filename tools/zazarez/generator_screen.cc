#include "zazarez/generator_screen.h"

#include <string>
#include <vector>

#include "platform/console_screen.h"
#include "text/text_format.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"
#include "ui/drawing.h"
#include "ui/fields.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/menu.h"
#include "ui/screen.h"
#include "ui/status_line.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/budget_wheel.h"
#include "wheels/make/keep_wheel.h"
#include "zazarez/generator_form.h"
#include "zazarez/wheel_keeping.h"

namespace zazarez {

namespace {

constexpr const char* kScreenTitle = " Generator From Wheel ";
constexpr int kFrameLeft = 22;
constexpr int kFrameRight = 58;
constexpr int kFrameTop = 4;
constexpr int kFirstFieldRow = 6;  // screen rows
constexpr int kLabelColumn = 26;
constexpr int kValueColumn = 43;  // values are right-aligned in 4 columns from here
constexpr int kValueWidth = 4;
constexpr int kHintRow = 15;
constexpr int kFirstOutputRow = 17;
constexpr int kLastOutputRow = 23;
constexpr int kQuestionRow = 19;
constexpr int kMessageRow = 20;

uint8_t ScreenAttr() { return ui::Colour(ui::kScreenColour); }
uint8_t BoxAttr() { return ui::Colour(ui::kBoxColour); }
uint8_t HighlightAttr() { return ui::Colour(ui::kHighlightColour); }

int FieldRow(int field) { return kFirstFieldRow + field; }

void DrawFrameAndLabels() {
  ui::SetWindow(1, 1, 80, 25);
  ui::SetTextAttr(ScreenAttr());
  ui::ClearWindow();
  ui::WriteCentredAbs(1, "ZAZAREZ", BoxAttr());
  ui::WriteCentredAbs(2, "Wheels of Your Own, Checked Against Every Draw", BoxAttr());
  ui::SetWindow(kFrameLeft, kFrameTop, kFrameRight, kFrameTop + kFieldCount + 3);
  ui::DrawFrame(ui::kDoubleFrame, ScreenAttr());
  ui::WriteCentredAbs(kFrameTop, kScreenTitle, HighlightAttr());
  for (int field = 0; field < kFieldCount; ++field) {
    ui::PutTextAbs(kLabelColumn, FieldRow(field), InfoOf(field).label, BoxAttr());
  }
  ui::SetWindow(1, 1, 80, 25);
  ui::SetStatusLine("Enter-Next Field  F10-Make the Wheel", ui::kEscQuit | 1);
}

void ShowValues(const GeneratorForm& form) {
  for (int field = 0; field < kFieldCount; ++field) {
    ui::PutTextAbs(kValueColumn, FieldRow(field),
                   text::FormatNumber(form.values[field], kValueWidth | text::kNoThousands),
                   BoxAttr());
  }
}

void ShowHint(int field) {
  ui::FillCellsAbs(1, kHintRow, 80, ' ', ScreenAttr());
  ui::WriteCentredAbs(kHintRow, InfoOf(field).hint, ScreenAttr());
}

void ClearOutput() {
  for (int row = kFirstOutputRow; row <= kLastOutputRow; ++row) {
    ui::FillCellsAbs(1, row, 80, ' ', ScreenAttr());
  }
}

void ShowLine(int row, const std::string& text, uint8_t attr) {
  ui::FillCellsAbs(1, row, 80, ' ', ScreenAttr());
  ui::WriteCentredAbs(row, text, attr);
  platform::ShowScreen();
}

// Edits one field; the key that ended it is in ui::LastKey().
void EditField(GeneratorForm& form, int field) {
  const FieldInfo& info = InfoOf(field);
  ShowHint(field);
  ShowValues(form);
  const int digits = static_cast<int>(std::to_string(info.high).size());
  ui::SetWindow(1, 1, 80, 25);
  ui::GotoXY(kValueColumn + kValueWidth - digits, FieldRow(field));
  ui::SetTextAttr(HighlightAttr());
  ui::EditWord(form.values[field], info.low, info.high);
  ShowValues(form);
}

// Whether Esc was typed while the program was busy; other keys typed meanwhile beep.
bool EscTyped() {
  while (platform::KeyWaiting()) {
    ui::GetKey();
    if (ui::EscPressed()) return true;
    ui::Beep();
  }
  return false;
}

// The search, shown as it goes: the games of the best wheel so far (with a budget of games, its
// share of the draws) and the seconds used. Without a budget the wheel is the smallest that the
// constructions and the searches find together. Esc ends it early; the best wheel found is
// kept. A budget wheel comes with what its games hold.
wheels::MadeWheel Search(const GeneratorForm& form, const ScreenOptions& options) {
  const double start = options.seconds_now();
  const double limit = form.values[kSeconds];
  int best = 0;
  std::string best_share;
  int shown_second = -1;
  auto show = [&](bool force) {
    const int second = static_cast<int>(options.seconds_now() - start);
    if (!force && second == shown_second) return;
    shown_second = second;
    std::string best_text = best > 0 ? "Best So Far " + text::Plural(best, "Game") : "No Wheel Yet";
    if (!best_share.empty()) best_text = "Best So Far " + best_share;
    ShowLine(kFirstOutputRow,
             "Searching: " + std::to_string(second) + " of " +
                 text::Plural(form.values[kSeconds], "Second") + ", " + best_text,
             BoxAttr());
    ShowLine(kFirstOutputRow + 1, "ESC Stops the Search and Keeps the Best Wheel.", ScreenAttr());
  };
  const auto on_better = [&](int games) {
    best = games;
    show(true);
  };
  const auto should_stop = [&] {
    show(false);
    return EscTyped() || options.seconds_now() - start >= limit;
  };
  show(true);
  wheels::MakeRequest request = RequestOf(form);
  request.jobs = options.jobs;
  request.on_better = on_better;
  request.should_stop = should_stop;
  if (form.values[kGames] == 0) return wheels::MakeBestWheel(request, form.values[kSeconds]);
  return wheels::MakeBudgetWheel(request, form.values[kGames],
                                 [&](uint64_t winning, uint64_t draws) {
                                   best_share = BudgetShareText(form, winning, draws);
                                   show(false);
                                 });
}

// The library the wheel goes to: the only one here, or the one chosen from a menu; empty when
// there is none or the player chose none.
std::string ChooseLibrary(int pick_size) {
  const std::vector<LibraryChoice> libraries = LibrariesHere(pick_size);
  if (libraries.empty()) {
    ui::MessageBox(kMessageRow, "No Wheel Library Here to Add the Wheel to.");
    return "";
  }
  if (libraries.size() == 1) return libraries.front().file_name;
  std::string items;
  for (size_t i = 0; i < libraries.size(); ++i) {
    if (i > 0) items += "|";
    items += std::to_string(i + 1) + ". " + libraries[i].file_name + "  " + libraries[i].title;
  }
  const int item = ui::PickMenu(0, 0, 1, "Add to Which Library", items);
  return item == 0 ? "" : libraries[static_cast<size_t>(item - 1)].file_name;
}

void ShowLines(int& row, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) {
    if (row > kLastOutputRow) return;
    ShowLine(row++, line, BoxAttr());
  }
}

// Esc during the check stops it; the wheel is then not kept, since a file without its prize
// counts would fail its own check.
wheels::KeptWheel CheckEveryDraw(const wheels::Wheel& wheel) {
  ShowLine(kFirstOutputRow, "Checking Every Draw ...", BoxAttr());
  ShowLine(kFirstOutputRow + 1, "ESC Stops the Check; the Wheel is Then Not Kept.", ScreenAttr());
  wheels::KeepSettings settings;
  settings.limits.should_stop = EscTyped;
  return wheels::CheckAndEncode(wheel, wheels::WheelFileName(wheel), settings);
}

void MakeTheWheel(const GeneratorForm& form, const ScreenOptions& options) {
  ClearOutput();
  const std::string problem = FormProblem(form);
  if (!problem.empty()) {
    ui::MessageBox(kMessageRow, problem);
    return;
  }
  const wheels::MadeWheel made = Search(form, options);
  const bool budget = form.values[kGames] != 0;
  if (!made.wheel) {
    ClearOutput();
    ui::MessageBox(kMessageRow, made.stopped_early
                                    ? "No Wheel Was Complete Yet.|Give It More Seconds."
                                    : "Unable to Make the Wheel:|" + made.error);
    return;
  }
  const wheels::Wheel& wheel = *made.wheel;
  if (!wheels::KeepProblem(wheel, wheels::WheelFileName(wheel), wheels::KeptForm::kBin).empty()) {
    ClearOutput();
    ui::MessageBox(kMessageRow, MadeText(wheel) + "|Too Large to Check or to Keep.");
    return;
  }
  if (budget && made.guarantee == wheels::BudgetGuarantee::kNone) {
    ClearOutput();
    ui::MessageBox(kMessageRow, "The Games Hold No Guarantee (" +
                                    BudgetShareText(form, made.winning, made.draws) +
                                    ").|They are Not Kept.");
    return;
  }
  const wheels::KeptWheel checked = CheckEveryDraw(wheel);
  if (checked.verdict == wheels::KeepVerdict::kPrizesNotCounted) {
    ClearOutput();
    ui::MessageBox(kMessageRow, "The Check of Every Draw Was Stopped.|The Wheel is Not Kept.");
    return;
  }
  if (checked.verdict != wheels::KeepVerdict::kReady) {
    // The search only stops on a wheel that covers every draw; this would be a fault of ours.
    ClearOutput();
    ui::MessageBox(kMessageRow, checked.verdict == wheels::KeepVerdict::kGuaranteeFails
                                    ? "The Wheel Made Fails Its Guarantee.|It is Not Kept."
                                    : MadeText(wheel) + "|Too Large to Check or to Keep.");
    return;
  }
  const std::vector<uint8_t>& bytes = checked.bytes;
  const std::string known = BestKnownText(wheel);
  const std::string aside = budget ? BudgetShareText(form, made.winning, made.draws) : known;
  ShowLine(kFirstOutputRow, MadeText(wheel) + (aside.empty() ? "" : "   (" + aside + ")"),
           HighlightAttr());
  int row = kFirstOutputRow + 2;
  ShowLine(kFirstOutputRow + 1, "Every Draw Checked: the Guarantee Holds.", BoxAttr());
  if (budget && made.guarantee == wheels::BudgetGuarantee::kWeakOnly) {
    // Nothing a player plays a wheel for is sure: not a wheel for a library.
    ShowLines(row, {"No Win of " + std::to_string(wheels::LowestStatedWin(wheel.power_numbers)) +
                    " is Sure: Not for a Library."});
    ShowLines(row, KeepBinFile(wheel, bytes).lines);
    return;
  }
  // The wheel is kept as a BIN file whatever the answer, so that tavrin can add it later.
  if (ui::AskYesNo(kQuestionRow, "Add it to a library")) {
    const std::string library = ChooseLibrary(wheel.pick_size);
    if (!library.empty()) {
      // Another program changing the library is waited for, with a line that says so.
      const auto on_wait = [&](const std::string& line) { ShowLines(row, {line}); };
      ShowLines(row, AddToLibrary(library, wheels::WheelFileName(wheel), bytes, on_wait).lines);
    }
  }
  ShowLines(row, KeepBinFile(wheel, bytes).lines);
}

}  // namespace

void GeneratorScreen(const ScreenOptions& options) {
  GeneratorForm form;
  DrawFrameAndLabels();
  int field = 0;
  while (true) {
    EditField(form, field);
    if (ui::EscPressed()) return;
    switch (ui::LastKey()) {
      case ui::kUpKey:
        if (field > 0) --field;
        break;
      case ui::kF10:
        MakeTheWheel(form, options);
        break;
      default:  // Enter, Down and the other keys that end a field
        field = (field + 1) % kFieldCount;
        break;
    }
  }
}

}  // namespace zazarez
