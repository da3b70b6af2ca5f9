// Files that must never take the place of an existing one: a copy is written whole under a
// temporary name and only then given its own name, and only when that name is still free.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// Makes the directory `path` (one level); true when it exists afterwards.
bool MakeDirectory(const std::string& path);

enum class NewFileResult {
  kWritten,      // the file exists under `path` with exactly the bytes given
  kNameTaken,    // a file or directory of that name existed; it is untouched
  kWriteFailed,  // nothing was left behind
};

// Writes `bytes` to a temporary file beside `path`, flushes it and links it to `path` (which
// fails when the name is taken). The temporary file is removed in every case.
NewFileResult WriteNewFile(const std::string& path, std::span<const uint8_t> bytes);

}  // namespace platform
