// The guarantee an imported wheel is written with: the one asked for when it holds, else the
// strongest it holds.
#pragma once

#include <optional>

#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/core/wheel.h"
#include "wheels/make/told_line.h"

namespace wheels {

struct ImportGuarantee {
  std::optional<Guarantee> chosen;  // empty when there is none to write, `told` says why
  ToldLines told;
};

// `coverage` is the wheel's, measured by MeasureCoverage; `wheel`'s own win and right are not
// looked at.
ImportGuarantee ChooseImportGuarantee(Wheel wheel, const Coverage& coverage,
                                      std::optional<Guarantee> asked);

}  // namespace wheels
