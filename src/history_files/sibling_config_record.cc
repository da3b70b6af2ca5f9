/*
 * Reads and writes the text fields of the VARN.DEF record in place in its byte array: the current
 * history name and the printer names of its entries, each kept as a length byte plus characters.
 * Printer entries lie at a fixed stride, and an entry whose 21-byte field would run past the
 * record is treated as absent: it reads empty and writes to it are ignored.
 */
#include "history_files/sibling_config_record.h"

#include "history_files/history_name.h"
#include "history_files/short_string.h"

namespace history {

namespace {

constexpr const char* kNoPrinter = "PRN";

size_t PrinterOffset(int entry) {
  return sibling_offset::kPrinterEntries +
         sibling_offset::kPrinterEntrySize * static_cast<size_t>(entry - 1);
}

// Entry 4 starts at 282 + 294 × 3 = 1164 and its field ends at 1185, within 1285 bytes; entry 5
// would start at 1458, so only entries 1 to 4 pass, and 0 or below fails.
bool PrinterNameFits(int entry) {
  return entry >= 1 && PrinterOffset(entry) + 1 + kMaxPrinterNameLength <= kSiblingConfigSize;
}

}  // namespace

std::string SiblingConfigRecord::current_history() const {
  return HistoryNameOrNone(
      ReadShortString(&bytes[sibling_offset::kCurrentHistory], kMaxHistoryNameLength));
}

void SiblingConfigRecord::set_current_history(std::string_view name) {
  WriteShortString(&bytes[sibling_offset::kCurrentHistory], kMaxHistoryNameLength, name);
}

std::string SiblingConfigRecord::printer_name(int entry) const {
  if (!PrinterNameFits(entry)) return {};
  return ReadShortString(&bytes[PrinterOffset(entry)], kMaxPrinterNameLength);
}

void SiblingConfigRecord::set_printer_name(int entry, std::string_view name) {
  if (PrinterNameFits(entry))
    WriteShortString(&bytes[PrinterOffset(entry)], kMaxPrinterNameLength, name);
}

std::string SiblingPrinterName(const SiblingConfigRecord& config) {
  // A selected-printer byte of 0 or above 4 gives no entry, reads as empty and so falls back to
  // PRN.
  const std::string name = config.printer_name(config.bytes[sibling_offset::kSelectedPrinter]);
  return name.empty() ? kNoPrinter : name;
}

}  // namespace history
