// The win check file byte for byte: loading, the older layout, writing only when changed,
// damaged files, and the capacity.
#include "wincheck/win_check_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/file_locks.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "wheellib/crc16.h"
#include "wheellib/wheel_id.h"

using wheellib::ConvertVersion3Id;
using wheellib::MakeWheelId;
using wheellib::PutLong;
using wheellib::WheelId;

namespace wincheck {
namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TempDir;
using tickets::kWheelRecordSize;
using tickets::WheelRecord;

// Reserving this much puts the table at the full 455 slots, because any free space at or above
// 1024 + 144 * 455 bytes gives 455 (see CapacityFollowsTheFreeSpace).
constexpr uint64_t kPlentyOfSpace = uint64_t{1} << 30;

// A header with `count`, version byte `version` and reserved bytes 4..31 set to 0xA0 + i,
// followed by `records`.
Bytes FileOf(int count, uint8_t version, const Bytes& records = {}) {
  // The header is little-endian: count 500 gives byte 0 = 0xF4 and byte 1 = 0x01. Byte 2 is left 0
  // and byte 3 holds the layout version.
  Bytes bytes(kWinCheckHeaderSize);
  bytes[0] = static_cast<uint8_t>(count);
  bytes[1] = static_cast<uint8_t>(count >> 8);
  bytes[3] = version;
  // These bytes are distinct and non-zero, so a whole-file comparison shows whether a save copied
  // the header as read. A header made from nothing has zeros there instead.
  for (size_t i = 4; i < kWinCheckHeaderSize; ++i) bytes[i] = static_cast<uint8_t>(0xA0 + i);
  bytes.insert(bytes.end(), records.begin(), records.end());
  return bytes;
}

// `count` records of `size` bytes; record r has mark 1, identifier `id` + r, and every other
// byte r * 7 + offset.
Bytes Records(int count, size_t size, WheelId id = MakeWheelId(6, 0, 10, 20, 3, 4)) {
  Bytes bytes;
  for (int r = 1; r <= count; ++r) {
    Bytes record(size);
    for (size_t i = 0; i < size; ++i) record[i] = static_cast<uint8_t>(r * 7 + i);
    record[0] = 1;
    PutLong(&record[1], id + static_cast<WheelId>(r));
    bytes.insert(bytes.end(), record.begin(), record.end());
  }
  return bytes;
}

// Each test runs with a fresh temporary directory as the current directory, because the module is
// given only the library name "LIB". The module's table, baseline and lock are shared state, so
// they are reset on both sides of every test.
class WinCheckFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::filesystem::current_path(dir_.path());
    ResetWinCheckFile();
    // Without this reservation the capacity stays unset; NothingIsSavedBeforeTheTableIsReserved
    // relies on that.
    ReserveWinCheckTable(kPlentyOfSpace);
  }
  void TearDown() override {
    // Reset comes before leaving the directory, because it lets go of the file the loaded library
    // still holds.
    ResetWinCheckFile();
    std::filesystem::current_path(previous_);
  }

  // Loads LIB.CKF holding `bytes`, then puts a stand-in on disk, so that a save that writes
  // anything shows.
  void LoadThenReplaceOnDisk(const Bytes& bytes) {
    // After the load, the loaded records are the baseline. Overwriting the file with kStandIn lets
    // Written() tell whether a later save replaced it.
    dir_.Write("LIB.CKF", bytes);
    ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
    dir_.Write("LIB.CKF", kStandIn);
  }
  bool Written() const { return dir_.Read("LIB.CKF") != kStandIn; }

  const Bytes kStandIn = {'s', 't', 'a', 'n', 'd', '-', 'i', 'n'};
  // This is read when the fixture is built, which is before SetUp changes directory. TearDown can
  // therefore return there.
  std::filesystem::path previous_ = std::filesystem::current_path();
  TempDir dir_;
};

