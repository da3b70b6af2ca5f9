/*
 * Checks a BIN wheel against what it states and reports each result as a line. CheckBinWheel reads
 * the file, validates the wheel, walks every draw for the guarantee, then, unless only the
 * guarantee is asked for, counts the prizes of every draw and hands them to CompareCounts.
 * report.good starts false, becomes true only once the guarantee walk could run, and is cleared by
 * any later failure. Positions formats the missed draws shown.
 */
#include "wheels/make/wheel_check.h"

#include "wheels/core/guarantee_check.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/core/wheel.h"
#include "wheels/make/bin_file.h"

namespace wheels {

namespace {

// The positions separated by single spaces: {1, 4, 9} gives "1 4 9".
std::string Positions(const std::vector<int>& positions) {
  std::string text;
  for (int p : positions) {
    if (!text.empty()) text += ' ';
    text += std::to_string(p);
  }
  return text;
}

void CompareCounts(const BinWheel& bin, const PrizeCounts& found, CheckReport& report) {
  int wrong = 0;
  int not_statable = 0;
  // Entries the record form cannot state are counted and skipped; every stated entry that differs
  // gets its own FAIL line.
  for (int e = 0; e < kPrizeEntries; ++e) {
    if (!bin.statable[e]) {
      ++not_statable;
      continue;
    }
    if (bin.stated[e] != found[e]) {
      ++wrong;
      report.lines.push_back("FAIL prize count " + std::to_string(e + 1) + " (" +
                             DescribePrizeEntry(e, bin.wheel.pick_size) + "): stated " +
                             std::to_string(bin.stated[e]) + ", the games give " +
                             std::to_string(found[e]));
    }
  }
  // With 2 entries not statable and no mismatch, the ok line names kPrizeEntries - 2 counts.
  if (wrong == 0) {
    report.lines.push_back("ok   the " + std::to_string(kPrizeEntries - not_statable) +
                           " stated prize counts match the games");
  }
  if (not_statable > 0) {
    report.lines.push_back("note " + std::to_string(not_statable) +
                           " prize counts have no place in the record form and were not compared");
  }
  // Only ever cleared here, so a guarantee failure found earlier stays.
  if (wrong > 0) report.good = false;
}

}  // namespace

CheckReport CheckBinWheel(std::span<const uint8_t> bytes, CheckScope scope) {
  CheckReport report;
  const BinReadResult read = ReadBinWheel(bytes);
  // An unreadable file ends the report with good still false.
  if (!read.wheel) {
    report.lines.push_back("FAIL " + read.error);
    return report;
  }
  const BinWheel& bin = *read.wheel;
  const Wheel& wheel = bin.wheel;
  report.lines.push_back(std::string("form ") + (bin.form == BinForm::kShort
                                                     ? "short (76-byte header)"
                                                     : "record (82-byte header)"));
  report.lines.push_back("wheel " + DescribeWheel(wheel));
  const std::string problem = ValidateWheel(wheel);
  if (!problem.empty()) {
    report.lines.push_back("FAIL " + problem);
    return report;
  }
  const GuaranteeCheck guarantee = CheckGuarantee(wheel);
  if (guarantee.too_large) {
    report.lines.push_back("FAIL too large to check every draw; nothing is vouched for");
    return report;
  }
  // From here good holds until a check below fails.
  report.good = true;
  const std::string stated = "guarantee win " + std::to_string(wheel.win_size) + " with " +
                             std::to_string(wheel.right_size) + " right";
  if (guarantee.holds()) {
    report.lines.push_back("ok   " + stated + " holds for every draw (" +
                           WithThousands(guarantee.draws) + ")");
  } else {
    report.good = false;
    report.lines.push_back("FAIL " + stated +
                           " does not hold: " + DescribeGuaranteeCheck(wheel, guarantee));
    const size_t shown = guarantee.first_misses.size();
    // With 120 misses and 10 shown the line reads "the first 10 of them:"; when every miss is
    // shown it reads "they are:".
    report.lines.push_back(guarantee.misses > shown
                               ? "     the first " + std::to_string(shown) + " of them:"
                               : std::string("     they are:"));
    for (const auto& draw : guarantee.first_misses)
      report.lines.push_back("       " + Positions(draw));
  }
  // In guarantee-only scope good reflects the guarantee alone.
  if (scope == CheckScope::kGuaranteeOnly) return report;
  // The count is refused before it starts when its work exceeds the cap, and that fails the
  // report, since the stated counts stay unchecked.
  if (AnalysisWork(wheel) > kMaxAnalysisWork) {
    report.good = false;
    report.lines.push_back("FAIL too many games and draws to count the prizes of every draw");
    return report;
  }
  CompareCounts(bin, AnalyzeWheel(wheel).counts, report);
  return report;
}

}  // namespace wheels
