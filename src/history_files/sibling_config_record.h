// VARN.DEF, the configuration of the draw history program Histavo: its size, the offsets of the
// fields VARNW reads, and the record as bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace history {

constexpr const char* kSiblingProgramName = "VARN.EXE";
constexpr const char* kSiblingConfigName = "VARN.DEF";
constexpr size_t kSiblingConfigSize = 1285;

namespace sibling_offset {
constexpr size_t kTextMode = 0;
constexpr size_t kNoSnowCheck = 1;
constexpr size_t kColourScheme = 2;  // 8 bytes
constexpr size_t kMarker = 10;
constexpr size_t kCurrentHistory = 266;  // String[8], without ".SLH"
constexpr size_t kPrinterEntries = 282;  // entry i at 282 + 294 × (i - 1)
constexpr size_t kPrinterEntrySize = 294;
constexpr size_t kSelectedPrinter = 1179;
}  // namespace sibling_offset

constexpr size_t kMaxPrinterNameLength = 20;

// VARN.DEF as read; bytes VARNW does not use are kept as they are.
struct SiblingConfigRecord {
  std::array<uint8_t, kSiblingConfigSize> bytes{};

  // The name of Histavo's current history file; empty when it is none or not a history name
  // (history_name.h).
  std::string current_history() const;
  void set_current_history(std::string_view name);
  // The device name of printer entry `entry` (1-based), at most 20 characters; empty for an
  // entry whose name would lie outside the record.
  std::string printer_name(int entry) const;
  void set_printer_name(int entry, std::string_view name);
};

// The device name of the printer selected in `config`, or "PRN" when none is selected or its
// name is empty.
std::string SiblingPrinterName(const SiblingConfigRecord& config);

}  // namespace history
