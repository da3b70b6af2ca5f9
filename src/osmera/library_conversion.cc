#include "osmera/library_conversion.h"

#include <iomanip>

#include "osmera/version2_library.h"
#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheellib/library_format.h"

using wheellib::FormatWheelId;
using wheellib::GetWord;
using wheellib::kHeaderSize;
using wheellib::kVersion4Word;
using wheellib::LibraryHeader;
using wheellib::LibraryRefusalText;
using wheellib::UpgradeLibraryBytes;
using wheellib::UpgradeResult;
using wheellib::Version3Mark;
using wheellib::WheelVerdict;

namespace {

struct LibraryNames {
  std::string full;     // as found, for the messages
  std::string base;     // the full name with its file name cut before its first "."
  std::string library;  // the file on disk
};

void Say(const ConversionRun& run, std::ostream& out, const std::string& line) {
  if (run.messages) out << line << '\n';
}

// `why`, when given, follows "could not be converted" (": Wheel 63112 is defective").
void Fail(ConversionRun& run, std::ostream& out, const LibraryNames& names,
          const std::string& why = "") {
  run.failed = true;
  Say(run, out, names.full + " could not be converted" + why + ". Library left unchanged.");
}

// The backup holds the library as it was. It is written through its own temporary file and
// takes the place of an earlier backup (of the same base name, in any case) only when whole.
bool WriteBackup(const LibraryNames& names, const char* extension,
                 const std::vector<uint8_t>& old_bytes) {
  return platform::SafeReplace(names.base + extension, old_bytes);
}

// The upgrade is worked out in memory first, so a library that cannot be upgraded gets no
// backup; the library is replaced only once its backup stands.
void ConvertVersion3(const LibraryNames& names, platform::LockedChange& change,
                     const std::vector<uint8_t>& old_bytes, ConversionRun& run, std::ostream& out) {
  std::vector<uint8_t> upgraded = old_bytes;
  if (UpgradeLibraryBytes(upgraded, Version3Mark::kAnyOtherWord) != UpgradeResult::kUpgraded ||
      !WriteBackup(names, ".bak", old_bytes) || !change.Replace(upgraded)) {
    return Fail(run, out, names);
  }
  Say(run, out, names.full + " converted from Version 3 to Version 4.");
}

// The library's name holds the old library until the converted one, complete in its own
// temporary file, is renamed over it; the backup is in place before that.
void ConvertVersion2(const LibraryNames& names, platform::LockedChange& change,
                     const std::vector<uint8_t>& old_bytes, ConversionRun& run, std::ostream& out) {
  if (run.messages) out << std::setw(5) << 0 << " of " << GetWord(old_bytes.data()) << " Processed";
  Version2Conversion converted = ConvertVersion2Library(old_bytes, [&](int wheel) {
    if (run.messages) out << '\r' << std::setw(5) << wheel;
  });
  if (!converted.library) {
    if (converted.verdict == WheelVerdict::kSound) return Fail(run, out, names);
    return Fail(run, out, names,
                ": Wheel " + FormatWheelId(converted.refused_wheel) + " " +
                    LibraryRefusalText(converted.verdict));
  }
  auto replacement = change.BeginReplacement();
  if (!replacement || !replacement->file().WriteAt(0, *converted.library) ||
      !WriteBackup(names, ".BAK", old_bytes) || !change.Commit(*replacement)) {
    return Fail(run, out, names);
  }
  Say(run, out, names.full + " converted from Version 2 to Version 4.");
}

}  // namespace

void ConvertLibrary(const std::string& full_name, ConversionRun& run, std::ostream& out) {
  platform::PathParts parts = platform::SplitPath(full_name);
  LibraryNames names{full_name, parts.directory + parts.name.substr(0, parts.name.find('.')),
                     platform::ResolvePath(full_name)};

  // The library is read and replaced under its lock, so that no other program's change of it
  // (a wheel added meanwhile) is lost; one that holds it is waited for.
  platform::LockedChange change = platform::LockedChange::Wait(names.library, [&] {
    Say(run, out, platform::WaitingForFileLine(full_name));
    out.flush();
  });
  auto bytes = change.ReadAll();
  if (!bytes) {
    run.failed = true;
    return Say(run, out, "Unable to find " + full_name);
  }
  if (bytes->size() < kHeaderSize) return Fail(run, out, names);

  LibraryHeader header;
  std::copy_n(bytes->begin(), kHeaderSize, header.bytes.begin());
  if (header.version_word() == kVersion4Word) {
    return Say(run, out, full_name + " is already Version 4 format. Ignoring.");
  }
  // A library or backup the player made read-only is not replaced, and nothing is written.
  for (const std::string& name : {full_name, platform::ResolvePath(names.base + ".bak")}) {
    if (platform::IsReadOnlyFile(name)) {
      run.failed = true;
      return Say(run, out, name + " is read-only.");
    }
  }
  switch (header.version_word()) {
    case 0:
      return ConvertVersion2(names, change, *bytes, run, out);
    default:
      return ConvertVersion3(names, change, *bytes, run, out);
  }
}