TEST_F(WinCheckFileTest, LoadsRecordsAndWritesThemBackWithTheHeaderAsRead) {
  // Two version-4 records under a count of 2. SavedWheel numbers records from 1, so 2 is the last
  // one and 3 throws.
  const Bytes records = Records(2, tickets::kWheelRecordSize);
  dir_.Write("LIB.CKF", FileOf(2, 4, records));
  ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
  ASSERT_EQ(SavedWheelCount(), 2);
  EXPECT_EQ(SavedWheel(2).identifier(), MakeWheelId(6, 0, 10, 20, 3, 4) + 2);
  EXPECT_THROW(SavedWheel(3), std::out_of_range);

  tickets::WheelRecord added;
  added.set_mark(1);
  added.set_identifier(0x12345678);
  added.set_saved_date(0xABCD);
  added.set_reference("Office pool");
  added.set_number_count(2);
  added.set_number(1, 17);
  added.set_number(2, 42);
  // Appending adds a third record. The save must then rewrite the header with count 3 while
  // keeping version 4 and the reserved bytes.
  ASSERT_TRUE(AppendSavedWheel(added));
  ASSERT_TRUE(SaveWinCheckFile());

  // The expected record layout is: byte 0 mark, bytes 1..4 identifier little-endian, 5..6 saved
  // date, 7 reference length, 8 on the reference characters, 43 number count, and 44 on the
  // numbers. All other bytes stay 0.
  Bytes record(tickets::kWheelRecordSize);
  record[0] = 1;
  record[1] = 0x78, record[2] = 0x56, record[3] = 0x34, record[4] = 0x12;
  record[5] = 0xCD, record[6] = 0xAB;
  const std::string reference = "Office pool";
  record[7] = static_cast<uint8_t>(reference.size());
  std::copy(reference.begin(), reference.end(), record.begin() + 8);
  record[43] = 2, record[44] = 17, record[45] = 42;
  Bytes expected = FileOf(3, 4, records);
  expected.insert(expected.end(), record.begin(), record.end());
  EXPECT_EQ(dir_.Read("LIB.CKF"), expected);
}

// The save compares the records with the baseline rather than keeping a dirty flag. That is why a
// mark set to 0 and back to 1 writes nothing.
TEST_F(WinCheckFileTest, WritesOnlyWhenTheRecordsChanged) {
  struct Case {
    const char* what;
    std::function<void()> change;
    bool written;
  } cases[] = {
      {"nothing changed", [] {}, false},
      {"a mark toggled twice",
       [] {
         SavedWheel(1).set_mark(0);
         SavedWheel(1).set_mark(1);
       },
       false},
      {"a mark toggled once", [] { SavedWheel(1).set_mark(0); }, true},
      {"a reference edited", [] { SavedWheel(2).set_reference("Renamed"); }, true},
      {"a wheel appended", [] { AppendSavedWheel(tickets::WheelRecord{}); }, true},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh load, so an earlier case's change or new baseline cannot
    // carry over.
    LoadThenReplaceOnDisk(FileOf(2, 4, Records(2, tickets::kWheelRecordSize)));
    c.change();
    EXPECT_TRUE(SaveWinCheckFile()) << c.what;
    EXPECT_EQ(Written(), c.written) << c.what;
    // Whatever was written is the new baseline.
    dir_.Write("LIB.CKF", kStandIn);
    // Once a save has written, its records become the baseline. A second save with no change must
    // leave kStandIn in place.
    EXPECT_TRUE(SaveWinCheckFile());
    EXPECT_FALSE(Written()) << c.what << ": written again without a change";
  }
}

