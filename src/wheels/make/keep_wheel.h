// Keeping a made wheel: it is checked by the exhaustive analysis (when that does not fit in the
// time left, the fast check of the guarantee tells what to say, and the wheel is not kept: a
// file without its prize counts would fail its own check), encoded as a short-form BIN file or
// in the compact text form, written over its file by the safe replace, and reported: a note
// when the library append tool will not take the BIN file, the faults that leave it unwritten,
// and, when asked for, the prize table. A file that holds another wheel (or no wheel) is replaced
// only when the caller says so: two wheels of one guarantee share a file name, and the second must
// not take the place of the first unasked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "wheels/core/wheel.h"
#include "wheels/make/made_wheel_check.h"
#include "wheels/make/told_line.h"

namespace wheels {

enum class KeptForm { kBin, kText };

struct KeepSettings {
  KeptForm form = KeptForm::kBin;
  std::vector<std::string> comments;  // the first lines of the text form
  CheckLimits limits;                 // what the check may take
  bool prize_table = false;           // a wheel whose prizes were counted shows them as a table
  // Whatever the file at the path holds is replaced: the user named the file, or asked for it.
  // Otherwise only a file that holds this very wheel (a run made again) is.
  bool replace_other = false;
};

enum class KeepVerdict {
  kReady,            // checked and encoded (CheckAndEncode), or written (KeepMadeWheel)
  kCannotBeKept,     // too large to check every draw, or beyond what the file form holds
  kTooLargeToCheck,  // the check found it too large even for the fast check
  kGuaranteeFails,
  kPrizesNotCounted,  // the analysis did not fit in the time left, or was stopped
  kNotWritten,
  kOtherFileThere,  // the path holds another wheel, or a file that is not one: left as it is
};

struct KeptWheel {
  KeepVerdict verdict = KeepVerdict::kReady;
  MadeWheelCheck check;        // when the check was made
  std::vector<uint8_t> bytes;  // the file, once it is encoded
  ToldLines told;              // in the order they are to be shown
};

// Why `wheel` can never be kept at `path` in `form`, whatever the time: too large to check
// every draw, not a short-form BIN file the append tool takes, or positions the text form
// cannot name. Empty when it can be.
std::string KeepProblem(const Wheel& wheel, const std::string& path, KeptForm form);

// The check and the file's bytes, without writing them.
KeptWheel CheckAndEncode(const Wheel& wheel, const std::string& path, const KeepSettings& settings);

// Why the file at `path` is not to be replaced by `wheel` kept in `form` unasked: it holds
// another wheel ("PATH holds another wheel (pick 6, ...); not replaced") or something that is
// not a wheel of that form. Empty when there is no file there, or when it holds this wheel (the
// same guarantee and games; its prize counts may differ).
std::string OtherFileThere(const std::string& path, const Wheel& wheel, KeptForm form);

// Writes `bytes`, the file of `wheel`, over `path` by the safe replace, with a note first when
// it is a BIN file the append tool will not add; otherwise tells why not: kOtherFileThere (see
// OtherFileThere) unless `replace_other`, or kNotWritten ("PATH is read-only." for a file the
// user made read-only).
KeepVerdict WriteWheelFile(const std::string& path, const Wheel& wheel, KeptForm form,
                           const std::vector<uint8_t>& bytes, bool replace_other, ToldLines& told);

// Why `path` was not written: "PATH is read-only." for a file the user made read-only, which the
// safe replace refuses, else "cannot write PATH".
std::string NotWrittenText(const std::string& path);

// The whole pipeline: check, encode, write, report. A file there that is not to be replaced is
// found before the check, which may take long.
KeptWheel KeepMadeWheel(const Wheel& wheel, const std::string& path, const KeepSettings& settings);

// The prize counts as a table of most and fewest games with h hits for each number correct.
std::vector<std::string> PrizeTableLines(const Wheel& wheel, const PrizeCounts& counts);

}  // namespace wheels
