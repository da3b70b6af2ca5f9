// Draw histories as CSV text: the first line names the columns (date, n1..nD drawn numbers,
// b1..bB bonus numbers), then one drawing a line as YYYY-MM-DD and the numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "history_files/history_format.h"
#include "text/block_lines.h"
#include "text/dates.h"

namespace histavo {

constexpr int kLargestNumber = 99;  // the numbers the suite plays

struct ImportOptions {
  std::optional<int> pick_size;  // default: the drawn count
  std::optional<int> highest;    // default: the largest number in the file
  std::string description;
  bool numbers_from_zero = false;
  bool keep_order = false;  // the numbers must come back in the order given
};

struct ImportResult {
  std::optional<history::HistoryContents> contents;
  int error_line = 0;  // the 1-based line at fault, 0 for a fault of the whole file
  std::string error;
};

constexpr size_t kMaxDrawings = 65535;   // the most a history holds
constexpr size_t kMaxLineLength = 4096;  // bytes of a line, without its "\n"

// The history the CSV text describes, with the header ready for WriteHistory. The text is read
// as the rows are taken, and reading stops at the first fault: a line longer than
// kMaxLineLength, or a row beyond kMaxDrawings.
ImportResult ImportCsv(const text::ReadBlock& read, const ImportOptions& options);
ImportResult ImportCsv(std::string_view text, const ImportOptions& options);

// The CSV text of a history: the column line, then one line per drawing.
std::string ExportCsv(const history::HistoryHeader& header, std::span<const uint8_t> drawings);

// YYYY-MM-DD, a real day from 1950 to 2077; nullopt otherwise.
std::optional<text::PackedDate> ParseIsoDate(std::string_view text);
std::string FormatIsoDate(text::PackedDate date);

// What is wrong with a drawing of `drawn` and `bonus` number texts for a game of numbers
// `lowest`..`highest`, or empty; the numbers go to `numbers` (drawn first).
std::string CheckNumbers(std::span<const std::string_view> drawn,
                         std::span<const std::string_view> bonus, int lowest, int highest,
                         std::vector<uint8_t>& numbers);

}  // namespace histavo
