/*
 * Converts draw histories between CSV text and the history file's contents. ImportCsv reads a
 * column line that fixes the drawn and bonus counts. It then takes rows one at a time through
 * BlockLines, splitting each with Fields and parsing its date with ParseIsoDate and its numbers
 * with CheckNumbers. It stops at the first fault and reports that line's number. The rows are then
 * sorted oldest first and packed under a header with one range, each as a three-byte date record
 * followed by its numbers; ExportCsv writes the same column layout back from a header and its
 * drawing bytes.
 */
#include "histavo/csv_history.h"

#include <algorithm>
#include <charconv>
#include <set>

#include "history_files/history_dates.h"
#include "history_files/history_header.h"
#include "text/text_format.h"

namespace histavo {

namespace {

using history::HistoryHeader;

constexpr int kFirstYear = 1950;
constexpr int kLastYear = 2077;  // the packed date holds 127 years

// Blanks and tabs go from both ends; a carriage return goes only from the end, which drops the CR
// of a CRLF line.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
    text.remove_suffix(1);
  return text;
}

// The fields of a line as spreadsheets write them: separated by commas, each one either bare or
// in double quotes ("2023-12-30"), where a comma is part of the field and "" stands for one
// quote. Blanks around a field are not part of it. Nullopt for a quote left open or text after
// a closing quote.
std::optional<std::vector<std::string>> Fields(std::string_view line) {
  std::vector<std::string> fields;
  while (true) {
    line = Trimmed(line);
    std::string field;
    if (line.starts_with('"')) {
      size_t at = 1;
      while (true) {
        const size_t quote = line.find('"', at);
        if (quote == std::string_view::npos) return std::nullopt;
        field.append(line.substr(at, quote - at));
        at = quote + 1;
        // A doubled quote is one quote in the field, so "a""b" gives a"b; any other character
        // after a quote closes the field.
        if (at < line.size() && line[at] == '"') {
          field += '"';
          ++at;
        } else {
          break;
        }
      }
      line.remove_prefix(at);
      const size_t comma = line.find(',');
      // Only blanks may stand between the closing quote and the comma, so "x"y is refused.
      if (!Trimmed(line.substr(0, comma)).empty()) return std::nullopt;
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma);
    } else {
      const size_t comma = line.find(',');
      field = Trimmed(line.substr(0, comma));
      line.remove_prefix(comma == std::string_view::npos ? line.size() : comma);
    }
    fields.push_back(std::move(field));
    // A trailing comma gives one more, empty field: "a," yields a and an empty field. An empty
    // line yields one empty field.
    if (line.empty()) return fields;
    line.remove_prefix(1);  // the comma
  }
}

constexpr std::string_view kQuoteFault =
    "a field in quotes must end with its closing quote, followed by a comma or the end of the "
    "line";

// A spreadsheet's "CSV UTF-8" starts the file with the byte order mark.
std::string_view WithoutByteOrderMark(std::string_view line) {
  constexpr std::string_view kMark = "\xEF\xBB\xBF";
  if (line.starts_with(kMark)) line.remove_prefix(kMark.size());
  return line;
}

std::optional<int> WholeNumber(std::string_view text) {
  int value = 0;
  if (text.empty() || text.size() > 4) return std::nullopt;
  // from_chars takes a leading minus but no plus or blanks, hence the sign check. At most four
  // characters keep the value within 9999, and "0012" gives 12.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
  return value;
}

// The columns "date,n1..nD,b1..bB": D and B, or nullopt.
std::optional<std::pair<int, int>> Columns(const std::vector<std::string>& fields) {
  // Column names must match exactly after trimming, quoted or not: "date,n1,n2,b1" gives 2 drawn
  // and 1 bonus. An n column after a b column, or a b column before any n column, is refused.
  if (fields.empty() || fields[0] != "date") return std::nullopt;
  int drawn = 0;
  int bonus = 0;
  for (size_t i = 1; i < fields.size(); ++i) {
    const std::string& field = fields[i];
    const bool is_drawn = bonus == 0 && field == "n" + std::to_string(drawn + 1);
    if (is_drawn) {
      ++drawn;
    } else if (drawn > 0 && field == "b" + std::to_string(bonus + 1)) {
      ++bonus;
    } else {
      return std::nullopt;
    }
  }
  if (drawn == 0 || drawn + bonus > history::kMaxNumbersPerDrawing) return std::nullopt;
  return std::pair{drawn, bonus};
}

