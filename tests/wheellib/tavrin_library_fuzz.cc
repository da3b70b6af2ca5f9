// Takes the bytes as a library, opens it for adding wheels, adds two fixed BIN wheels and
// writes the grown library. A library that is refused, or that gains nothing, is left as it
// was; a grown one carries every byte before its old directory unchanged, keeps its old
// directory records in their order with the new ones put among them (in identifier order when
// the old ones were), stores the new wheels so that they decode to their games, opens for
// adding again with the same directory, and leaves no temporary file.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "wheellib/appended_wheel.h"
#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/library_append.h"

using wheellib::AddBinWheel;
using wheellib::AppendedWheel;
using wheellib::AppendRun;
using wheellib::Crc16;
using wheellib::DecodeBitmaps;
using wheellib::DecodeGaps;
using wheellib::DecodeOffsets;
using wheellib::DirectoryRecord;
using wheellib::FinishAppend;
using wheellib::FinishResult;
using wheellib::GamesOf;
using wheellib::kHeaderSize;
using wheellib::LibraryHeader;
using wheellib::NumbersUsedOf;
using wheellib::OpenLibraryForAppend;
using wheellib::OpenResult;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::ReadAppendedWheel;
using wheellib::ReadDirectoryEntries;
using wheellib::WheelId;

namespace {

using Bytes = std::vector<uint8_t>;

// A BIN file in the short form: its first header bytes, zeros up to byte 76, the games.
Bytes BinFile(std::initializer_list<uint8_t> head, std::initializer_list<uint8_t> games) {
  Bytes file(76, 0);
  std::copy(head.begin(), head.end(), file.begin());
  file.insert(file.end(), games.begin(), games.end());
  return file;
}

// A wheel of 11 numbers stored with its games, and a full wheel of 4 numbers (whose games
// are not read).
const Bytes& StoredBin() {
  static const Bytes file = BinFile({0x43, 0x0B, 0x00, 0x31, 0x04, 0x00, 0x22, 0x00},
                                    {1, 2, 3, 1, 2, 4, 1, 2, 5, 1, 2, 7});
  return file;
}
const Bytes& FullBin() {
  static const Bytes file = BinFile({0x43, 0x04, 0x00, 0x30, 0x04, 0x00, 0x33, 0x00},
                                    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
  return file;
}

bool DecodesTo(std::span<const uint8_t> block, const DirectoryRecord& record, const Bytes& games) {
  const WheelId id = record.id();
  const int power = PowerNumbersOf(id);
  const int n = NumbersUsedOf(id) - power, k = PickSizeOf(id) - power, count = GamesOf(id);
  Bytes decoded(static_cast<size_t>(count) * static_cast<size_t>(k));
  const bool ok = record.method() == 1   ? DecodeOffsets(block, n, k, count, decoded)
                  : record.method() == 2 ? DecodeBitmaps(block, n, k, count, decoded)
                                         : DecodeGaps(block, n, k, count, decoded);
  return ok && decoded == games;
}

void CheckGrown(const Bytes& old_bytes, const Bytes& grown,
                const std::vector<DirectoryRecord>& old_table, uint32_t old_directory_offset,
                int added, const std::string& path) {
  if (grown.size() < kHeaderSize) std::abort();
  LibraryHeader header;
  std::copy_n(grown.begin(), kHeaderSize, header.bytes.begin());
  // Only the wheel count and the directory's offset and size change in the header.
  if (!std::equal(header.bytes.begin() + 8, header.bytes.end(), old_bytes.begin() + 8))
    std::abort();
  if (uint64_t{header.directory_offset()} + header.directory_size() != grown.size()) std::abort();
  if (!std::equal(old_bytes.begin() + kHeaderSize, old_bytes.begin() + old_directory_offset,
                  grown.begin() + kHeaderSize))
    std::abort();

  auto table = ReadDirectoryEntries(std::span(grown).subspan(header.directory_offset()),
                                    header.wheel_count());
  if (!table || table->size() != old_table.size() + static_cast<size_t>(added)) std::abort();
  auto ascending = [](const std::vector<DirectoryRecord>& records) {
    return std::is_sorted(records.begin(), records.end(),
                          [](const auto& a, const auto& b) { return a.id() < b.id(); });
  };
  if (ascending(old_table) && !ascending(*table)) std::abort();
  // The old records in their order, with the new ones put in among them.
  size_t kept = 0;
  for (const DirectoryRecord& record : *table) {
    if (kept < old_table.size() && old_table[kept].bytes == record.bytes) {
      ++kept;
      continue;
    }
    const Bytes* bin = nullptr;
    for (const Bytes* candidate : {&StoredBin(), &FullBin()}) {
      if (ReadAppendedWheel(*candidate).record.id() == record.id()) bin = candidate;
    }
    if (bin == nullptr) std::abort();
    const AppendedWheel wheel = ReadAppendedWheel(*bin);
    if (wheel.full_wheel != (record.method() == 0)) std::abort();
    if (record.method() == 0) continue;
    // Stored after the old blocks, before the new directory.
    if (record.data_offset() < old_directory_offset ||
        uint64_t{record.data_offset()} + record.stored_size() > header.directory_offset())
      std::abort();
    auto block = std::span(grown).subspan(record.data_offset(), record.stored_size());
    if (Crc16(block) != record.crc() || !DecodesTo(block, record, wheel.stored_games)) std::abort();
  }
  if (kept != old_table.size()) std::abort();

  // What was written opens again for adding, with the same directory.
  AppendRun again;
  if (OpenLibraryForAppend(path, again, [] {}) != OpenResult::kOpened) std::abort();
  if (again.table.size() != table->size() ||
      !std::equal(
          again.table.begin(), again.table.end(), table->begin(),
          [](const DirectoryRecord& a, const DirectoryRecord& b) { return a.bytes == b.bytes; }))
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const fuzzing::WorkDirectory work("tavrinfuzz");
  const std::string path = work / "LIB.WLB";
  const Bytes bytes(data, data + size);
  fuzzing::WriteFile(path, bytes);
  std::ostringstream out;
  AppendRun run;
  if (OpenLibraryForAppend(path, run, [] {}) == OpenResult::kOpened) {
    const std::vector<DirectoryRecord> old_table = run.table;
    const uint32_t old_directory_offset = run.old_directory_offset;
    AddBinWheel(run, "STORED.BIN", StoredBin(), out);
    AddBinWheel(run, "FULL.BIN", FullBin(), out);
    const FinishResult result = FinishAppend(run, out);
    run.library_file.reset();
    const Bytes after = fuzzing::ReadFile(path);
    if (result == FinishResult::kWritten) {
      CheckGrown(bytes, after, old_table, old_directory_offset, run.added, path);
    } else if (after != bytes) {
      std::abort();  // nothing added, or the write failed: the library is as it was
    }
  } else {
    run.library_file.reset();
    if (fuzzing::ReadFile(path) != bytes) std::abort();
  }
  if (work.Names() != std::vector<std::string>{"LIB.WLB"}) std::abort();  // no temporary file
  work.Empty();
  return 0;
}
