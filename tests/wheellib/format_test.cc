#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "platform/locked_change.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "wheellib/crc16.h"
#include "wheellib/library_format.h"

using wheellib::Crc16;
using wheellib::DirectoryRecord;
using wheellib::IndexDirectoryEntries;
using wheellib::LibraryHeader;
using wheellib::LibraryTitleOf;
using wheellib::PackDirectory;
using wheellib::PackPrizeTable;
using wheellib::PrizeCounts;
using wheellib::PutLong;
using wheellib::PutWord;
using wheellib::ReadDirectoryEntries;
using wheellib::ScrambleTitleBlock;
using wheellib::TitleBlock;
using wheellib::UnpackPrizeTable;
using wheellib::UnscrambleTitleBlock;
using wheellib::UpgradeLibraryBytes;
using wheellib::UpgradeLibraryInPlace;
using wheellib::UpgradeResult;

namespace {

using Bytes = std::vector<uint8_t>;

TEST(Crc16, CheckValues) {
  struct Case {
    Bytes data;
    uint16_t crc;
  } cases[] = {
      {Bytes{'1', '2', '3', '4', '5', '6', '7', '8', '9'}, 0x9184},
      {Bytes{'a', 'b', 'c'}, 0x971A},
      {Bytes{1}, 0x9188},
      {Bytes{0x80}, 0x1021},
      {Bytes{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Crc16(c.data), c.crc);
}

TEST(PrizeTable, PacksCodesAndValuesIntoWordsFromTheTopBit) {
  PrizeCounts counts{};
  counts[0] = 1;     // 01 0001
  counts[1] = 0;     // 00
  counts[2] = 16;    // 10 00010000
  counts[3] = 300;   // 11 000100101100
  counts[4] = 4097;  // 11 000000000001 (only the low 12 bits are kept)
  // Stream: 0100010010000100 0011000100101100 1100000000000100, then 18 zero codes.
  Bytes expected(40, 0);
  expected[0] = 0x84, expected[1] = 0x44;
  expected[2] = 0x2C, expected[3] = 0x31;
  expected[4] = 0x04, expected[5] = 0xC0;

  uint8_t packed[40];
  ASSERT_TRUE(PackPrizeTable(counts, packed));
  EXPECT_EQ(Bytes(packed, packed + 40), expected);

  PrizeCounts back = UnpackPrizeTable(packed);
  PrizeCounts want = counts;
  want[4] = 1;
  EXPECT_EQ(back, want);
}

TEST(PrizeTable, RoundTripsEveryCodeAcrossWordBoundaries) {
  PrizeCounts counts{};
  for (size_t i = 0; i < counts.size(); ++i) {
    counts[i] = static_cast<uint16_t>((i * 37) % 300);  // values of every code
  }
  uint8_t packed[40];
  ASSERT_TRUE(PackPrizeTable(counts, packed));
  EXPECT_EQ(UnpackPrizeTable(packed), counts);
}

TEST(PrizeTable, TableTooLargeForFortyBytesIsReportedNotOverrun) {
  PrizeCounts counts;
  counts.fill(1001);  // 23 x 14 bits = 322 bits > 320
  uint8_t packed[41];
  packed[40] = 0xAA;
  EXPECT_FALSE(PackPrizeTable(counts, packed));
  EXPECT_EQ(packed[40], 0xAA);
  PrizeCounts back = UnpackPrizeTable(packed);
  EXPECT_EQ(back[21], 1001);
  EXPECT_EQ(back[22], 1000);  // its last bits were lost, but nothing was read past the table
}

DirectoryRecord RecordWith(std::initializer_list<std::pair<size_t, uint8_t>> bytes) {
  DirectoryRecord record;
  for (auto [at, value] : bytes) record.bytes[at] = value;
  return record;
}

TEST(Directory, PacksKeptLengthsAndReadsThemBack) {
  // A full wheel with an empty prize table keeps only its identifier (4 bytes or fewer).
  DirectoryRecord short_record = RecordWith({{0, 0x15}, {3, 0x60}});
  DirectoryRecord two_bytes = RecordWith({{0, 0x02}, {1, 0x01}});
  DirectoryRecord full = RecordWith({{0, 1}, {3, 0x60}, {4, 2}, {52, 9}});
  std::vector<DirectoryRecord> records = {short_record, two_bytes, full};

  Bytes packed = PackDirectory(records);
  Bytes expected = {4, 0x15, 0, 0, 0x60, 2, 0x02, 0x01, 53};
  expected.insert(expected.end(), full.bytes.begin(), full.bytes.end());
  EXPECT_EQ(packed, expected);

  auto back = ReadDirectoryEntries(packed, records.size());
  ASSERT_TRUE(back);
  ASSERT_EQ(back->size(), 3u);
  for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*back)[i].bytes, records[i].bytes);

  auto offsets = IndexDirectoryEntries(packed, records.size());
  ASSERT_TRUE(offsets);
  EXPECT_EQ(*offsets, (std::vector<uint32_t>{1, 6, 9}));
}

TEST(Directory, RefusesEntriesThatDoNotFitTheBlock) {
  struct Case {
    const char* what;
    Bytes block;
    size_t count;
  } cases[] = {
      {"length byte 0", {0, 1, 1, 0x60}, 1},        {"length byte above 53", {54, 1}, 1},
      {"entry runs past the end", {4, 1, 2, 3}, 1}, {"more entries than bytes", {1, 7}, 2},
      {"entries leave bytes over", {1, 7, 9}, 1},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ReadDirectoryEntries(c.block, c.count)) << c.what;
    EXPECT_FALSE(IndexDirectoryEntries(c.block, c.count)) << c.what;
  }
  auto empty = ReadDirectoryEntries(Bytes{}, 0);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->empty());
}