struct Row {
  int line = 0;
  text::PackedDate date = 0;
  std::vector<uint8_t> numbers;
};

}  // namespace

std::optional<text::PackedDate> ParseIsoDate(std::string_view text) {
  // Only the fixed form is taken, so 2023-1-5 fails on its size. DaysInMonth gets the year as its
  // offset from kFirstYear.
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const auto year = WholeNumber(text.substr(0, 4));
  const auto month = WholeNumber(text.substr(5, 2));
  const auto day = WholeNumber(text.substr(8, 2));
  if (!year || !month || !day || *year < kFirstYear || *year > kLastYear || *month < 1 ||
      *month > 12 || *day < 1 || *day > history::DaysInMonth(*month, *year - kFirstYear)) {
    return std::nullopt;
  }
  return text::PackDate(*year, *month, *day);
}

std::string FormatIsoDate(text::PackedDate date) {
  char text[16];
  // The packed date is read as a year offset from 1950 above bit 9, the month in bits 5 to 8 and
  // the day in bits 0 to 4. Offset 73, month 12 and day 30 print as 2023-12-30.
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", kFirstYear + (date >> 9), (date >> 5) & 0x0F,
                date & 0x1F);
  return text;
}

std::string CheckNumbers(std::span<const std::string_view> drawn,
                         std::span<const std::string_view> bonus, int lowest, int highest,
                         std::vector<uint8_t>& numbers) {
  numbers.clear();
  // Repeats are checked within drawn and bonus separately, so a bonus number may equal a drawn
  // one. On a fault, numbers keeps the numbers taken before it.
  for (std::span<const std::string_view> group : {drawn, bonus}) {
    std::set<int> seen;
    for (std::string_view text : group) {
      const std::optional<int> number = WholeNumber(text);
      if (!number) return "\"" + text::ShownField(text) + "\" is not a number";
      if (*number < lowest || *number > highest) {
        return "number " + std::to_string(*number) + " is outside " + std::to_string(lowest) + "-" +
               std::to_string(highest);
      }
      if (!seen.insert(*number).second) return "number " + std::to_string(*number) + " is repeated";
      numbers.push_back(static_cast<uint8_t>(*number));
    }
  }
  return {};
}

ImportResult ImportCsv(std::string_view text, const ImportOptions& options) {
  // The whole text is passed as one block and goes through the same row loop.
  return ImportCsv(text::WholeText(text), options);
}

