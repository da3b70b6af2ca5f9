/*
 * Reads the 111-byte preset record and checks the numbers of its play. ReadPresetFile reads up to
 * 111 bytes from the start of the file and passes only the bytes actually read to PresetFromBytes,
 * so a short file gives nullopt. PresetFault judges whether the numbers can be played.
 */
#include "shell/preset.h"

#include <algorithm>
#include <bitset>

#include "platform/files.h"

namespace shell {

std::optional<PresetRecord> PresetFromBytes(std::span<const uint8_t> bytes) {
  // Bytes past the first 111 are ignored.
  if (bytes.size() < kPresetSize) return std::nullopt;
  PresetRecord preset;
  std::copy_n(bytes.begin(), kPresetSize, preset.bytes.begin());
  return preset;
}

std::optional<PresetRecord> ReadPresetFile(const std::string& name) {
  auto file =
      platform::BinaryFile::Open(platform::ResolvePath(name), platform::BinaryFile::Mode::kRead);
  if (!file) return std::nullopt;
  std::array<uint8_t, kPresetSize> bytes{};
  // ReadAt's result, the count read, limits the span, so bytes not read never reach the record.
  return PresetFromBytes(std::span(bytes).first(file->ReadAt(0, bytes.data(), bytes.size())));
}

std::string PresetFault(const PresetRecord& preset) {
  constexpr int kHighestNumber = 99;
  const std::span<const uint8_t> numbers = preset.numbers();
  const int count = preset.number_count();
  // The numbers start at offset 12, leaving room for 99. E.g. a count of 120 gives "Holds 120
  // Numbers; At Most 99 Fit."
  if (count > static_cast<int>(numbers.size())) {
    return "Holds " + std::to_string(count) + " Numbers; At Most " +
           std::to_string(numbers.size()) + " Fit.";
  }
  // Each number is checked against 99 before it is used as an index, so test and set stay inside
  // the 100 bits.
  std::bitset<kHighestNumber + 1> seen;
  for (const uint8_t number : numbers.first(static_cast<size_t>(count))) {
    if (number > kHighestNumber) {
      return "Holds the Number " + std::to_string(number) + ", Outside 0-99.";
    }
    if (seen.test(number)) return "Holds the Number " + std::to_string(number) + " Twice.";
    seen.set(number);
  }
  return {};
}

}  // namespace shell
