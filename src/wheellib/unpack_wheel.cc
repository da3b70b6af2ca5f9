#include <new>
#include <vector>

#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/library.h"
#include "wheellib/library_state.h"
#include "wheellib/unpack_hooks.h"
#include "wheellib/wheel_validity.h"

namespace wheellib {

namespace {

enum Method : uint8_t { kFullWheel = 0, kOffsets = 1, kBitmaps = 2, kGaps = 3 };

// The sizes the decoders work with: the stored game leaves out the power positions.
struct StoredShape {
  int pick = 0;
  int numbers = 0;
};

// Refuses wheels the library may not hold (for a power variant, as the variant is played),
// and wheels whose games would not fit the wheel buffer (the 7-position variant of a pick-6
// wheel of 9,361 games or more, unless a larger wheel made the buffer big enough).
int CheckShape(const CurrentWheel& wheel, size_t buffer_size, StoredShape& shape) {
  shape.pick = wheel.pick_size - wheel.power_numbers;
  shape.numbers = wheel.numbers_used - wheel.power_numbers;
  const WheelFields fields{wheel.pick_size,
                           wheel.power_numbers,
                           wheel.numbers_used,
                           wheel.games,
                           wheel.win_size,
                           wheel.right_size,
                           wheel.record.method() == kFullWheel};
  if (CheckLibraryWheel(fields) != WheelVerdict::kSound) {
    return kErrorDecompress;
  }
  const size_t size = static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size);
  return size <= buffer_size ? kLibraryOk : kErrorNoMemory;
}

// Reads the wheel's data block, checks its CRC and decodes it into `out` (games of the
// stored pick size). Throws bad_alloc when the work area cannot be had.
int ReadAndDecode(const LibraryState& lib, const StoredShape& shape, std::span<uint8_t> out) {
  const DirectoryRecord& record = lib.current.record;
  const size_t stored_size = record.stored_size();
  // The zero bytes after the stored ones are what a decoder reading a little ahead finds.
  std::vector<uint8_t> work(stored_size + static_cast<size_t>(lib.current.pick_size), 0);
  if (lib.file->ReadAt(record.data_offset(), work.data(), stored_size) != stored_size) {
    return kErrorShortRead;
  }
  if (Crc16(work.data(), stored_size) != record.crc()) return kErrorWheelDamaged;

  const int games = lib.current.games;
  bool decoded = false;
  switch (record.method()) {
    case kOffsets:
      decoded = DecodeOffsets(work, shape.numbers, shape.pick, games, out);
      break;
    case kBitmaps:
      decoded = DecodeBitmaps(work, shape.numbers, shape.pick, games, out);
      break;
    case kGaps: {
      const UnpackHooks& hooks = InstalledUnpackHooks();
      if (hooks.begin_progress) hooks.begin_progress();
      decoded = DecodeGaps(work, shape.numbers, shape.pick, games, out);
      if (hooks.end_progress) hooks.end_progress();
      break;
    }
    default:  // no such method: the buffer would hold no games of this wheel
      break;
  }
  return decoded ? kLibraryOk : kErrorDecompress;
}

int Unpack(LibraryState& lib) {
  const CurrentWheel& wheel = lib.current;
  if (wheel.identifier == 0) return kErrorWheelNotOpen;
  if (!lib.open) return kErrorNoLibraryOpen;
  StoredShape shape;
  if (int error = CheckShape(wheel, lib.wheel_buffer.size(), shape); error != kLibraryOk) {
    return error;
  }

  const size_t games = static_cast<size_t>(wheel.games);
  std::span<uint8_t> wheel_games(lib.wheel_buffer.data(), games * wheel.pick_size);
  if (wheel.record.method() == kFullWheel) {
    // A full wheel must have exactly the games its identifier counts.
    auto made =
        GenerateFullWheel(wheel_games, wheel.pick_size, wheel.numbers_used, wheel.power_numbers);
    return made && *made == games ? kLibraryOk : kErrorDecompress;
  }
  int error = kLibraryOk;
  try {
    error = ReadAndDecode(lib, shape, wheel_games.first(games * shape.pick));
  } catch (const std::bad_alloc&) {
    return kErrorNoMemory;
  }
  if (error == kLibraryOk && wheel.power_numbers > 0) {
    AddPowerPositions(wheel_games, wheel.games, wheel.pick_size, wheel.power_numbers);
  }
  return error;
}

}  // namespace

void UnpackCurrentWheel() {
  LibraryState& lib = MutableLibrary();
  lib.error = Unpack(lib);
  lib.current.unpacked = lib.error == kLibraryOk;
  const UnpackHooks& hooks = InstalledUnpackHooks();
  if (lib.error != kLibraryOk && hooks.report_error) hooks.report_error(lib.error);
}

}  // namespace wheellib