TEST_F(WinCheckFileTest, MissingFileGivesAnEmptyTableAndNoFileUntilSomethingIsSaved) {
  // Load returns 2 for a missing file and 0 for a loaded one. An empty table with no file on disk
  // is not written, so no empty file appears.
  EXPECT_EQ(LoadWinCheckFile("LIB"), 2);
  EXPECT_EQ(SavedWheelCount(), 0);
  EXPECT_TRUE(SaveWinCheckFile());
  EXPECT_FALSE(dir_.Exists("LIB.CKF"));

  ASSERT_TRUE(AppendSavedWheel(tickets::WheelRecord{}));
  EXPECT_TRUE(SaveWinCheckFile());
  // A file made from nothing has count 1, version 4, zeros in the reserved header bytes, and one
  // all-zero record.
  Bytes expected(kWinCheckHeaderSize + tickets::kWheelRecordSize);
  expected[0] = 1;
  expected[3] = 4;
  EXPECT_EQ(dir_.Read("LIB.CKF"), expected);
}

TEST_F(WinCheckFileTest, NothingIsSavedBeforeTheTableIsReserved) {
  // The reset clears the reservation SetUp made. The append's result is deliberately not checked:
  // whatever it returns, the save reports success and creates no file.
  ResetWinCheckFile();
  LoadWinCheckFile("LIB");
  AppendSavedWheel(tickets::WheelRecord{});
  EXPECT_TRUE(SaveWinCheckFile());
  EXPECT_FALSE(dir_.Exists("LIB.CKF"));
}

TEST_F(WinCheckFileTest, OlderLayoutIsWidenedWithConvertedIdentifiersAndRewritten) {
  // Version-3 records are 100 bytes each.
  constexpr size_t kOldSize = 100;
  const WheelId old_id = 0x6A0C8014;  // a version-3 identifier
  const Bytes old_records = Records(3, kOldSize, old_id);
  LoadThenReplaceOnDisk(FileOf(3, 3, old_records));

  ASSERT_EQ(SavedWheelCount(), 3);
  EXPECT_FALSE(WinCheckTablePartial());
  Bytes expected = FileOf(3, 4);
  for (int r = 1; r <= 3; ++r) {
    // Each old record is zero-padded to the current size and gets its identifier converted in
    // place. Widening is a change, so the save rewrites everything under a version-4 header.
    Bytes slot(old_records.begin() + (r - 1) * kOldSize, old_records.begin() + r * kOldSize);
    slot.resize(tickets::kWheelRecordSize, 0);
    PutLong(&slot[1], ConvertVersion3Id(old_id + static_cast<WheelId>(r)));
    EXPECT_EQ(Bytes(SavedWheel(r).bytes.begin(), SavedWheel(r).bytes.end()), slot) << r;
    expected.insert(expected.end(), slot.begin(), slot.end());
  }
  EXPECT_TRUE(SaveWinCheckFile());
  EXPECT_EQ(dir_.Read("LIB.CKF"), expected);
}