TEST(TitleBlock, KeyZeroLeavesTheBlockAsStored) {
  TitleBlock stored;
  stored.fill(0x50);
  EXPECT_EQ(UnscrambleTitleBlock(stored, 0), stored);
}

TEST(TitleBlock, UnscramblesBySubtractingThenXoringWithTheTurningKey) {
  TitleBlock stored;
  stored.fill(0x50);
  TitleBlock plain = UnscrambleTitleBlock(stored, 0x00000102);
  EXPECT_EQ(plain[0], (0x50 - 76) ^ 0x02);  // key 00000102
  EXPECT_EQ(plain[1], (0x50 - 75) ^ 0x81);  // key 00000081
  EXPECT_EQ(plain[2], (0x50 - 74) ^ 0x40);  // key 80000040
  // After 75 turns the key 0x102 has become 0x00000408 rotated: low byte of (0x102 ror 75).
  uint32_t key = 0x102;
  for (int i = 0; i < 75; ++i) key = (key >> 1) | (key << 31);
  EXPECT_EQ(plain[75], static_cast<uint8_t>((0x50 - 1) ^ (key & 0xFF)));
  EXPECT_EQ(ScrambleTitleBlock(plain, 0x00000102), stored);
}

TEST(TitleBlock, LibraryTitleComesFromTheUnscrambledBlock) {
  TitleBlock plain{};
  const std::string title = "Pick 6 Sample Wheels";
  plain[36] = static_cast<uint8_t>(title.size());
  std::copy(title.begin(), title.end(), plain.begin() + 37);
  LibraryHeader header;
  PutLong(&header.bytes[10], 0xDEADBEEF);
  TitleBlock stored = ScrambleTitleBlock(plain, 0xDEADBEEF);
  std::copy(stored.begin(), stored.end(), header.bytes.begin() + 14);
  EXPECT_EQ(LibraryTitleOf(header), title);

  // A length byte above 35 is held to the field.
  plain[36] = 200;
  stored = ScrambleTitleBlock(plain, 0xDEADBEEF);
  std::copy(stored.begin(), stored.end(), header.bytes.begin() + 14);
  EXPECT_EQ(LibraryTitleOf(header).size(), 35u);
}

// A version-3 library of two wheels: header, one 2-byte data block, directory.
Bytes Version3Library() {
  Bytes file(91, 0);
  file[0] = 2;                            // wheel count
  file[9] = 3;                            // version 3
  file[90] = 6;                           // library pick size
  file.insert(file.end(), {0xAB, 0xCD});  // data block of the second wheel
  const uint32_t directory_offset = static_cast<uint32_t>(file.size());
  // Entry 1: a short record, id 0x6424E014 (bits 13-14 set, N - 3 = 9 in bits 15-20).
  Bytes directory = {4, 0x14, 0xE0, 0x24, 0x64};
  // Entry 2: id 0x64248015, method 1, stored size 2 at offset 91.
  directory.insert(directory.end(), {13, 0x15, 0x80, 0x24, 0x64, 1, 0x11, 0x22, 2, 0, 91, 0, 0, 0});
  file.insert(file.end(), directory.begin(), directory.end());
  PutLong(&file[2], directory_offset);
  PutWord(&file[6], static_cast<uint16_t>(directory.size()));
  return file;
}

