/*
 * Parses the help file into a block and finds entries in it. ReadHelpFile checks the magic and
 * header sizes and copies the bytes after the header. FindHelpEntry walks the index at the start
 * of the block, which it expects in rising area order. It reads the matching entry's
 * length-prefixed lines from the text area that follows the index.
 */
#include "ui/help_file.h"

#include <algorithm>

namespace ui {

namespace {
// Little-endian 16-bit value at `at`.
uint16_t Word(std::span<const uint8_t> bytes, size_t at) {
  return static_cast<uint16_t>(bytes[at] | (bytes[at + 1] << 8));
}
}  // namespace

std::optional<HelpBlock> ReadHelpFile(std::span<const uint8_t> file) {
  if (file.size() < text::kHelpHeaderSize ||
      !std::equal(std::begin(text::kHelpMagic), std::end(text::kHelpMagic), file.begin())) {
    return std::nullopt;
  }
  size_t size = static_cast<size_t>(Word(file, 5)) + Word(file, 7);
  int entry_count = Word(file, 9);
  // The file is known to be at least header-sized here, so the subtraction cannot wrap.
  if (file.size() - text::kHelpHeaderSize < size) return std::nullopt;
  if (static_cast<size_t>(entry_count) * text::kHelpIndexEntrySize > size) return std::nullopt;
  HelpBlock block;
  block.entry_count = entry_count;
  block.bytes.assign(file.begin() + text::kHelpHeaderSize,
                     file.begin() + text::kHelpHeaderSize + size);
  return block;
}

HelpLookup FindHelpEntry(const HelpBlock& block, int area, HelpEntry& entry) {
  std::span<const uint8_t> bytes(block.bytes);
  for (int i = 0; i < block.entry_count; ++i) {
    size_t at = static_cast<size_t>(i) * text::kHelpIndexEntrySize;
    int entry_area = Word(bytes, at);
    if (entry_area < area) continue;
    // An index in rising order lets the search stop at the first larger area.
    if (entry_area > area) return HelpLookup::kNoEntry;

    // Offsets count from 1 at the first byte after the index.
    size_t text_area = static_cast<size_t>(block.entry_count) * text::kHelpIndexEntrySize;
    int offset = Word(bytes, at + 2);
    int line_count = bytes[at + 4];
    if (offset < 1 || line_count < 1) return HelpLookup::kDamaged;
    size_t position = text_area + static_cast<size_t>(offset) - 1;
    std::vector<std::string> lines;
    for (int line = 0; line < line_count; ++line) {
      if (position >= bytes.size()) return HelpLookup::kDamaged;
      size_t length = bytes[position];
      // Compared against the remaining bytes rather than position + length, so the sum cannot
      // overflow.
      if (length > bytes.size() - position - 1) return HelpLookup::kDamaged;
      lines.emplace_back(bytes.begin() + position + 1, bytes.begin() + position + 1 + length);
      position += 1 + length;
    }
    entry.area = entry_area;
    entry.width = bytes[at + 5];
    // The first line is the title, and the rest form the body.
    entry.title = lines.front();
    entry.body.assign(lines.begin() + 1, lines.end());
    return HelpLookup::kFound;
  }
  return HelpLookup::kNoEntry;
}

}  // namespace ui