TEST_F(WinCheckFileTest, DamagedFileLoadsWholeRecordsOnlyAndIsNeverSilentlyReplaced) {
  // This holds six whole records under a count of 10. Cutting 80 bytes off its end breaks the
  // sixth record, so five load.
  const Bytes short_file = FileOf(10, 4, Records(6, tickets::kWheelRecordSize));
  struct Case {
    const char* what;
    Bytes file;
    int loaded;
    bool widened;  // records of an older layout were widened, which is a change to write
  } cases[] = {
      {"count above 455", FileOf(500, 4, Records(500, tickets::kWheelRecordSize)), kWinCheckSlots,
       false},
      {"count 65535 with no records", FileOf(65535, 4), 0, false},
      {"shorter than its count", FileOf(10, 4, Records(6, tickets::kWheelRecordSize)), 6, false},
      {"ending inside a record", Bytes(short_file.begin(), short_file.end() - 80), 5, false},
      {"older layout not a whole number of records", FileOf(3, 3, Records(1, 301)), 3, true},
      {"older layout with fewer bytes than records", FileOf(9, 3, Bytes(5, 1)), 0, false},
  };
  // Each case's loaded count works out like this. A count of 500 is cut to 455. A 65535 count with
  // no bytes loads 0. 301 old-layout bytes give three whole 100-byte records and a stray byte.
  // Five bytes give no whole old record. Every case is marked partial.
  for (const Case& c : cases) {
    // The previous case's changed save left a backup, and an existing backup name would make this
    // case's save refuse.
    std::filesystem::remove(dir_ / "LIB.CKD");
    dir_.Write("LIB.CKF", c.file);
    ASSERT_EQ(LoadWinCheckFile("LIB"), 0) << c.what;
    EXPECT_EQ(SavedWheelCount(), c.loaded) << c.what;
    EXPECT_TRUE(WinCheckTablePartial()) << c.what;

    // An unchanged damaged file is left as it is, and no backup is made.
    if (!c.widened) {
      // Unchanged: the damaged file stays as it is.
      EXPECT_TRUE(SaveWinCheckFile()) << c.what;
      EXPECT_EQ(dir_.Read("LIB.CKF"), c.file) << c.what;
      EXPECT_FALSE(dir_.Exists("LIB.CKD")) << c.what;
      // At 455 records no append fits. The loaded marks are 1, so setting one to 0 is the change
      // instead.
      if (SavedWheelCount() == kWinCheckSlots) {
        SavedWheel(1).set_mark(0);
      } else {
        ASSERT_TRUE(AppendSavedWheel(tickets::WheelRecord{})) << c.what;
      }
    }
    // Changed: the damaged file is kept under the backup name first.
    EXPECT_TRUE(SaveWinCheckFile()) << c.what;
    EXPECT_EQ(dir_.Read("LIB.CKD"), c.file) << c.what;
    EXPECT_EQ(dir_.Read("LIB.CKF").size(),
              kWinCheckHeaderSize + SavedWheelCount() * tickets::kWheelRecordSize)
        << c.what;
    EXPECT_FALSE(WinCheckTablePartial()) << c.what;
  }
}

// The count of 20 over two records makes the load partial. A save that needs the backup name then
// finds LIB.CKD taken.
TEST_F(WinCheckFileTest, DamagedFileIsNotReplacedWhenItsBackupNameIsTaken) {
  const Bytes damaged = FileOf(20, 4, Records(2, tickets::kWheelRecordSize));
  const Bytes earlier = {'o', 'l', 'd'};
  dir_.Write("LIB.CKF", damaged);
  dir_.Write("LIB.CKD", earlier);
  ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
  AppendSavedWheel(tickets::WheelRecord{});

  // The save refuses rather than overwrite either file, and the table stays partial so a later
  // save tries again.
  EXPECT_FALSE(SaveWinCheckFile());
  EXPECT_EQ(dir_.Read("LIB.CKF"), damaged);
  EXPECT_EQ(dir_.Read("LIB.CKD"), earlier);
  EXPECT_TRUE(WinCheckTablePartial());
}

TEST_F(WinCheckFileTest, FailedWriteKeepsTheOldFileAndTriesAgainAtTheNextSave) {
  dir_.Write("LIB.CKF", FileOf(1, 4, Records(1, tickets::kWheelRecordSize)));
  ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
  AppendSavedWheel(tickets::WheelRecord{});
  // A directory in the file's place cannot be replaced.
  std::filesystem::rename(dir_ / "LIB.CKF", dir_ / "KEPT");
  std::filesystem::create_directory(dir_ / "LIB.CKF");
  dir_.Write("LIB.CKF/inside", {1});
  EXPECT_FALSE(SaveWinCheckFile());

  std::filesystem::remove_all(dir_ / "LIB.CKF");
  // The failed save did not update the baseline. The next save therefore writes the one loaded
  // record and the appended one.
  EXPECT_TRUE(SaveWinCheckFile());
  EXPECT_EQ(dir_.Read("LIB.CKF").size(), kWinCheckHeaderSize + 2 * tickets::kWheelRecordSize);
}

