// Reading the help file VARNW.HLP (its layout in text/help_file_format.h). Every read below is
// checked against the block, so a file whose sizes, offsets or line lengths lie cannot lead past
// it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "text/help_file_format.h"

namespace ui {

struct HelpBlock {
  int entry_count = 0;
  std::vector<uint8_t> bytes;  // the A + B bytes after the header
};

// The block of a help file, or nullopt when the magic is wrong, the block is shorter than
// A + B, or the index does not fit in it.
std::optional<HelpBlock> ReadHelpFile(std::span<const uint8_t> file);

struct HelpEntry {
  int area = 0;
  int width = 0;  // as the index gives it
  std::string title;
  std::vector<std::string> body;  // the lines after the title
};

enum class HelpLookup { kFound, kNoEntry, kDamaged };

// The first index entry whose area is not less than `area`: kNoEntry when there is none or
// its area is greater; kDamaged when its lines do not lie within the text area.
HelpLookup FindHelpEntry(const HelpBlock& block, int area, HelpEntry& entry);

}  // namespace ui
