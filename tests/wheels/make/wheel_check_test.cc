/*
 * Tests CheckBinWheel on BIN bytes. True wheels are encoded in short form with the prize counts
 * AnalyzeWheel gives, then damaged one way at a time. Each damage must turn the report bad and
 * bring a line starting "FAIL" that names the fault. Report lines start with "ok", "FAIL", "note"
 * or "form".
 */
#include "wheels/make/wheel_check.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "wheels/core/prize_analysis.h"
#include "wheels/core/wheel_fixtures.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_maker.h"

namespace {

using wheels::CheckBinWheel;
using wheels::CheckReport;
using wheels::Wheel;
using wheels_test::MakeTestWheel;

// The stated counts are the analysed ones, so undamaged bytes must pass.
std::vector<uint8_t> TrueBin(const Wheel& wheel) {
  return wheels::EncodeShortFormBin(wheel, wheels::AnalyzeWheel(wheel).counts);
}

// A line matches if it starts with start and contains part anywhere; an empty part matches any
// line with that prefix.
bool HasLine(const CheckReport& report, const std::string& start, const std::string& part) {
  for (const auto& line : report.lines) {
    if (line.rfind(start, 0) == 0 && line.find(part) != std::string::npos) return true;
  }
  return false;
}

// Joins the report lines, to print when an expectation fails.
std::string Lines(const CheckReport& report) {
  std::string text;
  for (const auto& line : report.lines) text += line + "\n";
  return text;
}

TEST(CheckBinWheel, VouchesForATrueWheel) {
  const CheckReport report = CheckBinWheel(TrueBin(wheels_test::ThreeGamesOfTen()));
  EXPECT_TRUE(report.good) << Lines(report);
  EXPECT_TRUE(HasLine(report, "ok", "win 3 with 6 right holds")) << Lines(report);
  EXPECT_TRUE(HasLine(report, "ok", "23 stated prize counts match")) << Lines(report);
}

TEST(CheckBinWheel, RefusesTheWheelWithAnyOneGameRemoved) {
  // Six games is the least a pick-6 wheel of 7 numbers can win 5 with 5 right with, so every
  // game of it is needed.
  const auto made = wheels::MakeWheel({6, 7, 5, 5, 0, 1, 1000, {}});
  ASSERT_TRUE(made.wheel) << made.error;
  ASSERT_EQ(made.wheel->GameCount(), 6);
  const std::vector<uint8_t> bytes = TrueBin(*made.wheel);
  ASSERT_TRUE(CheckBinWheel(bytes).good);
  for (int removed = 0; removed < 6; ++removed) {
    std::vector<uint8_t> cut = bytes;
    // Games start at byte 76 and take 6 bytes each, so this removes game removed+1. Byte 4 is set
    // to 5 to match the five games left, so only the guarantee can fail.
    cut.erase(cut.begin() + 76 + 6 * removed, cut.begin() + 76 + 6 * (removed + 1));
    cut[4] = 5;
    const CheckReport report = CheckBinWheel(cut);
    EXPECT_FALSE(report.good) << "game " << removed + 1;
    EXPECT_TRUE(HasLine(report, "FAIL", "win 5 with 5 right does not hold")) << Lines(report);
  }
}

TEST(CheckBinWheel, NamesTheDrawsAFailingGuaranteeMisses) {
  // The Fano plane less its game 1 2 3: the pairs of that game are the only draws of 2 that
  // no game holds.
  const Wheel cut = MakeTestWheel(
      3, 7, 2, 2, 0, {{1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
  const std::vector<uint8_t> bytes = TrueBin(cut);
  // The three missed pairs are out of C(7,2) = 21 draws of 2.
  const std::vector<std::string> told = {
      "FAIL guarantee win 2 with 2 right does not hold: misses 3 of 21 draws with 2 right",
      "     they are:", "       1 2", "       1 3", "       2 3"};
  // Both scopes list the misses; they differ only in comparing the counts.
  for (auto scope : {wheels::CheckScope::kEverything, wheels::CheckScope::kGuaranteeOnly}) {
    const CheckReport report = CheckBinWheel(bytes, scope);
    EXPECT_FALSE(report.good);
    const auto at = std::search(report.lines.begin(), report.lines.end(), told.begin(), told.end());
    EXPECT_NE(at, report.lines.end()) << Lines(report);
    // Only the full check compares the prize counts.
    EXPECT_EQ(HasLine(report, "ok", "prize counts match"), scope == wheels::CheckScope::kEverything)
        << Lines(report);
  }
  // More misses than are listed: the first ten are shown.
  const Wheel two_games = MakeTestWheel(3, 9, 2, 2, 0, {{1, 2, 3}, {4, 5, 6}});
  const CheckReport report = CheckBinWheel(TrueBin(two_games), wheels::CheckScope::kGuaranteeOnly);
  EXPECT_TRUE(HasLine(report, "FAIL", "misses 30 of 36 draws with 2 right")) << Lines(report);
  EXPECT_TRUE(HasLine(report, "     the first 10 of them:", "")) << Lines(report);
  EXPECT_EQ(report.lines.back(), "       2 7") << Lines(report);
}

TEST(CheckBinWheel, RefusesEveryPrizeCountOffByOne) {
  const std::vector<uint8_t> bytes = TrueBin(wheels_test::ThreeGamesOfTen());
  // Library entry e is short-form word T1..T10, T17..T19, T20..T29.
  const int word_of_entry[23] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 17, 18,
                                 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29};
  for (int e = 0; e < 23; ++e) {
    for (int delta : {-1, 1}) {
      std::vector<uint8_t> off = bytes;
      // Word w sits at byte 15 + 2(w - 1), low byte first. Entry 11 maps to word 17 and so to byte
      // 47.
      const size_t at = 15 + 2 * (word_of_entry[e] - 1);
      const int value = off[at] | off[at + 1] << 8;
      // A count of 0 cannot drop by one.
      if (value + delta < 0) continue;
      off[at] = static_cast<uint8_t>(value + delta);
      const CheckReport report = CheckBinWheel(off);
      EXPECT_FALSE(report.good) << "entry " << e + 1;
      EXPECT_TRUE(HasLine(report, "FAIL prize count " + std::to_string(e + 1) + " ",
                          "stated " + std::to_string(value + delta)))
          << Lines(report);
      // Only the count is wrong, so the guarantee must still be reported as holding.
      EXPECT_TRUE(HasLine(report, "ok", "holds")) << Lines(report);
    }
  }
}

TEST(CheckBinWheel, ReadsTheRecordFormAndComparesWhatItCanState) {
  // The Fano plane: pick 3 over 7, every pair in exactly one game, so it wins 2 with 2 right.
  // Of its counts the record form holds only 3 correct with 3 hits: fewest 0, most 1.
  const Wheel fano = MakeTestWheel(
      3, 7, 2, 2, 0, {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}});
  // A hand-built record form: an 82-byte header followed by the seven Fano games. Byte 21 packs 2
  // and 2 three bits apart.
  std::vector<uint8_t> bytes(82, 0);
  bytes[1] = 'C';
  bytes[6] = 3;
  bytes[7] = 7;
  bytes[8] = 7;
  bytes[21] = 2 << 3 | 2;
  bytes[22 + 2 * 14] = 0;  // minimum word 15: row 3, column 3
  bytes[22 + 2 * 29] = 1;  // maximum word 30: row 3, column 3
  bytes.insert(bytes.end(), fano.positions.begin(), fano.positions.end());

  CheckReport report = CheckBinWheel(bytes);
  EXPECT_TRUE(report.good) << Lines(report);
  EXPECT_TRUE(HasLine(report, "form", "record")) << Lines(report);
  // The record states 2 of the 23 counts, so 21 have no place.
  EXPECT_TRUE(HasLine(report, "note", "21 prize counts have no place")) << Lines(report);

  // The stated maximum 2 is above the 1 the games give.
  bytes[22 + 2 * 29] = 2;
  report = CheckBinWheel(bytes);
  EXPECT_FALSE(report.good);
  EXPECT_TRUE(HasLine(report, "FAIL prize count 14 ", "stated 2, the games give 1"))
      << Lines(report);
}

TEST(CheckBinWheel, ExplainsDamagedOrHostileContents) {
  const Wheel good = wheels_test::ThreeGamesOfTen();
  // Applies one change to a fresh true encoding. The expected messages show byte 3 holding pick
  // and power, and byte 6 holding win and right. "asks for 94" is 76 header bytes plus three games
  // of 6.
  auto with = [&](auto change) {
    std::vector<uint8_t> bytes = TrueBin(good);
    change(bytes);
    return bytes;
  };
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* part;
  } cases[] = {
      {"position 0", with([](auto& b) { b[76] = 0; }), "position 0 is outside 1..10"},
      {"position past N", with([](auto& b) { b[81] = 11; }), "position 11 is outside 1..10"},
      {"duplicate", with([](auto& b) { b[77] = 1; }), "position 1 appears twice"},
      {"unsorted", with([](auto& b) {
         b[76] = 3;
         b[78] = 1;
       }),
       "not in ascending order"},
      {"power positions missing", with([](auto& b) { b[3] = 0x61; }),
       "does not start with the power positions 1..1"},
      {"pick size 11", with([](auto& b) {
         b[3] = 0xB0;
         b.resize(76 + 11 * 3);
       }),
       "pick size 11"},
      {"numbers below pick size", with([](auto& b) { b[1] = 5; }), "5 numbers used"},
      {"win above pick size", with([](auto& b) { b[6] = 0x77; }), "win 7 with 7 right"},
      {"right below win", with([](auto& b) { b[6] = 0x32; }), "right size must"},
      {"four power numbers", with([](auto& b) { b[3] = 0x64; }), "4 power numbers"},
      {"truncated", with([](auto& b) { b.pop_back(); }), "asks for 94"},
      {"full wheel lacking games", with([](auto& b) { b[6] = 0x66; }), "every one of the 210"},
      {"too large to check",
       [] {
         // Pick 10 of 130 numbers with 10 right is refused as too large, and its counts are left
         // empty.
         Wheel big = MakeTestWheel(10, 130, 4, 10, 0, {{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
         return wheels::EncodeShortFormBin(big, {});
       }(),
       "too large to check"},
  };
  for (const auto& c : cases) {
    const CheckReport report = CheckBinWheel(c.bytes);
    EXPECT_FALSE(report.good) << c.name;
    EXPECT_TRUE(HasLine(report, "FAIL", c.part)) << c.name << "\n" << Lines(report);
  }
}

}  // namespace