// Capacity is (free - 1024) / 144 whole slots, from 0 up to 455. For example, 1024 + 144 * 10 +
// 143 gives 1583 / 144, which is 10 remainder 143. 1167 gives 0 because 143 bytes are short of one
// slot.
TEST_F(WinCheckFileTest, CapacityFollowsTheFreeSpace) {
  struct Case {
    uint64_t free_bytes;
    int capacity;
  } cases[] = {
      {0, 0},
      {1024, 0},
      {1167, 0},
      {1168, 1},
      {1024 + 144 * 10 + 143, 10},
      {1024 + 144 * 455 - 1, 454},
      {1024 + 144 * 455, 455},
      {kPlentyOfSpace, 455},
  };
  for (const Case& c : cases)
    EXPECT_EQ(WinCheckCapacityFor(c.free_bytes), c.capacity) << c.free_bytes;

  ResetWinCheckFile();
  // Only the first reservation after a reset counts, so the later, larger one leaves the capacity
  // at 2.
  ReserveWinCheckTable(1024 + 144 * 2);
  ReserveWinCheckTable(kPlentyOfSpace);  // fixed by the first reservation
  EXPECT_EQ(WinCheckCapacity(), 2);
  EXPECT_TRUE(AppendSavedWheel(tickets::WheelRecord{}));
  EXPECT_TRUE(AppendSavedWheel(tickets::WheelRecord{}));
  EXPECT_FALSE(AppendSavedWheel(tickets::WheelRecord{}));
  EXPECT_EQ(SavedWheelCount(), 2);
}

TEST_F(WinCheckFileTest, FileHoldingMoreThanTheCapacityLoadsWhole) {
  ResetWinCheckFile();
  // A capacity of 2 does not cut the load short. All five records load and the table is not
  // partial, but no append fits until the count drops below the capacity.
  ReserveWinCheckTable(1024 + 144 * 2);
  dir_.Write("LIB.CKF", FileOf(5, 4, Records(5, tickets::kWheelRecordSize)));
  ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
  EXPECT_EQ(SavedWheelCount(), 5);
  EXPECT_FALSE(WinCheckTablePartial());
  EXPECT_FALSE(AppendSavedWheel(tickets::WheelRecord{}));
}

TEST_F(WinCheckFileTest, LoadClearsTheCurrentWheelRecord) {
  // The load clears the current record even when it finds no file, as here.
  CurrentWheelRecord().set_identifier(77);
  LoadWinCheckFile("LIB");
  EXPECT_EQ(CurrentWheelRecord().bytes, tickets::WheelRecord{}.bytes);
}

// After every failure of a save, whole or damaged, the file is the old one or the new one
// under its own name; a damaged file is kept under the backup name exactly when it has been
// replaced; and a save that failed is tried again by the next.
TEST_F(WinCheckFileTest, EveryFailedSaveLeavesTheFileWholeAndTheNextSaveWrites) {
  struct Case {
    const char* what;
    Bytes file;
  } cases[] = {
      {"whole", FileOf(1, 4, Records(1, tickets::kWheelRecordSize))},
      {"damaged", FileOf(9, 4, Records(2, tickets::kWheelRecordSize))},
  };
  for (const Case& c : cases) {
    // In the damaged case the file's count of 9 covers only two records, so the load is partial
    // and a changed save needs the backup.
    const bool damaged = std::string(c.what) == "damaged";
    bool saved = false;
    Bytes written;
    testing_support::SweepFileFaults(
        [&] {
          std::filesystem::remove(dir_ / "LIB.CKD");
          dir_.Write("LIB.CKF", c.file);
          ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
          ASSERT_TRUE(AppendSavedWheel(tickets::WheelRecord{}));
        },
        [&] { saved = SaveWinCheckFile(); },
        [&](const std::optional<testing_support::FaultPoint>& fault) {
          const std::string where =
              std::string(c.what) + ", " + (fault ? fault->Describe() : "no fault");
          // The encoding of the table after the run without a fault is what every successful save,
          // faulted or not, must leave on disk.
          if (!fault) written = EncodeWinCheckFile(WinCheckFileTable());
          if (saved) {
            EXPECT_EQ(dir_.Read("LIB.CKF"), written) << where;
            if (damaged) {
              EXPECT_EQ(dir_.Read("LIB.CKD"), c.file) << where;
            }
          } else {
            // A failed save leaves the old bytes and no backup. The retry must then write the same
            // bytes the fault-free save wrote.
            EXPECT_EQ(dir_.Read("LIB.CKF"), c.file) << where;
            EXPECT_FALSE(dir_.Exists("LIB.CKD")) << where;
            EXPECT_TRUE(SaveWinCheckFile()) << where;
            EXPECT_EQ(dir_.Read("LIB.CKF"), written) << where;
          }
          EXPECT_EQ(dir_.Exists("LIB.CKD"), damaged) << where;
          // Only LIB.CKF, plus LIB.CKD in the damaged case, may remain. Any leftover temporary
          // name raises the count.
          const auto names = std::distance(std::filesystem::directory_iterator(dir_.path()),
                                           std::filesystem::directory_iterator());
          EXPECT_EQ(names, damaged ? 2 : 1) << where;
        });
  }
}

