// wheelgen version3 LIBRARY.WLB COPY.WLB: a copy of a version-4 library in the version-3
// layout.
#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheels/make/version3_copy.h"

namespace wheelgen {

int CopyAsVersion3(Words words) {
  if (words.size() != 2) return Usage("version3 needs a library and the name of its copy");
  const std::string& library_path = words[0];
  const std::string& copy_path = words[1];
  const auto tell = [&] { TellFault(platform::WaitingForFileLine(copy_path)); };
  // An existing copy is a library another program may be changing: it is held from before the
  // library is read (which may be the copy itself) until the copy has replaced it.
  platform::LockedChange change = platform::LockedChange::Wait(copy_path, tell);
  const auto bytes = platform::ReadWholeFile(library_path);
  if (!bytes) {
    TellFault("cannot read " + library_path);
    return 1;
  }
  const wheels::Version3Copy copy = wheels::MakeVersion3Copy(*bytes);
  if (!copy.error.empty()) {
    TellFault(library_path + ": " + copy.error);
    return 1;
  }
  // No copy yet: one made meanwhile by another program is replaced under its lock.
  const bool written = change.ready()
                           ? change.Replace(copy.bytes)
                           : platform::WriteUnderLock(copy_path, copy.bytes, true, tell) ==
                                 platform::LockedWriteResult::kWritten;
  if (!written) {
    TellNotWritten(copy_path);
    return 1;
  }
  return 0;
}

}  // namespace wheelgen
