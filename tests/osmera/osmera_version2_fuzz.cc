// Converts the bytes as a version-2 library in a temporary directory and checks that a library
// that was converted is a sound version-4 library: its directory fills the rest of the file in
// identifier order and every stored block matches its CRC and decodes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "fuzz/fuzz_files.h"
#include "osmera/library_conversion.h"
#include "wheellib/codec.h"
#include "wheellib/crc16.h"
#include "wheellib/library_format.h"
#include "wheellib/wheel_validity.h"

using wheellib::CheckLibraryWheel;
using wheellib::Crc16;
using wheellib::DecodeBitmaps;
using wheellib::DecodeOffsets;
using wheellib::DirectoryRecord;
using wheellib::FieldsOf;
using wheellib::GamesOf;
using wheellib::kHeaderSize;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::NumbersUsedOf;
using wheellib::PickSizeOf;
using wheellib::PowerNumbersOf;
using wheellib::ReadDirectoryEntries;
using wheellib::WheelId;
using wheellib::WheelVerdict;

namespace {

bool Decodes(std::span<const uint8_t> block, const DirectoryRecord& record) {
  WheelId id = record.id();
  int power = PowerNumbersOf(id);
  int n = NumbersUsedOf(id) - power, k = PickSizeOf(id) - power, games = GamesOf(id);
  std::vector<uint8_t> decoded(static_cast<size_t>(games) * static_cast<size_t>(k));
  return record.method() == 1 ? DecodeOffsets(block, n, k, games, decoded)
                              : DecodeBitmaps(block, n, k, games, decoded);
}

void CheckConverted(const std::vector<uint8_t>& library) {
  if (library.size() < kHeaderSize) std::abort();
  LibraryHeader header;
  std::copy_n(library.begin(), kHeaderSize, header.bytes.begin());
  uint64_t offset = header.directory_offset();
  if (header.version_word() != kVersion4Word ||
      library.size() - offset != header.directory_size()) {
    std::abort();
  }
  auto records = ReadDirectoryEntries(std::span(library).subspan(offset), header.wheel_count());
  if (!records) std::abort();
  for (size_t i = 0; i < records->size(); ++i) {
    const DirectoryRecord& record = (*records)[i];
    if (i > 0 && record.id() < (*records)[i - 1].id()) std::abort();
    // Nothing the reader would refuse is carried over.
    if (CheckLibraryWheel(FieldsOf(record.id(), record.method() == 0)) != WheelVerdict::kSound)
      std::abort();
    if (record.method() == 0) continue;
    if (uint64_t{record.data_offset()} + record.stored_size() > offset) std::abort();
    auto block = std::span(library).subspan(record.data_offset(), record.stored_size());
    if (Crc16(block) != record.crc() || !Decodes(block, record)) std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> bytes(data, data + size);
  if (bytes.size() >= 10) bytes[8] = bytes[9] = 0;  // always a version-2 library
  static const fuzzing::WorkDirectory work("osmerafuzz");
  const std::string& dir = work.path();
  fuzzing::WriteFile(dir + "/lib.wlb", bytes);
  ConversionRun run;
  run.messages = false;
  std::ostringstream out;
  ConvertLibrary(dir + "/lib.wlb", run, out);
  // A converted library leaves its old file as the backup.
  if (std::filesystem::exists(dir + "/lib.BAK")) {
    if (fuzzing::ReadFile(dir + "/lib.BAK") != bytes) std::abort();
    CheckConverted(fuzzing::ReadFile(dir + "/lib.wlb"));
  } else if (fuzzing::ReadFile(dir + "/lib.wlb") != bytes) {
    std::abort();  // a library that was not converted is left as it was
  }
  work.Empty();
  return 0;
}