// Killed at any file operation of a save, the file is whole, a damaged one is kept whole under
// the backup name or not at all, and the next run saves.
TEST_F(WinCheckFileTest, KilledDuringASaveTheNextRunSaves) {
  // The count of 9 over two records makes each run's load partial. A changed save must therefore
  // back this file up before replacing it.
  const Bytes damaged = FileOf(9, 4, Records(2, tickets::kWheelRecordSize));
  auto prepare = [&] {
    ResetWinCheckFile();  // lets go of the file, which a child would otherwise find locked
    std::filesystem::remove(dir_ / "LIB.CKD");
    dir_.Write("LIB.CKF", damaged);
  };
  // Each run starts over from a reset and a fresh reservation, as a new program would.
  auto load_and_add = [&] {
    ResetWinCheckFile();
    ReserveWinCheckTable(kPlentyOfSpace);
    LoadWinCheckFile("LIB");
    AppendSavedWheel(tickets::WheelRecord{});
  };
  testing_support::SweepKills(
      prepare,
      [&] {
        load_and_add();
        SaveWinCheckFile();
      },
      [&](int nth) {
        const Bytes file = dir_.Read("LIB.CKF");
        // The name holds either the damaged original or the whole new file: two loaded records
        // plus one appended, three in all.
        EXPECT_TRUE(file == damaged ||
                    file.size() == kWinCheckHeaderSize + 3 * tickets::kWheelRecordSize)
            << nth;
        if (dir_.Exists("LIB.CKD")) {
          EXPECT_EQ(dir_.Read("LIB.CKD"), damaged) << nth;
        }
        // Even when a killed run has already left LIB.CKD holding the same damaged bytes, the next
        // run's save is not blocked. It writes, and the backup still holds the original.
        if (file == damaged) {
          load_and_add();
          EXPECT_FALSE(WinCheckSaveBlocked()) << nth;
          EXPECT_TRUE(SaveWinCheckFile()) << nth;
          EXPECT_EQ(dir_.Read("LIB.CKD"), damaged) << nth;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                std::filesystem::directory_iterator()),
                  2)
            << nth;
      });
}

