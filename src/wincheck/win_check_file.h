// The win check file (library base name + ".CKF"): the wheels the player saved for checking,
// held whole in memory while their library is the open one and written back only when they
// changed.
//
// File layout: a 32-byte header (count of records, a reserved byte, the version byte 4, 28
// reserved bytes kept as read), then count records of 144 bytes, oldest first. A file of an
// older layout (version byte not 4) has shorter records; it is widened on reading.
//
// A damaged file (a count above 455, or fewer bytes than its count says) loads as far as
// whole records go, and the table is marked partial: it is never silently written over the
// damaged file. The first save that has something to write first copies the damaged file to
// base name + ".CKD" and then replaces it; when that name holds another file already, the save
// is refused.
//
// Two programs must not both keep the file in memory and write it back, or the last one would
// drop what the other saved. So the file is locked (see platform/file_locks.h) for as long as
// its library is open; a second program that finds it locked uses it read only and never
// writes it. A library without a file has nothing to lock: its first file is made only while
// the name is free, and when another program made one meanwhile, the records saved here are
// added after its own (or, when that program still holds it, not kept, and the player told).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tickets/wheel_record.h"

namespace wincheck {

constexpr size_t kWinCheckHeaderSize = 32;
constexpr int kWinCheckSlots = 455;
constexpr uint8_t kWinCheckVersion = 4;

// The in-memory table: the header as read, the records, and the baseline that tells whether
// they changed since they were last read or written.
struct WinCheckTable {
  std::array<uint8_t, kWinCheckHeaderSize> header{};
  std::array<tickets::WheelRecord, kWinCheckSlots> slots{};
  int count = 0;
  int baseline_count = 0;
  uint16_t baseline_crc = 0;
  bool partial = false;  // the file held records that could not be taken
};

// Fills `table` from the bytes of a win check file, converting an older layout.
void DecodeWinCheckFile(std::span<const uint8_t> file, WinCheckTable& table);
// The bytes the file gets: header with the current count and version 4, then the records.
std::vector<uint8_t> EncodeWinCheckFile(const WinCheckTable& table);
// Crc16 of the records in use, 0 for none.
uint16_t RecordsCrc(const WinCheckTable& table);

// How many records fit on a drive with `free_bytes` free: 455, or fewer when less than
// 455 x 144 + 1,024 bytes are free.
int WinCheckCapacityFor(uint64_t free_bytes);

// Fixes WinCheckCapacity once, before the first library is opened; saving does nothing
// before it.
void ReserveWinCheckTable(uint64_t free_bytes);
int WinCheckCapacity();

// How this program may use the file of the open library.
enum class WinCheckAccess {
  kNoFile,    // there was none when the library was opened: nothing is held yet
  kHeld,      // this program holds it and writes it back when it changed
  kInUse,     // another program holds it: read only here
  kReadOnly,  // the player made it read-only: read only here
};

// Reads the win check file of the library `base_name`, locking it first, and lets go of the
// file of the library before. Returns 0, or the error of the failed open (the table is then
// empty; a missing file gives 2).
int LoadWinCheckFile(const std::string& base_name);
// Writes the file when the records changed since they were last read or written. False when
// a write was needed and did not happen (the old file then stands as it was); when the file
// is not this program's to write, WinCheckSaveRefusal tells why.
bool SaveWinCheckFile();

WinCheckAccess WinCheckFileAccess();
// Why the file cannot be written from here, for the player: "The Win Check File is in Use by
// Another Program." or "NAME is read-only."; empty when it can.
std::string WinCheckSaveRefusal();
// A library that had no win check file when it was opened: when another program has made the
// file since and still holds it, it is read-only here from now on, as if found so at opening,
// so that a save is refused before the player is asked anything.
void NoticeWinCheckFileMadeMeanwhile();
// The message box text after a failed SaveWinCheckFile: "Unable to Save NAME." followed by
// `retried` (what becomes of the changes), or the refusal and that the changes are not saved.
std::string SaveFailureMessage(std::string_view retried);

// The file of the table, and where a damaged one is kept (empty before the first load).
const std::string& WinCheckFileName();
std::string WinCheckBackupName();
// The last load could not take the whole file (see above); stays until a save succeeds.
bool WinCheckTablePartial();
// Saves are refused: the table is partial and the backup name holds another file than the
// damaged one.
bool WinCheckSaveBlocked();
const WinCheckTable& WinCheckFileTable();

int SavedWheelCount();
// Record 1..count; throws std::out_of_range for any other number.
tickets::WheelRecord& SavedWheel(int number);
// Appends a copy; false when the table holds WinCheckCapacity records already.
bool AppendSavedWheel(const tickets::WheelRecord& record);
// Removes record 1..count: the records after it move down one slot and the slot the last one
// left is cleared. Any other number changes nothing.
void DeleteSavedWheel(int number);

// The wheel the wheel screen shows; cleared by every load.
tickets::WheelRecord& CurrentWheelRecord();

void ResetWinCheckFile();

}  // namespace wincheck
