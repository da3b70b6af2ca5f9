// The one record sort of the program: tickets, number lists, library and history file lists.
#pragma once

#include <cstdint>
#include <span>

namespace ui {

// Key spec: low byte the key length, high byte these flags.
inline constexpr uint16_t kKeyLeastSignificantFirst = 0x100;  // a number: compare last byte first
inline constexpr uint16_t kKeyIgnoreCase = 0x200;             // a-z compare as A-Z
inline constexpr uint16_t kKeyShortString = 0x400;            // length byte + characters
inline constexpr uint16_t kKeyDescending = 0x800;

// Sorts `count` records of `record_size` bytes lying at the start of `records` by the key at
// `key_offset` (quicksort, median-of-three pivot; equal keys in no defined order). Throws
// std::invalid_argument when the records or the key do not fit in what was given.
void SortRecords(std::span<uint8_t> records, int count, int record_size, int key_offset,
                 uint16_t key_spec);

}  // namespace ui
