// The lines of a CSV text that arrives in blocks (a file read piece by piece), each held to a
// length limit as it is read, so that a file of any size costs no more than one line at a time.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace histavo {

constexpr size_t kMaxLineLength = 4096;  // bytes of a line, without its "\n"

// Fills the buffer with the next bytes of the text; how many, 0 at its end.
using ReadBlock = std::function<size_t(std::span<char> buffer)>;

class CsvLines {
 public:
  explicit CsvLines(ReadBlock read);

  enum class Next {
    kLine,     // `line` holds the next line, without its "\n"
    kEnd,      // the text has ended
    kTooLong,  // the next line is longer than kMaxLineLength; nothing more is read
  };
  Next NextLine(std::string& line);

 private:
  ReadBlock read_;
  std::vector<char> block_;
  size_t at_ = 0;   // next unread byte of block_
  size_t end_ = 0;  // bytes in block_
  bool ended_ = false;
};

// A whole text handed over as one block.
ReadBlock WholeText(std::string_view text);

}  // namespace histavo
