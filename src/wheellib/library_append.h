// One run of adding BIN wheels to a version-4 library.
//
// The run holds the library's lock from before it reads the library until after the grown
// library has taken its name (platform/locked_change.h), so that two programs adding wheels at
// once take turns and the second adds to what the first wrote. The library's directory is held
// expanded in identifier order; new data blocks are kept in memory in the order they are added.
// Finishing writes the old bytes up to the old directory, the new blocks, the grown directory and,
// last, the header into a temporary file that takes the library's place only when it is complete,
// so an interrupted run never leaves a library whose header points at an overwritten directory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheellib/library_format.h"

namespace wheellib {

// The directory table of the append has room for this many wheels.
constexpr size_t kMaxLibraryWheels = 1236;
constexpr size_t kMaxDirectorySize = 0xFFFF;

struct AppendRun {
  std::string library_path;
  platform::LockedChange change;  // the library held from its reading to its replacement
  std::optional<platform::BinaryFile> library_file;
  // As read; its wheel count and directory offset advance as wheels are added.
  LibraryHeader header;
  uint32_t old_directory_offset = 0;
  std::vector<DirectoryRecord> table;  // ascending identifiers
  size_t packed_directory_size = 0;    // of `table`
  std::vector<uint8_t> new_blocks;     // the data blocks added in this run, one after another
  int added = 0;
};

// A run on a library without a file behind it: an empty version-4 library.
AppendRun EmptyAppendRun();

enum class OpenResult {
  kOpened,
  kCannotOpen,    // "Unable to open Wheel Library File."
  kShortHeader,   // "Invalid Wheel Library."
  kWrongVersion,  // "This program can only add wheels to Version 4 WLB files."
  kBadDirectory,  // "Library is defective."
};
// Takes the library's lock (calling `on_wait` once before waiting for another program that
// holds it) and reads the library as it stands then.
OpenResult OpenLibraryForAppend(const std::string& path, AppendRun& run,
                                const std::function<void()>& on_wait);
const char* OpenFailureMessage(OpenResult result);

// Adds the wheel of one BIN file (its whole content) and writes its line, if it has one.
void AddBinWheel(AppendRun& run, const std::string& file_name, std::span<const uint8_t> bytes,
                 std::ostream& out);
// Reads the BIN file at `path` and adds it; a file that cannot be opened is skipped silently.
void AddBinFile(AppendRun& run, const std::string& path, const std::string& file_name,
                std::ostream& out);

enum class FinishResult { kNothingAdded, kWritten, kWriteFailed };
// Writes the grown library when wheels were added, and then the closing line; a library that
// could not be replaced gets no closing line (the caller reports the failure). The library's
// lock is let go in every case.
FinishResult FinishAppend(AppendRun& run, std::ostream& out);

}  // namespace wheellib
