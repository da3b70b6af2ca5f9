/*
 * Converts one wheel library to version 4 after reading its header to learn which version it is. A
 * library whose version word is already kVersion4Word is left alone, a word of 0 marks version 2,
 * which is rebuilt into a new file, and any other word is handled as version 3 and upgraded in
 * place. Each path keeps a backup of the old file. Every failure sets run.failed except a
 * version-2 library that cannot be read; lines go to `out` only when run.messages is set.
 */
#include "tools/convert/library_conversion.h"

#include <iomanip>

#include "platform/files.h"
#include "tools/convert/version2_library.h"
#include "wheellib/library_format.h"

namespace {

struct LibraryNames {
  std::string full;  // as found, for the messages
  // For example, "dir/wheels.wlb" gives the base "dir/wheels", to which the extensions are added.
  std::string base;  // the full name with its file name cut before its first "."
};

void Say(const ConversionRun& run, std::ostream& out, const std::string& line) {
  if (run.messages) out << line << '\n';
}

void Fail(ConversionRun& run, std::ostream& out, const LibraryNames& names) {
  run.failed = true;
  Say(run, out, names.full + " could not be converted. Library left unchanged.");
}

void ConvertVersion3(const LibraryNames& names, ConversionRun& run, std::ostream& out) {
  std::string library = platform::ResolvePath(names.base + ".wlb");
  auto bytes = platform::ReadWholeFile(library);
  // The backup is made before the library is touched; without it nothing is changed.
  if (!bytes || !platform::SafeReplace(platform::ResolvePath(names.base + ".bak"), *bytes) ||
      UpgradeLibraryBytes(*bytes) != UpgradeResult::kUpgraded ||
      !platform::SafeReplace(library, *bytes)) {
    // Fail returns nothing, so this just ends the conversion after the failure has been recorded.
    return Fail(run, out, names);
  }
  Say(run, out, names.full + " converted from Version 3 to Version 4.");
}

// Sync makes sure the new library's bytes are on disk before the old library is renamed away.
bool WriteNewFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  auto file = platform::BinaryFile::Open(path, platform::BinaryFile::Mode::kCreate);
  return file && file->WriteAt(0, bytes) && file->Sync();
}

void ConvertVersion2(const LibraryNames& names, ConversionRun& run, std::ostream& out) {
  std::string library = platform::ResolvePath(names.base + ".wlb");
  auto old_bytes = platform::ReadWholeFile(library);
  // This case prints its line but does not set run.failed.
  if (!old_bytes) return Say(run, out, "Unable to open " + names.full);
  // A file shorter than a header has no first word to read as the wheel count shown next.
  if (old_bytes->size() < kHeaderSize) return Fail(run, out, names);

  // Prints "    0 of N Processed", where N is the header's first word; each callback then returns
  // to the line start and overwrites only the 5-wide count, so wheel 12 shows "   12 of N
  // Processed".
  if (run.messages) out << std::setw(5) << 0 << " of " << GetWord(old_bytes->data()) << " Processed";
  auto new_bytes = ConvertVersion2Library(*old_bytes, [&](int wheel) {
    if (run.messages) out << '\r' << std::setw(5) << wheel;
  });
  if (!new_bytes) return Fail(run, out, names);

  std::string temporary = platform::ResolvePath(names.base + ".tmp");
  if (!WriteNewFile(temporary, *new_bytes)) {
    platform::DeleteFile(temporary);
    return Fail(run, out, names);
  }
  std::string backup = platform::ResolvePath(names.base + ".bak");
  // The old backup is removed so that the library can be renamed into its place.
  if (platform::FileExists(backup)) platform::DeleteFile(backup);
  // The library becomes the backup before the new file takes its name; if this rename fails, only
  // the temporary file has to go.
  if (!platform::RenameFile(library, names.base + ".BAK")) {
    platform::DeleteFile(temporary);
    return Fail(run, out, names);
  }
  if (!platform::RenameFile(temporary, names.base + ".WLB")) {
    // Renames the backup to the library again, so that the library is left as it was.
    platform::RenameFile(names.base + ".BAK", library);
    platform::DeleteFile(temporary);
    return Fail(run, out, names);
  }
  Say(run, out, names.full + " converted from Version 2 to Version 4.");
}

}  // namespace

void ConvertLibrary(const std::string& full_name, ConversionRun& run, std::ostream& out) {
  platform::PathParts parts = platform::SplitPath(full_name);
  LibraryNames names{full_name, parts.directory + parts.name.substr(0, parts.name.find('.'))};

  auto file = platform::BinaryFile::Open(platform::ResolvePath(full_name),
                                         platform::BinaryFile::Mode::kRead);
  if (!file) return Say(run, out, "Unable to find " + full_name);
  HeaderRead read = ReadLibraryHeader(*file);
  // Closes the library before the conversion routines read or replace the same file.
  file.reset();
  if (read.bytes_read < kHeaderSize) return Fail(run, out, names);

  // Any version word other than version 4's or 0 is handled as version 3.
  switch (read.header.version_word()) {
    case kVersion4Word:
      return Say(run, out, full_name + " is already Version 4 format. Ignoring.");
    case 0:
      return ConvertVersion2(names, run, out);
    default:
      return ConvertVersion3(names, run, out);
  }
}