TEST(Upgrade, RewritesIdentifiersAndVersionOnlyAndKeepsTheSize) {
  testing_support::TempDir dir;
  Bytes before = Version3Library();
  dir.Write("OLD.WLB", before);

  ASSERT_EQ(UpgradeLibraryInPlace(dir / "old.wlb"), UpgradeResult::kUpgraded);
  Bytes after = dir.Read("OLD.WLB");
  Bytes expected = before;
  expected[8] = 0x00, expected[9] = 0x04;
  const size_t dir_at = 93;
  expected[dir_at + 2] = 0x40, expected[dir_at + 3] = 0x22;          // 0x64224014
  expected[dir_at + 5 + 2] = 0x40, expected[dir_at + 5 + 3] = 0x22;  // 0x64224015
  EXPECT_EQ(after, expected);

  EXPECT_EQ(UpgradeLibraryInPlace(dir / "OLD.WLB"), UpgradeResult::kNotVersion3);
  EXPECT_EQ(dir.Read("OLD.WLB"), expected);
}

// Whatever write of the upgrade fails, the library is whole under its name, version 3 or
// version 4, no temporary file is left, and the result says which (the opening screen names
// a library that could not be upgraded).
TEST(Upgrade, EveryFailedWriteLeavesTheLibraryWholeAndSaysSo) {
  testing_support::TempDir dir;
  const Bytes before = Version3Library();
  Bytes upgraded;
  UpgradeResult result = UpgradeResult::kUnreadable;
  const int tried = testing_support::SweepFileFaults(
      [&] { dir.Write("OLD.WLB", before); },
      [&] { result = UpgradeLibraryInPlace(dir / "OLD.WLB"); },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        const Bytes after = dir.Read("OLD.WLB");
        if (!fault) upgraded = after;
        EXPECT_NE(upgraded, before);
        EXPECT_EQ(result,
                  after == upgraded ? UpgradeResult::kUpgraded : UpgradeResult::kWriteFailed)
            << where;
        EXPECT_TRUE(after == before || after == upgraded) << where;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << where;
      });
  EXPECT_GT(tried, 4);
}

TEST(Upgrade, LeavesABrokenLibraryUntouched) {
  testing_support::TempDir dir;
  Bytes broken = Version3Library();
  broken[93] = 60;  // a length byte beyond a record
  dir.Write("BAD.WLB", broken);
  EXPECT_EQ(UpgradeLibraryInPlace(dir / "BAD.WLB"), UpgradeResult::kUnreadable);
  EXPECT_EQ(dir.Read("BAD.WLB"), broken);
  EXPECT_EQ(UpgradeLibraryInPlace(dir / "NONE.WLB"), UpgradeResult::kUnreadable);
  dir.Write("SHORT.WLB", Bytes(50, 3));
  EXPECT_EQ(UpgradeLibraryInPlace(dir / "SHORT.WLB"), UpgradeResult::kUnreadable);
}

// The upgrade holds the library's lock. Held on by another program, the library is left as it
// is for another time; upgraded by that program while the upgrade waits a moment, it is found
// upgraded and not upgraded again.
TEST(Upgrade, WaitsAMomentForAnotherProgramThatHoldsTheLibrary) {
  testing_support::TempDir dir;
  const Bytes before = Version3Library();
  Bytes upgraded = before;
  ASSERT_EQ(UpgradeLibraryBytes(upgraded), UpgradeResult::kUpgraded);
  dir.Write("OLD.WLB", before);
  {
    platform::LockAttempt other = platform::TryLockFile(dir / "OLD.WLB");
    ASSERT_EQ(other.outcome, platform::LockOutcome::kLocked);
    EXPECT_EQ(UpgradeLibraryInPlace(dir / "OLD.WLB"), UpgradeResult::kInUse);
    EXPECT_EQ(dir.Read("OLD.WLB"), before);
  }
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    platform::LockedChange change = platform::LockedChange::Wait(dir / "OLD.WLB", {});
    char byte = change.outcome() == platform::LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
    ::usleep(300 * 1000);
    ::_exit(change.Replace(upgraded) ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_EQ(UpgradeLibraryInPlace(dir / "OLD.WLB"), UpgradeResult::kNotVersion3);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir.Read("OLD.WLB"), upgraded);
  ::close(held[0]);
  ::close(held[1]);
}

}  // namespace
