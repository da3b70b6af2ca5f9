#include "wheellib/library.h"

#include <algorithm>
#include <new>

#include "wheellib/library_index.h"
#include "wheellib/library_state.h"
#include "wheellib/unpack_hooks.h"

namespace wheellib {

namespace {

constexpr int kCurrentVersion = 4;
constexpr int kUpgradableVersion = 3;

std::string BaseNameOf(const std::string& name) {
  return name.substr(0, std::min(name.find('.'), kMaxBaseNameLength));
}

std::string LibraryPath(const std::string& base_name) {
  return platform::ResolvePath(base_name + ".WLB");
}

// The header of the library at `path` when it is a version-4 library (after bringing a
// version-3 one up to version 4), else the error code; `lib.upgrade_failed` tells a version-3
// library whose upgrade could not be written, `lib.upgrade_in_use` one that another program
// kept locked meanwhile. `changed_meanwhile` tells a library that was no longer version 3 once
// it was held for the upgrade.
int CheckHeaderOnce(const std::string& path, LibraryHeader& header, LibraryState& lib,
                    bool& changed_meanwhile) {
  {
    auto file = platform::BinaryFile::Open(path, platform::BinaryFile::Mode::kRead);
    if (!file) return kErrorCannotOpen;
    HeaderRead read = ReadLibraryHeader(*file);
    const uint64_t size = file->Size();
    header = read.header;
    const uint64_t offset = header.directory_offset();
    if (read.bytes_read < kHeaderSize || offset > size ||
        size - offset != header.directory_size()) {
      return kErrorDefective;
    }
  }
  if (header.version() == kUpgradableVersion) {
    switch (UpgradeLibraryInPlace(path)) {
      case UpgradeResult::kUpgraded:
        return kLibraryOk;
      case UpgradeResult::kUnreadable:
        return kErrorDefective;
      case UpgradeResult::kInUse:  // still version 3
        lib.upgrade_in_use = true;
        lib.upgrade_failed = true;
        return kErrorWrongVersion;
      case UpgradeResult::kWriteFailed:  // still version 3
        lib.upgrade_failed = true;
        return kErrorWrongVersion;
      case UpgradeResult::kNotVersion3:
        changed_meanwhile = true;
        return kErrorWrongVersion;
    }
  }
  return header.version() == kCurrentVersion ? kLibraryOk : kErrorWrongVersion;
}

// CheckHeaderOnce, and once more for a library another program upgraded (or changed
// otherwise) while this one waited for it.
int CheckHeaderAt(const std::string& path, LibraryHeader& header, LibraryState& lib) {
  constexpr int kMostLooks = 2;
  int error = kErrorWrongVersion;
  for (int look = 0; look < kMostLooks; ++look) {
    bool changed_meanwhile = false;
    error = CheckHeaderOnce(path, header, lib, changed_meanwhile);
    if (!changed_meanwhile) break;
  }
  return error;
}

// Steps 4 to 8 of the open, on a library whose header has been checked. Throws bad_alloc when
// the memory for the directory, its offsets or the wheel buffer cannot be had.
int LoadLibrary(LibraryState& lib) {
  lib.file =
      platform::BinaryFile::Open(LibraryPath(lib.base_name), platform::BinaryFile::Mode::kRead);
  if (!lib.file) return kErrorCannotOpen;
  lib.opened_stamp = {lib.file->Size(), lib.file->TimeStamp()};
  HeaderRead read = ReadLibraryHeader(*lib.file);
  if (read.bytes_read < kHeaderSize) return kErrorDefective;
  lib.header = read.header;
  lib.wheel_count = lib.header.wheel_count();

  lib.directory.resize(lib.header.directory_size());
  lib.offsets.resize(lib.wheel_count);
  if (lib.file->ReadAt(lib.header.directory_offset(), lib.directory.data(), lib.directory.size()) !=
      lib.directory.size()) {
    return kErrorDirectoryFaulty;
  }
  auto entries = IndexDirectoryEntries(lib.directory, lib.offsets.size());
  if (!entries) return kErrorDirectoryFaulty;
  // The directory is at most 65,535 bytes, so every offset fits 16 bits.
  std::copy(entries->begin(), entries->end(), lib.offsets.begin());

  auto index = BuildLibraryIndex(lib.directory, lib.offsets, lib.header.pick_size());
  if (!index) return kErrorDirectoryFaulty;
  lib.index = *index;
  lib.wheel_buffer.assign(lib.index.wheel_buffer_size, 0);
  return kLibraryOk;
}

}  // namespace

const LibraryState& Library() { return MutableLibrary(); }

void ResetLibrary() {
  MutableLibrary() = LibraryState{};
  SetUnpackHooks({});
}

std::span<uint8_t> WheelBuffer() { return MutableLibrary().wheel_buffer; }

bool CheckLibraryHeader(const std::string& name) {
  LibraryState& lib = MutableLibrary();
  lib.error = kLibraryOk;
  lib.base_name = BaseNameOf(name);
  lib.upgrade_failed = false;
  lib.upgrade_in_use = false;
  LibraryHeader header;
  lib.error = CheckHeaderAt(LibraryPath(lib.base_name), header, lib);
  if (lib.error != kLibraryOk) return false;
  lib.title = LibraryTitleOf(header);
  lib.pick_size = header.pick_size();
  lib.wheel_count = header.wheel_count();
  return true;
}

bool OpenLibrary(const std::string& name) {
  LibraryState& lib = MutableLibrary();
  lib.current = CurrentWheel{};
  if (CheckLibraryHeader(name)) {
    CloseLibrary();
    try {
      lib.error = LoadLibrary(lib);
    } catch (const std::bad_alloc&) {
      lib.error = kErrorNoMemory;
    }
    if (lib.error == kLibraryOk) {
      lib.open = true;
      return true;
    }
  }
  const int error = lib.error;
  CloseLibrary();
  lib.error = error;
  return false;
}

std::optional<LibraryFileStamp> OpenLibraryStampNow() {
  if (!MutableLibrary().open) return std::nullopt;
  const auto file = platform::BinaryFile::Open(LibraryPath(MutableLibrary().base_name),
                                               platform::BinaryFile::Mode::kRead);
  if (!file) return std::nullopt;
  return LibraryFileStamp{file->Size(), file->TimeStamp()};
}

void CloseLibrary() {
  LibraryState& lib = MutableLibrary();
  lib.file.reset();
  lib.directory = {};
  lib.offsets = {};
  lib.wheel_buffer = {};
  lib.open = false;
}

}  // namespace wheellib
