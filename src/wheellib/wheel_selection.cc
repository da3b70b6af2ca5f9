/*
 * Finds and selects wheels of the open library by identifier or by directory position, and lays
 * out one group's wheels as a matrix. Identifiers are read straight from the packed directory
 * through the position offsets. A power-variant identifier is recognised by its group key, which
 * falls in a variant group, and is mapped back to its stored pick-6 wheel by subtracting
 * kPowerVariantOffset. SelectWheelAt fills the shared current-wheel record, which the unpacking
 * then reads.
 */
#include <algorithm>

#include "wheellib/library.h"
#include "wheellib/library_index.h"
#include "wheellib/library_state.h"

namespace wheellib {

WheelId WheelIdAt(int position) {
  const LibraryState& lib = Library();
  if (position < 1 || static_cast<size_t>(position) > lib.offsets.size()) return 0;
  return IdentifierAtOffset(lib.directory, lib.offsets[position - 1]);
}

bool IsRealWheelId(WheelId id) {
  const LibraryIndex& index = Library().index;
  const uint8_t key = GroupKeyOf(id);
  // Scans the groups in stored order and stops at the first key not below the identifier's. The
  // identifier counts as real only if that group lies among the real groups, which come first. A
  // key above every group gives false.
  for (int g = 0; g < index.group_count; ++g) {
    if (index.groups[g].key >= key) return g < index.real_group_count;
  }
  return false;
}

int FindWheel(WheelId id) {
  const LibraryState& lib = Library();
  if (!lib.open) return 0;
  // A variant identifier becomes its stored pick-6 identifier before the search.
  if (!IsRealWheelId(id)) id -= kPowerVariantOffset;
  const int count = static_cast<int>(lib.offsets.size());
  int lo = 1;
  int hi = count;
  // This finds the first position whose identifier is not below id. An identifier that is not
  // stored yields the next larger wheel's position, and one above all wheels yields 0; for
  // example, stored 10, 20, 30 and a search for 25 give position 3.
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (id > WheelIdAt(mid)) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return lo <= count ? lo : 0;
}

void SelectWheelAt(int position, bool real) {
  LibraryState& lib = MutableLibrary();
  // These are saved before the reset clears them, so the buffer's games can stay in use when the
  // same identifier is selected again.
  const WheelId previous_id = lib.current.identifier;
  const bool previous_unpacked = lib.current.unpacked;
  // The reset comes before any check, so a failed selection leaves identifier 0, which unpacking
  // refuses.
  lib.current = CurrentWheel{};
  if (!lib.open) {
    lib.error = kErrorNoLibraryOpen;
    return;
  }
  if (position < 1 || static_cast<size_t>(position) > lib.offsets.size()) {
    lib.error = kErrorWheelNotInLibrary;
    return;
  }

  CurrentWheel& wheel = lib.current;
  const uint16_t offset = lib.offsets[position - 1];
  const size_t kept = lib.directory[offset - 1];  // checked at open to lie inside the block
  std::copy_n(lib.directory.begin() + offset, kept, wheel.record.bytes.begin());
  wheel.position = position;

  // A variant's fields come from the stored identifier plus kPowerVariantOffset, while the record
  // bytes remain the stored wheel's.
  const WheelId id = real ? wheel.record.id() : wheel.record.id() + kPowerVariantOffset;
  wheel.identifier = id;
  wheel.games = GamesOf(id);
  wheel.numbers_used = NumbersUsedOf(id);
  wheel.power_numbers = PowerNumbersOf(id);
  wheel.pick_size = PickSizeOf(id);
  wheel.win_size = WinSizeOf(id);
  wheel.right_size = RightSizeOf(id);
  wheel.text = FormatWheelId(id);
  wheel.prize_counts = UnpackPrizeTable(wheel.record.prize_table());
  wheel.real = real;
  // The games of the wheel already in the buffer serve again.
  if (id == previous_id) wheel.unpacked = previous_unpacked;
  lib.error = kLibraryOk;
}

// An identifier that is not stored selects the next larger wheel, and position 0 makes
// SelectWheelAt report an error.
void SelectWheel(WheelId id) { SelectWheelAt(FindWheel(id), IsRealWheelId(id)); }

void BuildGroupMatrix(int group_number, GroupMatrix& matrix) {
  matrix = GroupMatrix{};
  // The group number is written even when the matrix is then left empty.
  PutWord(&matrix.bytes[1], static_cast<uint16_t>(group_number));
  const LibraryState& lib = Library();
  const LibraryIndex& index = lib.index;
  if (!lib.open || group_number < 1 || group_number > index.group_count) return;

  const WheelGroup& group = index.groups[group_number - 1];
  // Variant groups cover the stored pick-6 positions, so the offset turns each stored identifier
  // into its variant's.
  const WheelId added = group_number > index.real_group_count ? kPowerVariantOffset : 0;
  int column = 1;
  for (int position = group.first; position <= group.last; ++position) {
    const WheelId id = WheelIdAt(position) + added;
    // Columns past the 15th, and numbers used outside 4..100, have no cell.
    if (column > kMaxWinTypes) break;
    // The column advances whenever the win type changes, matching the once-per-run win_types list.
    // For example, win types 0x34, 0x34 and 0x45 fill columns 1, 1 and 2. Variant win types were
    // raised by 0x11, as the offset raises w and m.
    if (group.win_types[column - 1] != WinTypeOf(id)) ++column;
    const int numbers = NumbersUsedOf(id);
    if (column <= kMaxWinTypes && numbers >= kMatrixFirstNumbers && numbers <= kMatrixLastNumbers) {
      matrix.set_cell(numbers, column, id);
    }
  }
}

}  // namespace wheellib
