// Any bytes as help source (cut into three source texts at its first two 00h bytes). A refused
// source gets a message naming where; a compiled one gives a help file whose every entry the
// reader finds whole, within the window's limits, and which written back as source compiles
// to the same bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tools/helpc/help_compiler.h"
#include "ui/help_file.h"

namespace {

// The reader gives entries back in code page 437 bytes. Converting them to UTF-8 lets them be
// written out again as help source.
std::string Utf8Of(const std::string& cp437) {
  std::string text;
  for (char byte : cp437) text += platform::Cp437ToUtf8(static_cast<uint8_t>(byte));
  return text;
}

// A refusal is accepted when it is one of the two whole-file messages, or when it starts with the
// name of one of the sources given, such as "s1.help:".
bool NamesWhere(const std::string& error, size_t sources) {
  if (error == "no help entries were given" || error == "the help texts exceed 65,535 bytes")
    return true;
  for (size_t i = 0; i < sources; ++i) {
    const std::string name = "s" + std::to_string(i) + ".help:";
    if (error.rfind(name, 0) == 0) return true;
  }
  return false;
}

}  // namespace

// Only the first two 00h bytes split the input; later ones stay in the text. For example,
// "a\0b\0c\0d" gives the three sources "a", "b" and "c\0d".
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<helpc::SourceText> sources(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == 0 && sources.size() < 3) {
      sources.emplace_back();
    } else {
      sources.back().text += static_cast<char>(data[i]);
    }
  }
  for (size_t i = 0; i < sources.size(); ++i) sources[i].name = "s" + std::to_string(i) + ".help";

  const helpc::CompileResult result = helpc::CompileHelp(sources);
  if (!result.error.empty()) {
    if (!result.file.empty() || !NamesWhere(result.error, sources.size())) std::abort();
    return 0;
  }
  const std::optional<ui::HelpBlock> block = ui::ReadHelpFile(result.file);
  if (!block || block->entry_count < 1) std::abort();

  std::string source;
  int previous_area = -1;
  // The index is also read directly. Each entry's first two bytes are its area, low byte first.
  // Areas must strictly rise, which rules out both unsorted and duplicate entries.
  for (int i = 0; i < block->entry_count; ++i) {
    const size_t at = text::kHelpIndexEntrySize * static_cast<size_t>(i);
    const int area = block->bytes[at] | block->bytes[at + 1] << 8;
    if (area <= previous_area || area > helpc::kHighestArea) std::abort();
    previous_area = area;
    ui::HelpEntry entry;
    if (ui::FindHelpEntry(*block, area, entry) != ui::HelpLookup::kFound || entry.area != area)
      std::abort();
    if (entry.title.empty() || entry.title.size() > helpc::kLongestTitle) std::abort();
    if (entry.body.empty() || entry.body.size() > helpc::kMostBodyLines) std::abort();
    // A body must not start or end with a blank line.
    if (entry.body.front().empty() || entry.body.back().empty()) std::abort();
    // The stored width also counts the title, so a long title with short lines takes the title's
    // length.
    size_t width = entry.title.size();
    for (const std::string& line : entry.body) {
      if (line.size() > helpc::kLongestLine) std::abort();
      width = std::max(width, line.size());
    }
    if (static_cast<size_t>(entry.width) != width) std::abort();
    // Each entry is written back as source in index order. Compiling that source must give the
    // same bytes again, so compiling and reading lose nothing.
    source += "@area " + std::to_string(area) + " " + Utf8Of(entry.title) + "\n";
    for (const std::string& line : entry.body) source += Utf8Of(line) + "\n";
  }
  const helpc::CompileResult again = helpc::CompileHelp({{"again.help", source}});
  if (!again.error.empty() || again.file != result.file) std::abort();
  return 0;
}
