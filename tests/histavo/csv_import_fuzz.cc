// Any text as histavo's CSV: a refusal names a line of the text, and a history it accepts is
// written in a form that reads back to the same lines.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "histavo/csv_history.h"
#include "history_files/history_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace histavo;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  for (bool keep_order : {true, false}) {
    ImportOptions options;
    options.description = "FUZZ";
    options.keep_order = keep_order;
    options.numbers_from_zero = !keep_order;
    ImportResult result = ImportCsv(text, options);
    if (!result.contents) {
      if (result.error.empty() || result.error_line < 0) std::abort();
      continue;
    }
    history::HistoryContents& contents = result.contents.value();
    const std::string lines = ExportCsv(contents.header, contents.drawings);
    history::HistoryHeader header = contents.header;
    auto file = history::EncodeHistory(header, contents.drawings);
    if (!file) continue;
    auto opened = history::OpenHistoryBytes(*file);
    if (!opened) std::abort();
    auto read = history::ReadDrawings(*opened);
    if (!read) std::abort();
    // The bitmap packing gives the numbers back sorted; only a kept order must come back as is.
    if (keep_order && ExportCsv(read->header, read->drawings) != lines) std::abort();
    if (read->header.drawing_count() != contents.header.drawing_count()) std::abort();
  }
  return 0;
}
