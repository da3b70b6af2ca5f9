#include "shell/preset.h"

#include <algorithm>

#include "platform/files.h"

namespace shell {

std::optional<PresetRecord> PresetFromBytes(std::span<const uint8_t> bytes) {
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
  return PresetFromBytes(std::span(bytes).first(file->ReadAt(0, bytes.data(), bytes.size())));
}

}  // namespace shell
