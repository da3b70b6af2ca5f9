// The 144-byte record of one played wheel: the unit of the win check file and the form of the
// current wheel record. Kept as its bytes, since records are written to the file as they lie
// in memory.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "wheellib/library_format.h"
#include "wheellib/wheel_id.h"
#include "wheellib/wheel_limits.h"

namespace tickets {

constexpr size_t kWheelRecordSize = 144;
constexpr size_t kMaxReferenceLength = 35;
constexpr int kMaxNumberCount = wheellib::kMaxPlayedNumbers;
// The number list: the count byte, then the numbers by position.
constexpr size_t kNumberListOffset = 43;
constexpr size_t kNumberListSize = 1 + kMaxNumberCount;

struct WheelRecord {
  std::array<uint8_t, kWheelRecordSize> bytes{};

  // 1 = marked for win checking, 0 = not marked.
  uint8_t mark() const { return bytes[0]; }
  void set_mark(uint8_t mark) { bytes[0] = mark; }
  wheellib::WheelId identifier() const { return wheellib::GetLong(&bytes[1]); }
  void set_identifier(wheellib::WheelId id) { wheellib::PutLong(&bytes[1], id); }
  // PackedDate of the day it was saved; 0 = not saved.
  uint16_t saved_date() const { return wheellib::GetWord(&bytes[5]); }
  void set_saved_date(uint16_t date) { wheellib::PutWord(&bytes[5], date); }

  std::string reference() const {
    const size_t length = std::min<size_t>(bytes[7], kMaxReferenceLength);
    return std::string(reinterpret_cast<const char*>(&bytes[8]), length);
  }
  // The bytes after the text become 0.
  void set_reference(std::string_view text) {
    text = text.substr(0, kMaxReferenceLength);
    std::fill(&bytes[7], &bytes[7] + 1 + kMaxReferenceLength, 0);
    bytes[7] = static_cast<uint8_t>(text.size());
    std::copy(text.begin(), text.end(), &bytes[8]);
  }

  int number_count() const { return bytes[43]; }
  void set_number_count(int count) { bytes[43] = static_cast<uint8_t>(count); }
  // The number played at wheel position 1..100.
  uint8_t number(int position) const { return bytes.at(43 + position); }
  void set_number(int position, uint8_t number) { bytes.at(43 + position) = number; }
  std::span<const uint8_t, kNumberListSize> number_list() const {
    return std::span<const uint8_t, kNumberListSize>(&bytes[kNumberListOffset], kNumberListSize);
  }

  bool operator==(const WheelRecord&) const = default;
};
static_assert(sizeof(WheelRecord) == kWheelRecordSize);

}  // namespace tickets
