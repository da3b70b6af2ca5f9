// Writes the seed libraries of the library_open fuzz target into the directory named on the
// command line: well-formed libraries of every storage method and version 3, and broken ones.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/library_builder.h"

using wheellib::GetLong;
using wheellib::kHeaderSize;
using wheellib::MakeWheelId;

using namespace testing_support;

namespace {

// Opens with trunc, so running again over an existing corpus replaces each seed instead of
// appending to it.
void Save(const std::filesystem::path& dir, const char* name, const Bytes& bytes) {
  std::ofstream out(dir / name, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// Seven wheels that cover storage methods 0 to 3. The method-0 wheels are given no games, while
// the others carry their games explicitly.
FixtureLibrary Methods() {
  FixtureLibrary lib;
  lib.title = "Seed";
  lib.title_key = 0x12345678;
  lib.wheels = {
      StoredWheel(MakeWheelId(3, 0, 7, 3, 2, 3), 1, {{1, 2, 3}, {2, 5, 7}, {4, 6, 7}}),
      StoredWheel(MakeWheelId(4, 0, 9, 3, 3, 4), 3, {{1, 2, 3, 4}, {1, 2, 3, 9}, {5, 6, 8, 9}}),
      StoredWheel(MakeWheelId(4, 1, 8, 2, 3, 4), 1, {{1, 2, 3}, {3, 6, 7}}),
      StoredWheel(MakeWheelId(6, 0, 8, 28, 6, 6), 0),
      StoredWheel(MakeWheelId(6, 0, 9, 2, 3, 4), 2, {{1, 2, 3, 4, 5, 6}, {2, 4, 6, 7, 8, 9}}),
      StoredWheel(MakeWheelId(6, 1, 8, 21, 6, 6), 0),
      StoredWheel(MakeWheelId(7, 0, 9, 36, 7, 7), 0),
  };
  return lib;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_library_corpus <directory>\n");
    return 1;
  }
  // create_directories does nothing when the directory already exists, so an existing corpus
  // directory can be reused.
  const std::filesystem::path dir = argv[1];
  std::filesystem::create_directories(dir);

  const FixtureLibrary methods = Methods();
  const Bytes good = BuildLibraryBytes(methods);
  Save(dir, "methods.wlb", good);

  FixtureLibrary v3 = methods;
  v3.version = 3;
  for (auto& wheel : v3.wheels) {
    // Re-packs each identifier for the version-3 seed. The six-bit field at bit 14 moves up one
    // place to bit 15. The mask first clears bits 13 to 20, so bits 13 and 14 end up zero.
    const uint32_t numbers = (wheel.id >> 14) & 0x3F;
    wheel.id = (wheel.id & 0xFFE01FFF) | (numbers << 15);
  }
  Save(dir, "version3.wlb", BuildLibraryBytes(v3));

  // 12,376 is C(17,6), the number of 6-sets of 17 numbers. The unpack tests accept this wheel but
  // refuse its power variant.
  FixtureLibrary big;
  big.wheels = {StoredWheel(MakeWheelId(6, 0, 17, 12376, 6, 6), 0),
                StoredWheel(MakeWheelId(7, 0, 9, 36, 7, 7), 0)};
  Save(dir, "big_variant.wlb", BuildLibraryBytes(big));

  Bytes damaged = good;
  // Flips one bit in the first byte after the header and leaves the size unchanged.
  damaged[kHeaderSize] ^= 0x10;
  Save(dir, "crc_mismatch.wlb", damaged);

  Bytes bad_length = good;
  // The long at offset 2 is read as an offset into the file, and the byte it points at is set to
  // 54.
  bad_length[GetLong(&good[2])] = 54;
  Save(dir, "length_54.wlb", bad_length);

  Save(dir, "short_header.wlb", Bytes(good.begin(), good.begin() + 60));

  FixtureLibrary hostile;
  FixtureWheel huge;
  // Built directly instead of with StoredWheel: the identifier claims 130 numbers and 16383 games,
  // while only three 0xFF data bytes follow.
  huge.id = MakeWheelId(10, 0, 130, 16383, 3, 3);
  huge.method = 1;
  huge.data = {0xFF, 0xFF, 0xFF};
  hostile.wheels = {huge};
  Save(dir, "hostile_sizes.wlb", BuildLibraryBytes(hostile));
  return 0;
}
