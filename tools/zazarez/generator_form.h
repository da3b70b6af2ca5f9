// The one form of ZAZAREZ: what wheel to make and how long to search for it, the bounds of each
// field, what is wrong with a filled form, and the texts that tell what was made.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "wheels/core/wheel.h"
#include "wheels/make/best_wheel.h"
#include "wheels/make/wheel_maker.h"

namespace zazarez {

enum Field : int {
  kPickSize,
  kNumbers,
  kWin,
  kRight,
  kPowerNumbers,
  kSeconds,
  kGames,
  kFieldCount
};

// Games 0 asks for as few games as the guarantee needs; more is a budget: that many games that
// win for as many draws as they can.
struct GeneratorForm {
  std::array<uint16_t, kFieldCount> values = {6, 10, 3, 3, 0, 10, 0};
};

struct FieldInfo {
  const char* label;  // as shown, with its colon
  uint16_t low;       // what the field accepts; FormProblem judges the fields together
  uint16_t high;
  std::string hint;  // one line on what the field means
};
const FieldInfo& InfoOf(int field);

// What keeps the form from making a wheel, as a line for the player; empty when nothing does.
std::string FormProblem(const GeneratorForm& form);

// The form's wheel: for best (the constructions, then the searches in the form's seconds), or
// for the budget search (fixed seed; the time limit is the caller's).
wheels::MakeRequest RequestOf(const GeneratorForm& form);

// "Made: Win 3 with 3 Right, 10 Nrs in 3 Games"; power numbers are named after the numbers.
std::string MadeText(const wheels::Wheel& wheel);
// "Win 3: 95.84 %": the share of the draws with Right right that a budget wheel wins Win in.
std::string BudgetShareText(const GeneratorForm& form, uint64_t winning, uint64_t draws);

// "Best Known: 77 Games" for a wheel that wins t with t right without power numbers, when the
// table of known coverings has its size; else empty.
std::string BestKnownText(const wheels::Wheel& wheel);

}  // namespace zazarez