// A second program finds the file locked, or read-only: it shows the records and never writes.
TEST_F(WinCheckFileTest, FileInUseOrReadOnlyIsUsedReadOnly) {
  // One pass per case: another holder's lock, or read-only permissions with no lock. Either way
  // the table loads but every save is refused with the message for that case.
  const Bytes file = FileOf(1, 4, Records(1, kWheelRecordSize));
  for (bool in_use : {true, false}) {
    dir_.Write("LIB.CKF", file);
    platform::LockAttempt other;
    if (in_use) {
      other = platform::TryLockFile(dir_ / "LIB.CKF");
      ASSERT_EQ(other.outcome, platform::LockOutcome::kLocked);
    } else {
      std::filesystem::permissions(dir_ / "LIB.CKF", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::group_read |
                                                         std::filesystem::perms::others_read);
    }
    ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
    EXPECT_EQ(SavedWheelCount(), 1);
    EXPECT_EQ(WinCheckFileAccess(), in_use ? WinCheckAccess::kInUse : WinCheckAccess::kReadOnly);
    EXPECT_EQ(WinCheckSaveRefusal(), in_use ? "The Win Check File is in Use by Another Program."
                                            : "LIB.CKF is read-only.");
    ASSERT_TRUE(AppendSavedWheel(WheelRecord{}));
    EXPECT_FALSE(SaveWinCheckFile()) << in_use;
    EXPECT_EQ(dir_.Read("LIB.CKF"), file) << in_use;
    // The file is removed so that the next pass writes a fresh one without read-only permissions.
    std::filesystem::remove(dir_ / "LIB.CKF");
  }
}

// The lock stays on the file under its name across every save, and is let go of when another
// library's file is loaded.
TEST_F(WinCheckFileTest, TheFileStaysLockedWhileItsLibraryIsOpen) {
  // While LIB is loaded this module holds the lock, so a try from here reports kInUse. The rewrite
  // by the save does not drop it, and loading another library does.
  dir_.Write("LIB.CKF", FileOf(1, 4, Records(1, kWheelRecordSize)));
  ASSERT_EQ(LoadWinCheckFile("LIB"), 0);
  EXPECT_EQ(WinCheckFileAccess(), WinCheckAccess::kHeld);
  EXPECT_EQ(platform::TryLockFile(dir_ / "LIB.CKF").outcome, platform::LockOutcome::kInUse);
  ASSERT_TRUE(AppendSavedWheel(WheelRecord{}));
  ASSERT_TRUE(SaveWinCheckFile());
  EXPECT_EQ(platform::TryLockFile(dir_ / "LIB.CKF").outcome, platform::LockOutcome::kInUse);
  LoadWinCheckFile("OTHER");
  EXPECT_EQ(platform::TryLockFile(dir_ / "LIB.CKF").outcome, platform::LockOutcome::kLocked);
}

// Two programs that both found no file: the first one's file is joined by the second, or, while
// the first still holds it, the second is told and shows the first one's records.
TEST_F(WinCheckFileTest, AFileMadeMeanwhileByAnotherProgramIsNeverWrittenOver) {
  // Both passes begin with no file, so Load returns 2 and one record is appended. Another
  // program's one-record file then appears before the save.
  const Bytes theirs = FileOf(1, 4, Records(1, kWheelRecordSize));
  for (bool still_held : {false, true}) {
    std::filesystem::remove(dir_ / "LIB.CKF");
    EXPECT_EQ(LoadWinCheckFile("LIB"), 2);
    EXPECT_EQ(WinCheckFileAccess(), WinCheckAccess::kNoFile);
    WheelRecord mine;
    mine.set_reference("Mine");
    ASSERT_TRUE(AppendSavedWheel(mine));
    dir_.Write("LIB.CKF", theirs);
    platform::LockAttempt other;
    if (still_held) other = platform::TryLockFile(dir_ / "LIB.CKF");

    // If the other file is not held, the save joins it: their record first, then this one, count
    // 2, and this module now holds the lock. If it is held, the save fails, their file is
    // untouched, and the table is reloaded with their single record, dropping the appended one.
    EXPECT_EQ(SaveWinCheckFile(), !still_held) << still_held;
    if (still_held) {
      EXPECT_EQ(WinCheckFileAccess(), WinCheckAccess::kInUse);
      EXPECT_EQ(dir_.Read("LIB.CKF"), theirs);
      EXPECT_EQ(SavedWheelCount(), 1);
      EXPECT_EQ(SavedWheel(1).identifier(), MakeWheelId(6, 0, 10, 20, 3, 4) + 1);
    } else {
      EXPECT_EQ(WinCheckFileAccess(), WinCheckAccess::kHeld);
      Bytes joined = FileOf(2, 4, Records(1, kWheelRecordSize));
      joined.insert(joined.end(), mine.bytes.begin(), mine.bytes.end());
      EXPECT_EQ(dir_.Read("LIB.CKF"), joined);
    }
  }
}

