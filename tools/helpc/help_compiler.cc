/*
 * Compiles help source texts into one binary help file. CompileHelp reads each source line by
 * line, converts each line it keeps from UTF-8 to code-page-437 bytes through ToCp437 and the
 * Cp437Bytes table, and gathers entries that begin at "@area" lines. CheckEntry trims and checks
 * an entry once the next header or the end of its source closes it. Area numbers must be unique
 * across all sources. The entries are then sorted by area and laid out as a little-endian header,
 * an index of six bytes an entry, and a text area of length-prefixed lines.
 */
#include "tools/helpc/help_compiler.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/cp437.h"
#include "text/help_file_format.h"

namespace helpc {

namespace {
// One help entry as read; title and body already hold code-page-437 bytes, so their sizes count
// characters.
struct Entry {
  int area = 0;
  std::string title;
  std::vector<std::string> body;
  std::string where;  // the source line of its header
};

// UTF-8 characters back to the code-page-437 bytes that show them.
const std::map<std::string, uint8_t, std::less<>>& Cp437Bytes() {
  static const std::map<std::string, uint8_t, std::less<>> table = [] {
    std::map<std::string, uint8_t, std::less<>> map;
    // From 1 on, so that a blank is the blank of 20h rather than the empty cell 00h.
    for (int byte = 1; byte < 256; ++byte) {
      // emplace keeps the first byte given for a UTF-8 text, so if two bytes showed as the same
      // character the lower one would be used.
      map.emplace(std::string(platform::Cp437ToUtf8(static_cast<uint8_t>(byte))),
                  static_cast<uint8_t>(byte));
    }
    return map;
  }();
  return table;
}

// The byte count of a UTF-8 character from its lead byte: 0xC3 gives 2 and 0xE2 gives 3. It
// returns 0 for a continuation byte (0x80..0xBF) or a lead byte above 0xF7.
size_t Utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// The line as code-page-437 bytes, or nullopt with `error` set.
std::optional<std::string> ToCp437(std::string_view line, std::string& error) {
  std::string bytes;
  for (size_t i = 0; i < line.size();) {
    // Continuation bytes are not checked here; a malformed sequence is not a key of the table, so
    // it fails at the lookup below.
    size_t length = Utf8Length(static_cast<unsigned char>(line[i]));
    if (length == 0 || i + length > line.size()) {
      error = "the text is not valid UTF-8";
      return std::nullopt;
    }
    std::string_view character = line.substr(i, length);
    // A length of 1 means the byte is below 0x80, so the comparison on the char holds whether char
    // is signed or not.
    if (length == 1 && (character[0] < 0x20 || character[0] == 0x7F)) {
      error = character[0] == '\t' ? "tabs are not allowed; use blanks"
                                   : "control characters are not allowed";
      return std::nullopt;
    }
    auto found = Cp437Bytes().find(character);
    if (found == Cp437Bytes().end()) {
      error = "the character \"" + std::string(character) + "\" does not exist in code page 437";
      return std::nullopt;
    }
    bytes += static_cast<char>(found->second);
    i += length;
  }
  return bytes;
}

// Only blanks and carriage returns go, so a CRLF source reads like an LF one. A trailing tab stays
// and is refused by ToCp437. An all-blank line becomes empty.
std::string TrimRight(std::string_view text) {
  size_t end = text.find_last_not_of(" \r");
  return std::string(end == std::string_view::npos ? "" : text.substr(0, end + 1));
}

// The lines are already right-trimmed, so a blank line is an empty string here.
void DropBlankEdges(std::vector<std::string>& body) {
  while (!body.empty() && body.back().empty()) body.pop_back();
  auto first =
      std::find_if(body.begin(), body.end(), [](const std::string& l) { return !l.empty(); });
  body.erase(body.begin(), first);
}

// Checks the finished entry; returns an error message or empty.
std::string CheckEntry(Entry& entry) {
  // CheckEntry changes the entry it checks, so the stored body is the trimmed one; it must run on
  // each entry before the layout in CompileHelp.
  DropBlankEdges(entry.body);
  if (entry.body.empty())
    return entry.where + ": area " + std::to_string(entry.area) + " has no text";
  if (static_cast<int>(entry.body.size()) > kMostBodyLines) {
    return entry.where + ": area " + std::to_string(entry.area) + " has " +
           std::to_string(entry.body.size()) + " lines; an entry holds at most " +
           std::to_string(kMostBodyLines);
  }
  return {};
}

// Little-endian 16-bit word: 300 gives 0x2C, then 0x01.
void PutWord(std::vector<uint8_t>& bytes, int value) {
  bytes.push_back(static_cast<uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<uint8_t>(value >> 8));
}

std::optional<int> ParseArea(std::string_view text) {
  // At most five digits keep the value within 99999, so it cannot overflow; the caller checks it
  // against kHighestArea. "00300" gives 300.
  if (text.empty() || text.size() > 5) return std::nullopt;
  int value = 0;
  for (char ch : text) {
    if (ch < '0' || ch > '9') return std::nullopt;
    value = value * 10 + (ch - '0');
  }
  return value;
}
}  // namespace

CompileResult CompileHelp(const std::vector<SourceText>& sources) {
  std::vector<Entry> entries;
  std::map<int, std::string> seen;  // area -> where it was first given
  // line_number and in_entry start over for each source, so an entry never runs on into the next
  // file, and each file must begin its text with an "@area" line. seen spans all sources.
  for (const SourceText& source : sources) {
    size_t start = 0;
    int line_number = 0;
    bool in_entry = false;
    while (start < source.text.size()) {
      size_t end = source.text.find('\n', start);
      if (end == std::string::npos) end = source.text.size();
      std::string raw = TrimRight(std::string_view(source.text).substr(start, end - start));
      // A final newline leaves start at the text's size, so no empty last line is read.
      start = end + 1;
      ++line_number;
      std::string where = source.name + ":" + std::to_string(line_number);
      // Comment lines are skipped before conversion, so they may hold any bytes.
      if (!raw.empty() && raw[0] == '#') continue;

      std::string error;
      std::optional<std::string> line = ToCp437(raw, error);
      if (!line) return {{}, where + ": " + error};

      // This is a prefix test. "@areaX" also lands here and then fails in ParseArea; "@area300"
      // with no title fails the title check.
      if (line->rfind("@area", 0) == 0) {
        if (in_entry) {
          if (std::string problem = CheckEntry(entries.back()); !problem.empty())
            return {{}, problem};
        }
        std::string rest = line->substr(5);
        size_t number_start = rest.find_first_not_of(' ');
        // number_end is npos when nothing follows the number; the substr below then takes the rest
        // of the line.
        size_t number_end = rest.find(' ', number_start == std::string::npos ? 0 : number_start);
        std::optional<int> area;
        if (number_start != std::string::npos) {
          area = ParseArea(std::string_view(rest).substr(number_start, number_end - number_start));
        }
        if (!area || *area > kHighestArea) {
          return {{},
                  where + ": \"@area\" needs an area number 0.." + std::to_string(kHighestArea) +
                      " and a title"};
        }
        std::string title;
        if (number_end != std::string::npos) {
          size_t title_start = rest.find_first_not_of(' ', number_end);
          if (title_start != std::string::npos) title = rest.substr(title_start);
        }
        // title is in code-page-437 bytes, so its size is its character count.
        if (title.empty() || static_cast<int>(title.size()) > kLongestTitle) {
          return {{},
                  where + ": the title of area " + std::to_string(*area) + " must have 1.." +
                      std::to_string(kLongestTitle) + " characters"};
        }
        if (auto [it, added] = seen.emplace(*area, where); !added) {
          return {{},
                  where + ": area " + std::to_string(*area) + " is already given at " + it->second};
        }
        entries.push_back({*area, title, {}, where});
        in_entry = true;
        continue;
      }
      // Blank lines before the first header are allowed; any other text is not.
      if (!in_entry) {
        if (line->empty()) continue;
        return {{}, where + ": text before the first \"@area\" line"};
      }
      if (static_cast<int>(line->size()) > kLongestLine) {
        return {{},
                where + ": the line has " + std::to_string(line->size()) +
                    " characters; help lines hold at most " + std::to_string(kLongestLine)};
      }
      entries.back().body.push_back(*line);
    }
    if (in_entry) {
      if (std::string problem = CheckEntry(entries.back()); !problem.empty()) return {{}, problem};
    }
  }
  if (entries.empty()) return {{}, "no help entries were given"};

  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.area < b.area; });
  std::vector<uint8_t> index;
  std::vector<uint8_t> text;
  for (const Entry& entry : entries) {
    // width is the widest of the title and the body lines. The checks keep it at most 76, so it
    // fits a byte.
    size_t width = entry.title.size();
    for (const std::string& line : entry.body) width = std::max(width, line.size());
    // Checked before each entry so that the offset put below fits a 16-bit word.
    if (text.size() + 1 > 0xFFFF) return {{}, entry.where + ": the help texts exceed 65,535 bytes"};
    PutWord(index, entry.area);
    // The stored offset is the entry's position in the text area plus one, so the first entry gets
    // 1.
    PutWord(index, static_cast<int>(text.size()) + 1);
    // The count includes the title line, so 254 body lines give 255.
    index.push_back(static_cast<uint8_t>(entry.body.size() + 1));
    index.push_back(static_cast<uint8_t>(width));
    text.push_back(static_cast<uint8_t>(entry.title.size()));
    text.insert(text.end(), entry.title.begin(), entry.title.end());
    for (const std::string& line : entry.body) {
      text.push_back(static_cast<uint8_t>(line.size()));
      text.insert(text.end(), line.begin(), line.end());
    }
  }
  // The index takes six bytes an entry, so more than 10,922 entries push it past 65,535 bytes; the
  // last entry's lines can also push the text past that size.
  if (text.size() > 0xFFFF || index.size() > 0xFFFF)
    return {{}, "the help texts exceed 65,535 bytes"};

  // The file is the magic bytes, then words for the index size, the text size and the entry count,
  // then the index and the text.
  std::vector<uint8_t> file(std::begin(text::kHelpMagic), std::end(text::kHelpMagic));
  PutWord(file, static_cast<int>(index.size()));
  PutWord(file, static_cast<int>(text.size()));
  PutWord(file, static_cast<int>(entries.size()));
  file.insert(file.end(), index.begin(), index.end());
  file.insert(file.end(), text.begin(), text.end());
  return {file, {}};
}

}  // namespace helpc
