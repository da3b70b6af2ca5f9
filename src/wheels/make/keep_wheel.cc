/*
 * Keeps a made wheel through a fixed order of steps. KeepMadeWheel first refuses a file at the
 * path that holds something else, unless replacing is allowed. CheckAndEncode then applies the
 * hard limits in KeepProblem, runs the timed check and encodes the wheel as text or short-form
 * BIN. WriteWheelFile writes it by the safe replace, and the prize table follows only after a
 * successful write. Each step returns at its first fault with a verdict, and all messages gather
 * in `told` in the order they arose.
 */
#include "wheels/make/keep_wheel.h"

#include <cstdio>
#include <optional>

#include "platform/files.h"
#include "wheels/core/prize_analysis.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/wheel_text.h"

namespace wheels {

namespace {

// Formats into a 128-byte buffer; snprintf cuts any longer result short rather than overrunning
// it.
std::string Printed(const char* format, auto... values) {
  char line[128];
  std::snprintf(line, sizeof line, format, values...);
  return line;
}

}  // namespace

std::string KeepProblem(const Wheel& wheel, const std::string& path, KeptForm form) {
  // These limits do not depend on time, so they are tested before the check, which may be long.
  if (AnalysisWork(wheel) > kMaxAnalysisWork) {
    return path + " is too large to check every draw; not written";
  }
  const std::string unusable = ShortFormProblem(wheel);
  if (!unusable.empty()) return path + ": " + unusable + "; not written";
  if (form == KeptForm::kText && wheel.numbers_used > kMaxTextPosition) {
    return path + ": the text form names positions up to " + std::to_string(kMaxTextPosition) +
           "; not written";
  }
  return "";
}

KeptWheel CheckAndEncode(const Wheel& wheel, const std::string& path,
                         const KeepSettings& settings) {
  KeptWheel kept;
  const std::string problem = KeepProblem(wheel, path, settings.form);
  if (!problem.empty()) {
    kept.verdict = KeepVerdict::kCannotBeKept;
    kept.told.push_back({true, problem});
    return kept;
  }
  // The check either counts every prize within `settings.limits` or falls back to the guarantee
  // alone; the branches below sort out its outcome.
  kept.check = CheckMadeWheel(wheel, settings.limits);
  if (kept.check.too_large) {
    kept.verdict = KeepVerdict::kTooLargeToCheck;
    kept.told.push_back({true, path + ": " + kept.check.note + "; not written"});
    return kept;
  }
  if (!kept.check.guarantee_holds) {
    kept.verdict = KeepVerdict::kGuaranteeFails;
    kept.told.push_back({true, "the made wheel fails its guarantee; not written"});
    return kept;
  }
  if (!kept.check.counted) {
    // A file with 0 for every prize count would fail its own check and still be taken by the
    // append tool.
    kept.verdict = KeepVerdict::kPrizesNotCounted;
    kept.told.push_back({true, kept.check.note +
                                   "; the guarantee holds (fast check), but a file without its "
                                   "prize counts fails its own check: " +
                                   path + " not written; give the run more seconds"});
    return kept;
  }
  if (settings.form == KeptForm::kText) {
    // Both encodings take the counts, which are known to be the analysis's at this point because
    // `counted` was true.
    const std::string text = WheelText(wheel, kept.check.counts, settings.comments);
    kept.bytes.assign(text.begin(), text.end());
  } else {
    kept.bytes = EncodeShortFormBin(wheel, kept.check.counts);
  }
  return kept;
}

std::string OtherFileThere(const std::string& path, const Wheel& wheel, KeptForm form) {
  // A missing file is never in the way.
  if (!platform::FileExists(path)) return "";
  // No BIN wheel is larger: such a file is not read whole only to be refused.
  if (form == KeptForm::kBin && platform::FileSize(path).value_or(0) > wheellib::kLargestBinFile) {
    return path + " holds a file that is not a wheel (larger than any BIN wheel); not replaced";
  }
  const auto bytes = platform::ReadWholeFile(path);
  if (!bytes) return path + " is there and cannot be read; not replaced";
  std::optional<Wheel> there;
  std::string error;
  if (form == KeptForm::kBin) {
    BinReadResult read = ReadBinWheel(*bytes);
    if (read.wheel) there = std::move(read.wheel->wheel);
    error = read.error;
  } else {
    TextWheelRead read = ParseWheelText(std::string(bytes->begin(), bytes->end()));
    if (read.wheel) there = std::move(read.wheel->wheel);
    error = read.error;
  }
  if (!there) {
    return path + " holds a file that is not a wheel (" + error + "); not replaced";
  }
  // Same shape and same positions make it this wheel even when its prize counts differ, so a run
  // made again may overwrite its own file.
  if (SameShape(*there, wheel) && there->positions == wheel.positions) return "";
  return path + " holds another wheel (" + DescribeWheel(*there) + "); not replaced";
}

KeepVerdict WriteWheelFile(const std::string& path, const Wheel& wheel, KeptForm form,
                           const std::vector<uint8_t>& bytes, bool replace_other, ToldLines& told) {
  if (!replace_other) {
    std::string other = OtherFileThere(path, wheel, form);
    if (!other.empty()) {
      told.push_back({true, std::move(other)});
      return KeepVerdict::kOtherFileThere;
    }
  }
  if (form == KeptForm::kBin) {
    // The append refusal is only a note: the BIN file is still written.
    const std::string refusal = AppendRefusal(wheel);
    if (!refusal.empty()) told.push_back({true, "note: " + path + ": " + refusal});
  }
  if (platform::SafeReplace(path, bytes)) return KeepVerdict::kReady;
  told.push_back({true, NotWrittenText(path)});
  return KeepVerdict::kNotWritten;
}

std::string NotWrittenText(const std::string& path) {
  // The read-only case is tested only after the write failed, to give the user a more exact
  // reason.
  return platform::IsReadOnlyFile(path) ? path + " is read-only." : "cannot write " + path;
}

KeptWheel KeepMadeWheel(const Wheel& wheel, const std::string& path, const KeepSettings& settings) {
  // Found before CheckAndEncode so that a refusal does not wait for the check. WriteWheelFile
  // looks at the file once more just before writing.
  if (!settings.replace_other) {
    std::string other = OtherFileThere(path, wheel, settings.form);
    if (!other.empty()) {
      KeptWheel refused;
      refused.verdict = KeepVerdict::kOtherFileThere;
      refused.told.push_back({true, std::move(other)});
      return refused;
    }
  }
  KeptWheel kept = CheckAndEncode(wheel, path, settings);
  if (kept.verdict != KeepVerdict::kReady) return kept;
  kept.verdict =
      WriteWheelFile(path, wheel, settings.form, kept.bytes, settings.replace_other, kept.told);
  if (kept.verdict != KeepVerdict::kReady) return kept;
  // The table is shown only for a wheel that was checked, counted and written.
  if (settings.prize_table) {
    for (std::string& line : PrizeTableLines(wheel, kept.check.counts)) {
      kept.told.push_back({false, std::move(line)});
    }
  }
  return kept;
}

// The first row shows k correct without the jackpot: a dash, then three counts from
// kWithoutJackpotStart. Four rows follow for k, k-1, k-2 and k-3 correct. Each row has two halves:
// the most games with h hits (from kMaximumStart), then the fewest (from 0). Row r starts each
// half with r dashes and then 4-r counts found by MinimumEntry, so row 0 shows four counts and row
// 3 shows three dashes and one count.
std::vector<std::string> PrizeTableLines(const Wheel& wheel, const PrizeCounts& counts) {
  const int k = wheel.pick_size;
  std::vector<std::string> lines = {
      "  correct  most games with h hits      fewest games with h hits"};
  std::string line = Printed("  %7d  w/o jackpot:    -", k);
  for (int i = 0; i < 3; ++i) line += Printed(" %5u", counts[kWithoutJackpotStart + i]);
  lines.push_back(line);
  for (int row = 0; row < 4; ++row) {
    line = Printed("  %7d  ", k - row);
    for (int pass = 0; pass < 2; ++pass) {
      const int base = pass == 0 ? kMaximumStart : 0;
      for (int column = 0; column < row; ++column) line += "     -";
      for (int column = 0; column <= 3 - row; ++column) {
        line += Printed(" %5u", counts[base + MinimumEntry(row, column)]);
      }
      // Four spaces part the "most" half from the "fewest" half.
      if (pass == 0) line += "    ";
    }
    lines.push_back(line);
  }
  return lines;
}

}  // namespace wheels
