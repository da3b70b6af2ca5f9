// Turns the help source texts into the help file the viewer reads.
//
// Source format (UTF-8 text, one or more files):
//   # a line starting with '#' is a comment
//   @area 300 Numbers Entry        starts the entry of area 300 with the title "Numbers Entry"
//   lines of text ...              the entry's body, shown as written
// Blank lines at the start and end of an entry are dropped; blanks at the end of a line too.
// Characters must exist in code page 437 (box lines, arrows and the like are fine); tabs and
// other control characters are refused.
//
// Limits, so that every entry shows whole in the help window: areas 0..32767, each once; a
// title of 1..27 characters; 1..254 body lines of at most 76 characters; the index and the
// text area at most 65,535 bytes each.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace helpc {

inline constexpr int kLongestLine = 76;
inline constexpr int kLongestTitle = 27;
inline constexpr int kMostBodyLines = 254;
inline constexpr int kHighestArea = 32767;

struct SourceText {
  std::string name;  // for messages
  std::string text;
};

struct CompileResult {
  std::vector<uint8_t> file;  // the help file, when error is empty
  std::string error;          // "name:line: what is wrong"
};

CompileResult CompileHelp(const std::vector<SourceText>& sources);

}  // namespace helpc
