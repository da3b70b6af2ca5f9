// The lines of a text that arrives in blocks (a file read piece by piece), each held to a
// length limit as it is read, so that a file of any size costs no more than one line at a time
// and a line far longer than any the reader takes is refused without reading the rest.
#pragma once

#include <cstddef>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

namespace text {

// Fills the buffer with the next bytes of the text; how many, 0 at its end.
using ReadBlock = std::function<size_t(std::span<char> buffer)>;

class BlockLines {
 public:
  BlockLines(ReadBlock read, size_t max_line_length);

  enum class Next {
    kLine,     // `line` holds the next line, without its "\n"
    kEnd,      // the text has ended
    kTooLong,  // the next line is longer than the limit; nothing more is read
  };
  Next NextLine(std::string& line);

 private:
  ReadBlock read_;
  size_t max_line_length_;
  std::vector<char> block_;
  size_t at_ = 0;   // next unread byte of block_
  size_t end_ = 0;  // bytes in block_
  bool ended_ = false;
};

// A whole text handed over as one block.
ReadBlock WholeText(std::string_view text);

// The file from its start, block by block; `file` must outlive the reads.
ReadBlock FileBlocks(const platform::BinaryFile& file);

}  // namespace text