ImportResult ImportCsv(const text::ReadBlock& read, const ImportOptions& options) {
  ImportResult result;
  // Each fault returns the result with no contents and the line at fault.
  auto fail = [&result](int line, std::string what) {
    result.error_line = line;
    result.error = std::move(what);
    return result;
  };
  const std::string too_long =
      "the line is longer than " + std::to_string(kMaxLineLength) + " bytes";

  text::BlockLines lines(read, kMaxLineLength);
  std::string text;
  switch (lines.NextLine(text)) {
    case text::BlockLines::Next::kEnd:
      return fail(1, "the file is empty");
    case text::BlockLines::Next::kTooLong:
      return fail(1, too_long);
    case text::BlockLines::Next::kLine:
      break;
  }
  // Only the first line can carry a byte order mark.
  const std::optional<std::vector<std::string>> names = Fields(WithoutByteOrderMark(text));
  if (!names) return fail(1, std::string(kQuoteFault));
  const auto columns = Columns(*names);
  if (!columns) {
    return fail(1, "the first line must name the columns date,n1..nD and b1..bB (at most " +
                       std::to_string(history::kMaxNumbersPerDrawing) + " numbers)");
  }
  const auto [drawn, bonus] = *columns;
  const int lowest = options.numbers_from_zero ? 0 : 1;
  // highest only bounds the check here. Without the option, the header's range uses the largest
  // number found, not 99.
  const int highest = options.highest.value_or(kLargestNumber);

  std::vector<Row> rows;
  // Blank lines keep their numbers, so error_line matches the line in the file.
  for (int line = 2;; ++line) {
    const text::BlockLines::Next next = lines.NextLine(text);
    if (next == text::BlockLines::Next::kEnd) break;
    if (next == text::BlockLines::Next::kTooLong) return fail(line, too_long);
    // Blank lines are skipped before the count test, so blank lines after the 65,535th drawing do
    // not fail.
    if (Trimmed(text).empty()) continue;
    if (rows.size() == kMaxDrawings) {
      return fail(line, "more than " + std::to_string(kMaxDrawings) +
                            " drawings, the most a history holds");
    }
    const std::optional<std::vector<std::string>> quoted_fields = Fields(text);
    if (!quoted_fields) return fail(line, std::string(kQuoteFault));
    // The views point into quoted_fields, which lives until the end of this row.
    const std::vector<std::string_view> fields(quoted_fields->begin(), quoted_fields->end());
    if (fields.size() != static_cast<size_t>(1 + drawn + bonus)) {
      return fail(line, text::Plural(static_cast<int>(fields.size()), "field") +
                            " where the first line names " + std::to_string(1 + drawn + bonus));
    }
    Row row;
    row.line = line;
    const std::optional<text::PackedDate> date = ParseIsoDate(fields[0]);
    if (!date)
      return fail(line, "\"" + text::ShownField(fields[0]) + "\" is not a date (YYYY-MM-DD)");
    row.date = *date;
    const std::span<const std::string_view> numbers(fields);
    const std::string wrong =
        CheckNumbers(numbers.subspan(1, static_cast<size_t>(drawn)),
                     numbers.subspan(1 + static_cast<size_t>(drawn)), lowest, highest, row.numbers);
    if (!wrong.empty()) return fail(line, wrong);
    rows.push_back(std::move(row));
  }
  if (rows.empty()) return fail(0, "the file holds no drawings");
  // A history keeps its drawings oldest first (its first range starts on the first date, add
  // appends after the last); many published files list the newest first. Drawings of one day
  // keep the file's order.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.date < b.date; });

  int largest = 0;
  // Each row holds at least one drawn number, so max_element never sees an empty row.
  for (const Row& row : rows)
    largest = std::max<int>(largest, *std::max_element(row.numbers.begin(), row.numbers.end()));
  history::HistoryContents contents;
  HistoryHeader& header = contents.header;
  header.set_description(options.description);
  // keep_order leaves out the bitmap-allowed flag; without keep_order the flag is set.
  uint8_t flags = options.keep_order ? 0 : history::kFlagBitmapAllowed;
  if (options.numbers_from_zero) flags |= history::kFlagNumbersFromZero;
  header.set_flags(flags);
  header.set_pick_size(options.pick_size.value_or(drawn));
  header.set_drawn_count(drawn);
  header.set_bonus_count(bonus);
  header.set_range_count(1);
  header.set_range_entry(
      1, {rows.front().date, static_cast<uint8_t>(options.highest.value_or(std::max(largest, 1)))});
  // This fits 16 bits, as rows never exceed kMaxDrawings.
  header.set_drawing_count(static_cast<uint16_t>(rows.size()));
  for (const Row& row : rows) {
    // Each drawing is a three-byte date record followed by its numbers, drawn first.
    uint8_t record[3] = {0, 0, 0};
    history::SetDrawingDate(record, row.date);
    contents.drawings.insert(contents.drawings.end(), record, record + 3);
    contents.drawings.insert(contents.drawings.end(), row.numbers.begin(), row.numbers.end());
  }
  result.contents = std::move(contents);
  return result;
}

std::string ExportCsv(const HistoryHeader& header, std::span<const uint8_t> drawings) {
  std::string text = "date";
  for (int n = 1; n <= header.drawn_count(); ++n) text += ",n" + std::to_string(n);
  for (int b = 1; b <= header.bonus_count(); ++b) text += ",b" + std::to_string(b);
  text += '\n';
  const size_t size = header.record_size();
  // The loop stops at the header's drawing count or at the last record whole in the span,
  // whichever comes first; a partial record at the end is left out.
  for (size_t at = 0;
       at + size <= drawings.size() && at < static_cast<size_t>(header.drawing_count()) * size;
       at += size) {
    text += FormatIsoDate(history::DrawingDate(&drawings[at]));
    // Every byte from the numbers' offset to the record's end is printed, so the number of columns
    // follows record_size.
    for (size_t n = history::drawing_offset::kNumbers; n < size; ++n)
      text += "," + std::to_string(drawings[at + n]);
    text += '\n';
  }
  return text;
}

}  // namespace histavo
