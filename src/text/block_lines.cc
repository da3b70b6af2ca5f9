/*
 * Splits a text into lines while holding only one 64 KiB block. NextLine reads the window
 * at_..end_ of block_ up to a newline, refilling from read_ when the window is empty. WholeText
 * and FileBlocks make the read functions.
 */
#include "text/block_lines.h"

#include <algorithm>

namespace text {

namespace {
constexpr size_t kBlockSize = 64 * 1024;
}  // namespace

BlockLines::BlockLines(ReadBlock read, size_t max_line_length)
    : read_(std::move(read)), max_line_length_(max_line_length), block_(kBlockSize) {}

BlockLines::Next BlockLines::NextLine(std::string& line) {
  line.clear();
  while (true) {
    if (at_ == end_) {
      // Once ended_ is set, read_ is never called again.
      end_ = ended_ ? 0 : read_(block_);
      at_ = 0;
      if (end_ == 0) {
        ended_ = true;
        // A last line without "\n" is returned as kLine, and the next call returns kEnd.
        return line.empty() ? Next::kEnd : Next::kLine;
      }
    }
    const auto begin = block_.begin() + static_cast<std::ptrdiff_t>(at_);
    const auto stop = block_.begin() + static_cast<std::ptrdiff_t>(end_);
    const auto newline = std::find(begin, stop, '\n');
    line.append(begin, newline);
    at_ = static_cast<size_t>(newline - block_.begin());
    // The limit is checked after each block's piece is appended, so a line is refused as soon as
    // it passes the limit, without reading on to its newline.
    if (line.size() > max_line_length_) return Next::kTooLong;
    if (newline != stop) {
      ++at_;
      return Next::kLine;
    }
  }
}

ReadBlock WholeText(std::string_view text) {
  return [rest = text](std::span<char> buffer) mutable {
    const size_t count = std::min(buffer.size(), rest.size());
    std::copy_n(rest.begin(), count, buffer.begin());
    rest.remove_prefix(count);
    return count;
  };
}

ReadBlock FileBlocks(const platform::BinaryFile& file) {
  // Each returned function keeps its own offset, so successive reads continue where the last one
  // stopped.
  return [&file, offset = uint64_t{0}](std::span<char> buffer) mutable {
    const size_t got = file.ReadAt(offset, buffer.data(), buffer.size());
    offset += got;
    return got;
  };
}

}  // namespace text
