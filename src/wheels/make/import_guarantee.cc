/*
 * Picks the guarantee an imported wheel is written with. With nothing asked, it takes the
 * strongest guarantee the measured coverage holds at or above the lowest stated win for the
 * wheel's power numbers. With a request, it sets the asked win and right on its own copy of the
 * wheel, validates those dimensions and then runs CheckGuarantee. Every refusal leaves `chosen`
 * empty and adds a told line.
 */
#include "wheels/make/import_guarantee.h"

#include "wheels/core/guarantee_check.h"

namespace wheels {

ImportGuarantee ChooseImportGuarantee(Wheel wheel, const Coverage& coverage,
                                      std::optional<Guarantee> asked) {
  ImportGuarantee result;
  if (!asked) {
    result.chosen = StrongestGuarantee(coverage, LowestStatedWin(wheel.power_numbers));
    if (!result.chosen)
      result.told.push_back({false, "The wheel holds no guarantee: nothing written."});
    return result;
  }
  // The wheel is taken by value, so setting the asked sizes here leaves the caller's wheel
  // unchanged.
  wheel.win_size = asked->win;
  wheel.right_size = asked->right;
  const std::string problem = ValidateDimensions(wheel);
  if (!problem.empty()) {
    result.told.push_back({true, problem});
    return result;
  }
  const GuaranteeCheck check = CheckGuarantee(wheel);
  if (check.holds()) {
    result.chosen = asked;
    return result;
  }
  result.told.push_back(
      {false, "Win " + std::to_string(asked->win) + " with " + std::to_string(asked->right) +
                  " Right: " + DescribeGuaranteeCheck(wheel, check) + ": nothing written."});
  return result;
}

}  // namespace wheels
