// Any bytes as a history file: reading never leaves the buffers it was given, the drawings
// fill (count + 1) × R bytes with the last R zero, and whatever was read is written back in a
// form that reads back the same (numbers sorted where the bitmap packing took them).
//
// Read from a file, an older-layout file is rewritten in the current layout: the file then
// holds exactly what the read made of it, reads back with the same header and drawings, and
// no temporary file is left; any other file is left as it was.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "history_files/history_file.h"
#include "history_files/history_format.h"

namespace {

std::vector<uint8_t> SortedNumbers(const std::vector<uint8_t>& drawings, size_t size) {
  std::vector<uint8_t> sorted = drawings;
  for (size_t at = 0; at + size <= sorted.size(); at += size)
    std::sort(sorted.begin() + static_cast<ptrdiff_t>(at + 3),
              sorted.begin() + static_cast<ptrdiff_t>(at + size));
  return sorted;
}

std::optional<std::vector<uint8_t>> DrawingsOf(const history::OpenedHistory& opened) {
  std::optional<history::HistoryDrawings> read = history::ReadDrawings(opened);
  if (!read) return std::nullopt;
  return read->drawings;
}

void CheckReadFromFile(const std::vector<uint8_t>& bytes, bool opens) {
  using namespace history;
  static const fuzzing::WorkDirectory work("slhfuzz");
  const std::string path = work / "FUZZ.SLH";
  fuzzing::WriteFile(path, bytes);
  std::optional<OpenedHistory> opened = ReadHistoryHeader(path);
  if (opened.has_value() != opens) std::abort();
  const std::vector<uint8_t> after = fuzzing::ReadFile(path);
  if (opened && opened->converted) {
    if (after != opened->bytes) std::abort();
    std::optional<OpenedHistory> again = ReadHistoryHeader(path);
    if (!again || again->converted || again->header.bytes != opened->header.bytes) std::abort();
    if (DrawingsOf(*again) != DrawingsOf(*opened)) std::abort();
  } else if (after != bytes) {
    std::abort();
  }
  if (work.Names() != std::vector<std::string>{"FUZZ.SLH"}) std::abort();  // no temporary file
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace history;
  std::optional<OpenedHistory> opened = OpenHistoryBytes(std::vector<uint8_t>(data, data + size));
  CheckReadFromFile(std::vector<uint8_t>(data, data + size), opened.has_value());
  if (!opened) return 0;
  std::optional<HistoryDrawings> read = ReadDrawings(*opened);
  if (!read) return 0;
  const HistoryHeader& header = read->header;
  const size_t record = header.record_size();
  if (record > kDrawingAreaSize) std::abort();
  const size_t count = header.drawing_count();
  if (read->drawings.size() != (count + 1) * record) std::abort();
  if (std::any_of(read->drawings.end() - static_cast<ptrdiff_t>(record), read->drawings.end(),
                  [](uint8_t byte) { return byte != 0; }))
    std::abort();
  if (header.range_count() < 1 || header.range_count() > kRangeEntries) std::abort();

  std::vector<uint8_t> drawings(read->drawings.begin(),
                                read->drawings.end() - static_cast<ptrdiff_t>(record));
  HistoryHeader rewritten = header;
  std::optional<std::vector<uint8_t>> file = EncodeHistory(rewritten, drawings);
  if (!file) return 0;
  std::optional<OpenedHistory> again = OpenHistoryBytes(*file);
  if (!again) std::abort();
  std::optional<HistoryDrawings> reread = ReadDrawings(*again);
  if (!reread) std::abort();
  reread->drawings.resize(drawings.size());
  const bool bitmap = (rewritten.packing() & kPackingBitmap) != 0;
  if (bitmap ? SortedNumbers(reread->drawings, record) != SortedNumbers(drawings, record)
             : reread->drawings != drawings)
    std::abort();
  return 0;
}
