/*
 * Adds BIN wheels to a version-4 library while holding its lock. OpenLibraryForAppend takes the
 * lock and reads the header and directory into an AppendRun. AddBinFile and AddBinWheel check one
 * wheel each, pack its games into a data block placed at the current directory offset, and insert
 * its record in identifier order. The header's directory offset moves past each new block, so the
 * next block, and in the end the directory, lands right after the blocks already added.
 * FinishAppend writes the grown library as a replacement file and lets the lock go whatever
 * happens.
 */
#include "wheellib/library_append.h"

#include <algorithm>

#include "wheellib/appended_wheel.h"
#include "wheellib/bin_file.h"
#include "wheellib/crc16.h"
#include "wheellib/game_storage.h"
#include "wheellib/wheel_id.h"
#include "wheellib/wheel_validity.h"

namespace wheellib {

namespace {

// A record's cost in the packed directory is its length byte plus its kept bytes; a record ending
// in 10 zero bytes costs 43 + 1 = 44.
size_t PackedEntrySize(const DirectoryRecord& record) { return KeptLength(record) + 1; }

void WriteRefusal(std::ostream& out, const std::string& file_name, const std::string& reason) {
  out << "*** " << file_name << " -- " << reason << '\n';
}

// Copies bytes [from, to) of `source` to the same offsets of `target`.
bool CopyRange(const platform::BinaryFile& source, platform::BinaryFile& target, uint64_t from,
               uint64_t to) {
  // The copy goes in 64 KiB pieces, so the library is never held whole in memory; from 91 to
  // 150000 it moves 65536, 65536, then 18837 bytes, and stops on the first short read or failed
  // write.
  std::vector<uint8_t> chunk(64 * 1024);
  for (uint64_t at = from; at < to;) {
    size_t count = static_cast<size_t>(std::min<uint64_t>(chunk.size(), to - at));
    if (source.ReadAt(at, chunk.data(), count) != count) return false;
    if (!target.WriteAt(at, chunk.data(), count)) return false;
    at += count;
  }
  return true;
}

}  // namespace

// old_directory_offset equals the header size here, so the range of bytes carried over from an old
// file, [91, 91), is empty.
AppendRun EmptyAppendRun() {
  AppendRun run;
  run.header.set_version_word(kVersion4Word);
  run.header.set_directory_offset(kHeaderSize);
  run.old_directory_offset = kHeaderSize;
  return run;
}

namespace {

OpenResult ReadLibraryForAppend(AppendRun& run) {
  // Read only: the grown library is written as a new file that replaces this one. One that
  // could not be written is refused now, before any wheel is looked at.
  run.library_file = run.change.OpenForReading();
  if (!run.library_file || !platform::MayWriteFile(run.library_path)) {
    return OpenResult::kCannotOpen;
  }
  HeaderRead read = ReadLibraryHeader(*run.library_file);
  if (read.bytes_read < kHeaderSize) return OpenResult::kShortHeader;
  run.header = read.header;
  if (run.header.version() != 4) return OpenResult::kWrongVersion;

  // New blocks go where the directory starts, so it must lie after the header, and
  // everything before it is carried over, so it must lie within the file.
  uint32_t offset = run.header.directory_offset();
  size_t size = run.header.directory_size();
  // The sum is taken in 64 bits so it cannot wrap; in 32 bits, an offset of 4294967200 plus a size
  // of 200 would wrap to a small value and pass.
  if (offset < kHeaderSize || offset + static_cast<uint64_t>(size) > run.library_file->Size()) {
    return OpenResult::kBadDirectory;
  }
  std::vector<uint8_t> block(size);
  if (run.library_file->ReadAt(offset, block.data(), size) != size)
    return OpenResult::kBadDirectory;
  // Fails unless the block holds exactly the header's wheel count of entries and nothing more.
  auto records = ReadDirectoryEntries(block, run.header.wheel_count());
  if (!records) return OpenResult::kBadDirectory;
  run.table = std::move(*records);
  // Kept so each added wheel can be checked against the directory size limit without repacking the
  // table.
  run.packed_directory_size = size;
  run.old_directory_offset = offset;
  return OpenResult::kOpened;
}

}  // namespace

OpenResult OpenLibraryForAppend(const std::string& path, AppendRun& run,
                                const std::function<void()>& on_wait) {
  run = AppendRun{};
  run.change = platform::LockedChange::Wait(path, on_wait);
  run.library_path = run.change.path();
  const OpenResult result = ReadLibraryForAppend(run);
  // On failure the file and lock are let go here, so the caller does not call FinishAppend.
  if (result != OpenResult::kOpened) {
    run.library_file.reset();
    run.change.Release();
  }
  return result;
}

const char* OpenFailureMessage(OpenResult result) {
  switch (result) {
    case OpenResult::kOpened:
      return "";
    case OpenResult::kCannotOpen:
      return "Unable to open Wheel Library File.";
    case OpenResult::kShortHeader:
      return "Invalid Wheel Library.";
    case OpenResult::kWrongVersion:
      return "This program can only add wheels to Version 4 WLB files.";
    case OpenResult::kBadDirectory:
      return "Library is defective.";
  }
  return "";
}

void AddBinWheel(AppendRun& run, const std::string& file_name, std::span<const uint8_t> bytes,
                 std::ostream& out) {
  AppendedWheel wheel = ReadAppendedWheel(bytes);
  switch (wheel.verdict) {
    case WheelVerdict::kSound:
      break;
    case WheelVerdict::kBinTooShort:
    case WheelVerdict::kBinSizeMismatch:
    case WheelVerdict::kBinGameBytesOver16Bits:
      return;  // not a BIN wheel: skipped without a line
    case WheelVerdict::kTooManyGames:
      return WriteRefusal(out, file_name, "Wheel has too many combinations.");
    case WheelVerdict::kWrongBetSize:
      out << "***  " << file_name << " -- Wheel has wrong bet size for Spindra program.\n";
      return;
    default:
      return WriteRefusal(out, file_name, "Wheel " + LibraryRefusalText(wheel.verdict) + ".");
  }

  DirectoryRecord& record = wheel.record;
  WheelId id = record.id();
  // Binary search over the ascending table gives the first record not less than id, used both to
  // refuse duplicates and as the insertion point; with ids 10, 20, 30, id 20 is refused and id 25
  // goes in before 30.
  auto place =
      std::lower_bound(run.table.begin(), run.table.end(), id,
                       [](const DirectoryRecord& r, WheelId sought) { return r.id() < sought; });
  if (place != run.table.end() && place->id() == id) {
    return WriteRefusal(out, file_name, "Already in Library.");
  }

  StoredBlock block;
  // A full wheel keeps the record as read and gets a default-constructed block.
  if (!wheel.full_wheel) {
    int power = PowerNumbersOf(id);
    // The stored games are packed for the numbers used and the pick size, each less the power
    // numbers.
    block = StoreGames(wheel.stored_games, NumbersUsedOf(id) - power, PickSizeOf(id) - power,
                       GamesOf(id));
    record.set_method(block.method);
    record.set_stored_size(static_cast<uint16_t>(block.bytes.size()));
    record.set_crc(Crc16(block.bytes));
    // The block goes where the directory now starts; with the directory at 5000 and a 300-byte
    // block, the block takes 5000 and the directory moves to 5300.
    record.set_data_offset(run.header.directory_offset());
  }
  // Checked only after the record is filled in, since its kept length depends on the fields just
  // set; a refused wheel leaves the run unchanged.
  size_t packed_size = run.packed_directory_size + PackedEntrySize(record);
  if (run.table.size() >= kMaxLibraryWheels || packed_size > kMaxDirectorySize) {
    return WriteRefusal(out, file_name, "Library is full.");
  }

  // Pads the name out to 14 columns, with at least one space: "A.BIN" (5 characters) gets 9
  // spaces.
  size_t padding = file_name.size() < 14 ? 14 - file_name.size() : 1;
  out << ">>> Adding: " << file_name << std::string(padding, ' ') << "as " << FormatWheelId(id)
      << '\n';
  run.new_blocks.insert(run.new_blocks.end(), block.bytes.begin(), block.bytes.end());
  run.header.set_directory_offset(run.header.directory_offset() +
                                  static_cast<uint32_t>(block.bytes.size()));
  run.header.set_wheel_count(static_cast<uint16_t>(run.header.wheel_count() + 1));
  run.table.insert(place, record);
  run.packed_directory_size = packed_size;
  ++run.added;
}

void AddBinFile(AppendRun& run, const std::string& path, const std::string& file_name,
                std::ostream& out) {
  auto file =
      platform::BinaryFile::Open(platform::ResolvePath(path), platform::BinaryFile::Mode::kRead);
  if (!file) return;
  uint64_t size = file->Size();
  // A larger file can never match its header, so it is passed over without reading it.
  if (size > kLargestBinFile) return;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  // A short read shrinks the buffer to the bytes actually read, and AddBinWheel's size checks then
  // judge it.
  bytes.resize(file->ReadAt(0, bytes.data(), bytes.size()));
  AddBinWheel(run, file_name, bytes, out);
}

namespace {

FinishResult WriteGrownLibrary(AppendRun& run, std::ostream& out) {
  if (run.added == 0) {
    out << "*** No Wheels Added to Library\n";
    return FinishResult::kNothingAdded;
  }
  std::vector<uint8_t> directory = PackDirectory(run.table);
  // Fits 16 bits: packing at kept lengths never grows the directory beyond packed_directory_size,
  // which each added wheel kept within 0xFFFF.
  run.header.set_directory_size(static_cast<uint16_t>(directory.size()));

  auto replacement = run.change.BeginReplacement();
  if (!replacement || !run.library_file) return FinishResult::kWriteFailed;
  platform::BinaryFile& target = replacement->file();
  // The header goes last, after the carried-over bytes, the new blocks at the old directory offset
  // and the directory at the advanced offset.
  bool written = CopyRange(*run.library_file, target, kHeaderSize, run.old_directory_offset) &&
                 target.WriteAt(run.old_directory_offset, run.new_blocks) &&
                 target.WriteAt(run.header.directory_offset(), directory) &&
                 target.WriteAt(0, run.header.bytes.data(), run.header.bytes.size());
  // A failed write or commit writes no line here.
  if (!written || !run.change.Commit(*replacement)) return FinishResult::kWriteFailed;
  // Said only now that the grown library stands under its name.
  out << run.added << " Wheels added to Library for a total of " << run.header.wheel_count()
      << '\n';
  return FinishResult::kWritten;
}

}  // namespace

FinishResult FinishAppend(AppendRun& run, std::ostream& out) {
  const FinishResult result = WriteGrownLibrary(run, out);
  run.library_file.reset();
  run.change.Release();
  return result;
}

}  // namespace wheellib
