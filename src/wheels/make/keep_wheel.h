// Keeping a made wheel: it is checked (the exhaustive analysis when it fits in the time left,
// else the fast check of the guarantee alone; never kept unchecked), encoded as a short-form
// BIN file or in the compact text form, written over its file by the safe replace, and
// reported: a note when the library append tool will not take the BIN file, the faults that
// leave it unwritten, and a line when its prize counts were not counted (or, when asked for,
// the prize table).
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
};

enum class KeepVerdict {
  kReady,            // checked and encoded (CheckAndEncode), or written (KeepMadeWheel)
  kCannotBeKept,     // too large to check every draw, or beyond what the file form holds
  kTooLargeToCheck,  // the check found it too large even for the fast check
  kGuaranteeFails,
  kNotWritten,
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

// Writes `bytes`, the file of `wheel`, over `path` by the safe replace, with a note first when
// it is a BIN file the append tool will not add; false, with the fault told, when it is not
// written ("PATH is read-only." for a file the user made read-only).
bool WriteWheelFile(const std::string& path, const Wheel& wheel, KeptForm form,
                    const std::vector<uint8_t>& bytes, ToldLines& told);

// Why `path` was not written: "PATH is read-only." for a file the user made read-only, which the
// safe replace refuses, else "cannot write PATH".
std::string NotWrittenText(const std::string& path);

// The whole pipeline: check, encode, write, report.
KeptWheel KeepMadeWheel(const Wheel& wheel, const std::string& path, const KeepSettings& settings);

// The prize counts as a table of most and fewest games with h hits for each number correct.
std::vector<std::string> PrizeTableLines(const Wheel& wheel, const PrizeCounts& counts);

}  // namespace wheels
