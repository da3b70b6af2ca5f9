// Converts the bytes as a version-3 library in a temporary directory. A converted library
// keeps its old bytes as the backup, has the same size, is marked version 4, and differs from
// the old one only in the version word and in bytes 1-2 of the identifiers its directory
// keeps, each now the version-4 form of the old identifier. A library that was not converted
// is left as it was, without a backup; no temporary file is left either way.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "osmera/library_conversion.h"
#include "wheellib/library_format.h"
#include "wheellib/wheel_id.h"

using wheellib::ConvertVersion3Id;
using wheellib::GetLong;
using wheellib::GetWord;
using wheellib::IndexDirectoryEntries;
using wheellib::kHeaderSize;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::PutLong;
using wheellib::PutWord;

namespace {

using Bytes = std::vector<uint8_t>;

void CheckConverted(const Bytes& old_bytes, const Bytes& converted) {
  if (converted.size() != old_bytes.size()) std::abort();
  LibraryHeader header;
  std::copy_n(old_bytes.begin(), kHeaderSize, header.bytes.begin());
  if (GetWord(&converted[8]) != kVersion4Word) std::abort();
  // The directory walked as the old header gives it: every entry's kept identifier bytes
  // converted, nothing else touched.
  Bytes expected = old_bytes;
  PutWord(&expected[8], kVersion4Word);
  const uint64_t offset = header.directory_offset();
  if (offset < kHeaderSize || offset + header.directory_size() > old_bytes.size()) std::abort();
  const std::span<const uint8_t> directory(old_bytes.data() + offset, header.directory_size());
  auto entries = IndexDirectoryEntries(directory, header.wheel_count());
  if (!entries) std::abort();  // converted although its directory does not parse
  for (uint32_t at : *entries) {
    const size_t length = directory[at - 1];
    uint8_t id[4] = {};
    std::copy_n(directory.begin() + at, std::min<size_t>(length, 4), id);
    uint8_t new_id[4];
    PutLong(new_id, ConvertVersion3Id(GetLong(id)));
    for (size_t i = 0; i < std::min<size_t>(length, 4); ++i) {
      expected[offset + at + i] = new_id[i];
    }
  }
  if (converted != expected) std::abort();
  // The kept length of no entry changed: the converted directory parses the same way.
  if (IndexDirectoryEntries(std::span(converted).subspan(offset, header.directory_size()),
                            header.wheel_count()) != entries)
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes bytes(data, data + size);
  // Always a version-3 library: a version word that is neither 0 nor 0400h.
  if (bytes.size() >= 10 && (GetWord(&bytes[8]) == 0 || GetWord(&bytes[8]) == kVersion4Word)) {
    bytes[9] = 3;
  }
  static const fuzzing::WorkDirectory work("osmera3fuzz");
  const std::string& dir = work.path();
  fuzzing::WriteFile(dir + "/lib.wlb", bytes);
  ConversionRun run;
  std::ostringstream out;
  ConvertLibrary(dir + "/lib.wlb", run, out);
  const bool backup = std::filesystem::exists(dir + "/lib.bak");
  if (backup != !run.failed) std::abort();
  if (backup) {
    if (fuzzing::ReadFile(dir + "/lib.bak") != bytes) std::abort();
    CheckConverted(bytes, fuzzing::ReadFile(dir + "/lib.wlb"));
    if (out.str() != dir + "/lib.wlb converted from Version 3 to Version 4.\n") std::abort();
  } else {
    if (fuzzing::ReadFile(dir + "/lib.wlb") != bytes) std::abort();
    if (out.str().find("could not be converted") == std::string::npos) std::abort();
  }
  if (work.Names().size() != (backup ? 2u : 1u)) std::abort();
  work.Empty();
  return 0;
}
