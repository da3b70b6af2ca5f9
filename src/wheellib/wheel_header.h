// The header that describes one wheel outside a version-4 directory: the 82-byte record of a
// version-2 library directory (also the record form of a BIN file's header) and the 76-byte
// short form of a BIN header. Both give the wheel's fields and its 23 prize counts in the
// order a library stores them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "wheellib/library_format.h"
#include "wheellib/wheel_id.h"
#include "wheellib/wheel_validity.h"

namespace wheellib {

constexpr size_t kBinShortFormSize = 76;
constexpr size_t kBinRecordFormSize = kVersion2RecordSize;

// A header's fields are a wheel's (wheel_validity.h); the readers set full_wheel for a wheel that
// wins k with k right, which a library stores without its games.
struct WheelHeader : WheelFields {
  PrizeCounts counts{};
  // Which counts the header's form can state at all: the version-2 record has none for rows
  // or columns outside 3..7, and without-jackpot counts only below pick size 7.
  std::array<bool, kPrizeCount> statable{};
};

// A version-2 record (82 bytes): k at byte 6, N at 7, G at 8-9, P, w and m in byte 21, then
// 15 minimum and 15 maximum counts for rows 7 down to 3 and columns r down to 3; below pick
// size 7, row 7 of the maximum counts holds the without-jackpot counts.
WheelHeader ReadVersion2Header(std::span<const uint8_t, kBinRecordFormSize> record);

// The short form (76 bytes): N at byte 1, k * 16 + P at 3, G at 4-5, w * 16 + m at 6, prize
// words T1..T30 from byte 15. The library takes T1..T10 (minimum counts), T17..T19
// (without-jackpot counts) and T20..T29 (maximum counts).
WheelHeader ReadShortFormHeader(std::span<const uint8_t, kBinShortFormSize> header);
// The short form of `header` with the type letter `type`; the unused words are 0.
std::array<uint8_t, kBinShortFormSize> ShortFormHeaderBytes(const WheelHeader& header,
                                                            uint8_t type);

// The identifier of the header's wheel; nullopt when a field does not fit its place in it
// (such an identifier would name another wheel than the one the header describes).
std::optional<WheelId> CheckedWheelId(const WheelHeader& header);

}  // namespace wheellib