// The first file of a library, alone or beside one another program made meanwhile: after every
// failure the name holds nothing, or the other program's file, or the whole new file, and the
// next save writes.
TEST_F(WinCheckFileTest, EveryFailedFirstSaveLeavesNoFileOrAWholeOne) {
  // Each pass begins with no file and one appended record. In the second pass another program's
  // file appears just before the save.
  const Bytes theirs = FileOf(1, 4, Records(1, kWheelRecordSize));
  for (bool made_meanwhile : {false, true}) {
    bool saved = false;
    Bytes written;
    testing_support::SweepFileFaults(
        [&] {
          std::filesystem::remove(dir_ / "LIB.CKF");
          ASSERT_EQ(LoadWinCheckFile("LIB"), 2);
          ASSERT_TRUE(AppendSavedWheel(WheelRecord{}));
          if (made_meanwhile) dir_.Write("LIB.CKF", theirs);
        },
        [&] { saved = SaveWinCheckFile(); },
        [&](const std::optional<testing_support::FaultPoint>& fault) {
          const std::string where = std::string(made_meanwhile ? "made meanwhile, " : "") +
                                    (fault ? fault->Describe() : "no fault");
          if (!fault) {
            // Without a fault the save writes one record, or two when it joins the other
            // program's.
            ASSERT_TRUE(saved);
            written = dir_.Read("LIB.CKF");
            EXPECT_EQ(written.size(),
                      kWinCheckHeaderSize + (made_meanwhile ? 2 : 1) * kWheelRecordSize);
          }
          if (saved) {
            EXPECT_EQ(dir_.Read("LIB.CKF"), written) << where;
          } else {
            if (made_meanwhile) {
              EXPECT_EQ(dir_.Read("LIB.CKF"), theirs) << where;
            } else {
              EXPECT_FALSE(dir_.Exists("LIB.CKF")) << where;
            }
            EXPECT_TRUE(SaveWinCheckFile()) << where;
            EXPECT_EQ(dir_.Read("LIB.CKF"), written) << where;
          }
          // Exactly one name is left after every fault, so no temporary file outlives a failed
          // first save.
          EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                  std::filesystem::directory_iterator()),
                    1)
              << where;
        });
  }
}

// Killed at any file operation while the first file of a library is made, the name holds
// nothing or the whole file, and the next run makes it, leaving no temporary file behind.
TEST_F(WinCheckFileTest, KilledWhileTheFirstFileIsMadeTheNextRunMakesIt) {
  // Each run is a fresh load, append and save, so the retry after a kill behaves like a new
  // program starting.
  const auto load_add_save = [] {
    ResetWinCheckFile();
    ReserveWinCheckTable(kPlentyOfSpace);
    LoadWinCheckFile("LIB");
    AppendSavedWheel(WheelRecord{});
    return SaveWinCheckFile();
  };
  const int tried = testing_support::SweepKills(
      [&] {
        ResetWinCheckFile();
        std::filesystem::remove(dir_ / "LIB.CKF");
      },
      [&] { load_add_save(); },
      [&](int nth) {
        if (dir_.Exists("LIB.CKF")) {
          EXPECT_EQ(dir_.Read("LIB.CKF").size(), kWinCheckHeaderSize + kWheelRecordSize) << nth;
        } else {
          EXPECT_TRUE(load_add_save()) << nth;
        }
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << nth;
      });
  // This ensures the sweep really interrupted the first save at several file operations instead of
  // passing with none tried.
  EXPECT_GE(tried, 4);
}

}  // namespace
}  // namespace wincheck
