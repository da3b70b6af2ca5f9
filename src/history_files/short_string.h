// Texts as the history files keep them: a length byte, then at most `capacity` characters in
// a field of capacity + 1 bytes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace history {

// The text in the field at `field`; a length byte above `capacity` is cut to it.
inline std::string ReadShortString(const uint8_t* field, size_t capacity) {
  const size_t length = std::min<size_t>(field[0], capacity);
  return std::string(reinterpret_cast<const char*>(field + 1), length);
}

// Clears the field and stores `text` (cut to `capacity`) in it.
inline void WriteShortString(uint8_t* field, size_t capacity, std::string_view text) {
  text = text.substr(0, capacity);
  std::fill_n(field, capacity + 1, 0);
  field[0] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), field + 1);
}

}  // namespace history
