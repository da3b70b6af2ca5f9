// Builds the index of an open library from its packed directory: the wheel groups with their
// win types, the groups per pick size, the pick statistics, the power-variant groups of a
// pick-6 library and the size of the wheel buffer.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "wheellib/library.h"

namespace wheellib {

// The identifier of the entry whose record bytes start at `offset`; bytes past the entry's
// kept length read as 0.
WheelId IdentifierAtOffset(std::span<const uint8_t> directory, uint16_t offset);

// `offsets` are those of a directory whose entries were checked to lie inside it. nullopt when
// the wheels make more than 21 groups. Win types past a group's 15th, and power-variant
// groups that find no room, are left out.
std::optional<LibraryIndex> BuildLibraryIndex(std::span<const uint8_t> directory,
                                              std::span<const uint16_t> offsets,
                                              int library_pick_size);

}  // namespace wheellib
