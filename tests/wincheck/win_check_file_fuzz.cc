// Decodes any bytes as a win check file: the table never holds more than 455 records or more
// than the file's count, and what is written back decodes to the same table, whole.
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "wincheck/win_check_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace wincheck;
  static auto table = std::make_unique<WinCheckTable>();
  static auto again = std::make_unique<WinCheckTable>();
  DecodeWinCheckFile({data, size}, *table);
  const int count_in_file =
      wheellib::GetWord(&table->header[0]);  // the header keeps the count as read
  if (table->count < 0 || table->count > kWinCheckSlots || table->count > count_in_file) {
    std::abort();
  }

  const std::vector<uint8_t> written = EncodeWinCheckFile(*table);
  if (written.size() !=
      kWinCheckHeaderSize + static_cast<size_t>(table->count) * tickets::kWheelRecordSize)
    std::abort();
  DecodeWinCheckFile(written, *again);
  if (again->partial || again->count != table->count || again->slots != table->slots ||
      again->baseline_crc != RecordsCrc(*table)) {
    std::abort();
  }
  return 0;
}
