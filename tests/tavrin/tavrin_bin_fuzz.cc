// Feeds the bytes as one BIN file to an empty library and checks that a wheel that was added
// decodes back to the games it came with.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "tavrin/bin_wheel.h"
#include "tavrin/library_append.h"
#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/wheel_validity.h"

using wheellib::CheckWheel;
using wheellib::Crc16;
using wheellib::DecodeBitmaps;
using wheellib::DecodeGaps;
using wheellib::DecodeOffsets;
using wheellib::DirectoryRecord;
using wheellib::GamesOf;
using wheellib::NumbersUsedOf;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::WheelFault;
using wheellib::WheelId;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  AppendRun run = EmptyAppendRun();
  std::ostringstream out;
  AddBinWheel(run, "fuzz.bin", bytes, out);
  if (run.added == 0) return 0;

  const DirectoryRecord& record = run.table.front();
  WheelId id = record.id();
  int power = PowerNumbersOf(id);
  int n = NumbersUsedOf(id) - power;
  int k = PickSizeOf(id) - power;
  int games = GamesOf(id);
  std::span<const uint8_t> block(run.new_blocks);
  if (record.stored_size() != block.size() || record.crc() != Crc16(block)) std::abort();
  // Nothing the reader would refuse is added.
  if (CheckWheel(id, record.method() == 0) != WheelFault::kNone) std::abort();
  if (record.method() == 0) return 0;

  std::vector<uint8_t> decoded(static_cast<size_t>(games) * static_cast<size_t>(k));
  bool ok = record.method() == 1   ? DecodeOffsets(block, n, k, games, decoded)
            : record.method() == 2 ? DecodeBitmaps(block, n, k, games, decoded)
                                   : DecodeGaps(block, n, k, games, decoded);
  if (!ok || decoded != ReadBinWheel(bytes).stored_games) std::abort();
  return 0;
}
