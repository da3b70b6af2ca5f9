// The open wheel library: its header check, its index of wheel groups and pick statistics,
// wheel look-up and selection, and the current wheel.
//
// Exactly one library is open at a time. Its state is one record owned by this module; other
// modules read it through Library() and change it only through the operations below. Every
// operation that can fail sets Library().error (0 = success, codes in LibraryErrorText).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "wheellib/library_format.h"
#include "wheellib/library_index.h"
#include "wheellib/library_record.h"
#include "wheellib/wheel_id.h"
#include "wheellib/wheel_limits.h"

namespace wheellib {

// Library error codes.
enum LibraryError : int {
  kLibraryOk = 0,
  kErrorCannotOpen = 1,
  kErrorDefective = 2,
  kErrorWrongVersion = 3,
  kErrorDirectoryFaulty = 4,
  kErrorNoMemory = 5,
  kErrorWheelNotOpen = 7,
  kErrorShortRead = 8,
  kErrorWheelDamaged = 9,
  kErrorDecompress = 10,
  kErrorNoLibraryOpen = 11,
  kErrorWheelNotInLibrary = 12,
};

constexpr size_t kMaxBaseNameLength = 8;

const LibraryState& Library();
// Closes any open library and puts every field back to its state at program start.
void ResetLibrary();

// The wheel buffer, writable so that a caller can clear it before unpacking.
std::span<uint8_t> WheelBuffer();

// Checks that base name + ".WLB" is a version-4 library (bringing a version-3 one up to
// version 4 first) and takes its base name, title, pick size and wheel count.
bool CheckLibraryHeader(const std::string& name);
// Makes the named library the open one. After a failure no library is open.
bool OpenLibrary(const std::string& name);
void CloseLibrary();

// The stamp of the open library's file as it is on disk now (another program may have
// rewritten it since the open); nullopt when no library is open or its file cannot be opened.
std::optional<LibraryFileStamp> OpenLibraryStampNow();

// The identifier at directory position 1..wheel count; 0 for any other position.
WheelId WheelIdAt(int position);
// Whether the identifier's group key leads to a real group rather than a power-variant one.
bool IsRealWheelId(WheelId id);
// The first position whose identifier is not less than `id` (taken back to its stored wheel
// when it names a power variant); 0 when there is none or no library is open.
int FindWheel(WheelId id);
// Makes a position current, as the stored wheel (real) or as its power variant.
void SelectWheelAt(int position, bool real);
void SelectWheel(WheelId id);

// The 5,823-byte area the selection screen shows one group in: a kind byte (0), the group
// number, then 97 rows for numbers used 4..100 of 15 identifiers, one per win type.
constexpr int kMatrixFirstNumbers = 4;
constexpr int kMatrixLastNumbers = kMaxPlayedNumbers;
constexpr int kMatrixRows = kMatrixLastNumbers - kMatrixFirstNumbers + 1;
constexpr size_t kGroupMatrixSize = 3 + kMatrixRows * kMaxWinTypes * 4;

struct GroupMatrix {
  std::array<uint8_t, kGroupMatrixSize> bytes{};

  uint8_t kind() const { return bytes[0]; }
  uint16_t group_number() const { return GetWord(&bytes[1]); }
  // The identifier for `numbers` used (4..100) in win type column 1..15.
  WheelId cell(int numbers, int column) const {
    return GetLong(&bytes[CellOffset(numbers, column)]);
  }
  void set_cell(int numbers, int column, WheelId id) {
    PutLong(&bytes[CellOffset(numbers, column)], id);
  }
  static size_t CellOffset(int numbers, int column) {
    return 3 + static_cast<size_t>((numbers - kMatrixFirstNumbers) * kMaxWinTypes + column - 1) * 4;
  }
};

void BuildGroupMatrix(int group_number, GroupMatrix& matrix);

// The text of a library error code, and the message shown for it: "WLB Disk Error (code) "
// and the text, ending in exactly one period.
std::string LibraryErrorText(int error);
std::string LibraryErrorMessage(int error);

// Fills the wheel buffer with the current wheel's games; the unpacked flag tells whether it
// worked. The unpack hooks (unpack_hooks.h) show its progress and its errors.
void UnpackCurrentWheel();

}  // namespace wheellib
