// Feeds the bytes as one BIN file to an empty library and checks that a wheel that was added
// decodes back to the games it came with.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "wheellib/appended_wheel.h"
#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/library_append.h"
#include "wheellib/wheel_validity.h"

using wheellib::AddBinWheel;
using wheellib::AppendRun;
using wheellib::CheckLibraryWheel;
using wheellib::Crc16;
using wheellib::DecodeBitmaps;
using wheellib::DecodeGaps;
using wheellib::DecodeOffsets;
using wheellib::DirectoryRecord;
using wheellib::EmptyAppendRun;
using wheellib::FieldsOf;
using wheellib::GamesOf;
using wheellib::NumbersUsedOf;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::ReadAppendedWheel;
using wheellib::WheelId;
using wheellib::WheelVerdict;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::span<const uint8_t> bytes(data, size);
  AppendRun run = EmptyAppendRun();
  std::ostringstream out;
  AddBinWheel(run, "fuzz.bin", bytes, out);
  // The BIN reader may refuse the input and add nothing; only an added wheel is checked further.
  if (run.added == 0) return 0;

  // The run started empty, so its one record is the added wheel. The power numbers are taken off n
  // and k before decoding.
  const DirectoryRecord& record = run.table.front();
  WheelId id = record.id();
  int power = PowerNumbersOf(id);
  int n = NumbersUsedOf(id) - power;
  int k = PickSizeOf(id) - power;
  int games = GamesOf(id);
  std::span<const uint8_t> block(run.new_blocks);
  // The new block's bytes must match both the stored size and the CRC in the record.
  if (record.stored_size() != block.size() || record.crc() != Crc16(block)) std::abort();
  // Nothing the reader would refuse is added.
  if (CheckLibraryWheel(FieldsOf(id, record.method() == 0)) != WheelVerdict::kSound) std::abort();
  // Method 0 marks a full wheel, whose games are not stored and so are not decoded.
  if (record.method() == 0) return 0;

  // Room for every game's k positions: 4 games of pick 3 need 12 bytes.
  std::vector<uint8_t> decoded(static_cast<size_t>(games) * static_cast<size_t>(k));
  // Method 1 decodes offsets and method 2 bitmaps; any other method is read as gaps.
  bool ok = record.method() == 1   ? DecodeOffsets(block, n, k, games, decoded)
            : record.method() == 2 ? DecodeBitmaps(block, n, k, games, decoded)
                                   : DecodeGaps(block, n, k, games, decoded);
  // The decoded games must equal those the reader takes from the same input bytes.
  if (!ok || decoded != ReadAppendedWheel(bytes).stored_games) std::abort();
  return 0;
}
