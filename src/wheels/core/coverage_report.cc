/*
 * Turns a Coverage into text. SmallestRight finds the least M at which a win is certain, and
 * StrongestGuarantee and GuaranteeLines scan the wins downward and upward with it. FormatShare and
 * RightAligned render the percentages, and CoverageTable lays them out in columns of kColumnWidth
 * characters.
 */
#include "wheels/core/coverage_report.h"

#include <algorithm>
#include <cstdio>

namespace wheels {

namespace {

constexpr int kColumnWidth = 8;

// Pads on the left only; text at least as wide as the width comes back unchanged.
std::string RightAligned(const std::string& text, int width) {
  return std::string(static_cast<size_t>(std::max(0, width - static_cast<int>(text.size()))), ' ') +
         text;
}

// The smallest M that makes win W hold; 0 when none up to k does.
int SmallestRight(const Coverage& coverage, int win) {
  // Below the power numbers there are no draws, so M starts at the larger of W and the power
  // numbers.
  for (int right = std::max(win, coverage.power_numbers); right <= coverage.pick_size; ++right) {
    if (coverage.Guaranteed(win, right)) return right;
  }
  return 0;
}

}  // namespace

std::string FormatShare(uint64_t part, uint64_t whole) {
  if (whole == 0) return "-";
  // Splitting into quotient and remainder avoids forming part * 10000 whole; e.g. 9731 of 10000
  // gives 0 * 10000 + 9731 = 9731 hundredths, printed 97.31, and any remainder is truncated.
  const uint64_t hundredths = part / whole * 10000 + part % whole * 10000 / whole;
  char text[32];
  std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(hundredths / 100),
                static_cast<unsigned long long>(hundredths % 100));
  return text;
}

int LowestStatedWin(int power_numbers) { return std::max(2, power_numbers + 1); }

std::optional<Guarantee> StrongestGuarantee(const Coverage& coverage, int lowest_win) {
  // A wheel identifier holds k + 1 - w in three bits: no win below k - 6 can be named.
  const int lowest = std::max(lowest_win, coverage.pick_size - 6);
  // Scanning down from k returns the first win, and so the largest, that any M guarantees.
  for (int win = coverage.pick_size; win >= lowest; --win) {
    const int right = SmallestRight(coverage, win);
    if (right > 0) return Guarantee{win, right};
  }
  return std::nullopt;
}

std::vector<std::string> GuaranteeLines(const Coverage& coverage) {
  std::vector<std::string> lines;
  const int k = coverage.pick_size;
  for (int win = LowestStatedWin(coverage.power_numbers); win <= k; ++win) {
    const int right = SmallestRight(coverage, win);
    if (right > 0) {
      lines.push_back("Win " + std::to_string(win) + " with " + std::to_string(right) +
                      " Right: guaranteed");
    } else {
      // An unguaranteed win reports its share among all draws with k right.
      lines.push_back("Win " + std::to_string(win) + ": not guaranteed (" +
                      FormatShare(coverage.winning[k][win], coverage.draws[k]) +
                      " % of the draws with " + std::to_string(k) + " right)");
    }
  }
  return lines;
}

std::vector<std::string> CoverageTable(const Coverage& coverage) {
  const int k = coverage.pick_size;
  std::vector<std::string> lines{"share of the draws with M right that win W or more, in %:"};
  std::string head = "M right";
  for (int win = 1; win <= k; ++win) head += RightAligned("W=" + std::to_string(win), kColumnWidth);
  lines.push_back(head);
  for (int right = std::max(1, coverage.power_numbers); right <= k; ++right) {
    // Width 7 lines the row numbers up under the seven-character "M right" head.
    std::string row = RightAligned(std::to_string(right), 7);
    // Only W <= M has a cell, so each row is one cell longer than the one above.
    for (int win = 1; win <= right; ++win) {
      row += RightAligned(FormatShare(coverage.winning[right][win], coverage.draws[right]),
                          kColumnWidth);
    }
    lines.push_back(row);
  }
  return lines;
}

}  // namespace wheels
