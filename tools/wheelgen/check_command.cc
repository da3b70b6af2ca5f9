// wheelgen check [--guarantee | --coverage] FILE.BIN ...: each file's guarantee (and prize
// counts) against its games, or the share of the draws it wins.
#include <cstdio>
#include <string_view>
#include <vector>

#include "platform/files.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/core/coverage.h"
#include "wheels/core/coverage_report.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_check.h"

namespace wheelgen {

namespace {

using namespace wheels;

// The shares of the draws each wheel wins, as a table.
bool ShowCoverage(const std::string& path, const std::vector<uint8_t>& bytes) {
  const BinReadResult read = ReadBinWheel(bytes);
  std::string problem = read.wheel ? ValidateWheel(read.wheel->wheel) : NotABinWheel(path, read);
  if (!problem.empty()) {
    std::printf("  FAIL %s\n", problem.c_str());
    return false;
  }
  std::printf("  wheel %s\n", DescribeWheel(read.wheel->wheel).c_str());
  const Coverage coverage = MeasureCoverage(read.wheel->wheel);
  if (coverage.too_large) {
    std::printf("  FAIL too large to count every draw\n");
    return false;
  }
  for (const std::string& line : CoverageTable(coverage)) std::printf("  %s\n", line.c_str());
  return true;
}

}  // namespace

// Every word but the two flags names a file, even one that starts with "--".
int Check(Words words) {
  CheckScope scope = CheckScope::kEverything;
  bool coverage = false;
  std::vector<std::string> files;
  for (const std::string& word : words) {
    if (word == "--guarantee") {
      scope = CheckScope::kGuaranteeOnly;
    } else if (word == "--coverage") {
      coverage = true;
    } else {
      files.push_back(word);
    }
  }
  if (files.empty()) return Usage("check needs a file");
  bool all_good = true;
  for (const std::string& file : files) {
    std::printf("%s\n", file.c_str());
    const auto bytes = platform::ReadWholeFile(file);
    if (!bytes) {
      std::printf("  FAIL cannot read the file\n");
      all_good = false;
      continue;
    }
    if (coverage) {
      all_good = ShowCoverage(file, *bytes) && all_good;
      continue;
    }
    if (const BinReadResult read = ReadBinWheel(*bytes); read.text) {
      std::printf("  FAIL %s\n  NOT GOOD\n", NotABinWheel(file, read).c_str());
      all_good = false;
      continue;
    }
    const CheckReport report = CheckBinWheel(*bytes, scope);
    for (const auto& line : report.lines) std::printf("  %s\n", line.c_str());
    std::printf("  %s\n", report.good ? "GOOD" : "NOT GOOD");
    all_good = all_good && report.good;
  }
  return all_good ? 0 : 1;
}

}  // namespace wheelgen
