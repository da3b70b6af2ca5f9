// Start-up and shutdown as the player sees them: the title screen and header, the ends with
// exit codes 0 and 1, and switching to a library that fails to open.
#include "shell/startup.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/file_faults.h"
#include "platform/files.h"
#include "platform/locked_change.h"
#include "shell/configuration.h"
#include "shell/library_discovery.h"
#include "shell_fixture.h"
#include "support/file_fault_sweep.h"
#include "ui/console_writer.h"
#include "ui/keyboard.h"
#include "ui/keys.h"
#include "ui/screen.h"
#include "wheellib/library.h"
#include "wheellib/library_format.h"

using wheellib::Library;
using wheellib::PutWord;
using wheellib::UpgradeLibraryBytes;
using wheellib::UpgradeResult;

namespace shell {
namespace {

using shell_testing::LibraryOfSize;
using testing::HasSubstr;
using testing_support::BuildLibraryBytes;

// StartUp shows this release string on the title screen and on the header's second row.
constexpr const char* kVersion = "3.23 06/12/03";

// A library whose header passes the check but whose directory does not: the wheel count says
// one wheel more than the directory holds.
std::vector<uint8_t> FaultyLibraryBytes() {
  std::vector<uint8_t> bytes = BuildLibraryBytes(LibraryOfSize(2));
  PutWord(&bytes[0], 3);
  return bytes;
}

class StartUpTest : public shell_testing::ShellTest {
 protected:
  // ExitCodeOf gives -1 when StartUp returns, meaning the program went on to run. 0 or 1 means it
  // ended.
  int Start(const std::vector<std::string>& parameters = {}) {
    return ExitCodeOf([&] { StartUp(kVersion, parameters); });
  }
  // Index of the entry named `base_name` (1-based).
  static int EntryNamed(const std::string& base_name) {
    // A linear search that returns 0 when the name is absent. No entry has index 0, since indices
    // start at 1.
    const auto& entries = Libraries().entries;
    for (size_t i = 0; i < entries.size(); ++i) {
      if (entries[i].base_name == base_name) return static_cast<int>(i) + 1;
    }
    return 0;
  }
};

TEST_F(StartUpTest, TitleScreenThenTheHeader) {
  // The library's title appears both on the title screen and in the header.
  Write("PICK6.WLB", LibraryOfSize(3, 6, "Six From Forty-Nine"));
  script.AddKeys({ui::kEnterKey});
  // Enter leaves the title screen. Everything read from the live screen after this point is the
  // header.
  ASSERT_EQ(Start(), -1);

  // The brand banner, centred on its fifth row, with " (R)" after that row.
  EXPECT_EQ(RowAtKey(0, 6),
            std::string(24, ' ') + "║    ║  ║ ╔═╦═╗ ╔══╗ ╔══╗ ╔══╗" + std::string(26, ' '));
  EXPECT_EQ(RowAtKey(0, 10),
            std::string(24, ' ') + "╚══╝ ╚══╝ ║   ║ ╚══╝ ║  ║ ║  ║ (R)" + std::string(22, ' '));
  // The line ends with " (tm)" and then eight spaces of padding.
  EXPECT_THAT(RowAtKey(0, 16), testing::EndsWith(" (tm)" + std::string(8, ' ')));
  EXPECT_EQ(RowAtKey(0, 19),
            "  Six From Forty-Nine" + std::string(32, ' ') + "Release:  3.23 06/12/03    ");
  EXPECT_THAT(RowAtKey(0, 24), HasSubstr("Press Enter to Begin"));

  EXPECT_EQ(Row(1), "Release" + std::string(25, ' ') + "Varn Tesselby's" + std::string(33, ' '));
  EXPECT_EQ(Row(2),
            "3.23 06/12/03" + std::string(17, ' ') + "Six From Forty-Nine" + std::string(31, ' '));
  // Column 1 of the top row is in the screen colour and column 40 is in the box colour.
  EXPECT_EQ(platform::AttrAt(platform::Screen(), 1, 1), ui::Colour(ui::kScreenColour));
  EXPECT_EQ(platform::AttrAt(platform::Screen(), 40, 1), ui::Colour(ui::kBoxColour));
  // After start the working window covers rows 3 to 24 across all 80 columns.
  EXPECT_EQ(ui::CurrentWindow(), (ui::WindowRect{1, 3, 80, 24}));
  EXPECT_TRUE(Library().open);
  // Opening the library stores PICK6 as the pick-6 name and writes VARNW.DEF at its full size.
  EXPECT_EQ(LibraryName(Config(), 6), "PICK6");
  EXPECT_EQ(dir_.Read("VARNW.DEF").size(), kConfigSize);
}

TEST_F(StartUpTest, NoTitleOption) {
  Write("PICK6.WLB", LibraryOfSize(3));
  // The option is taken in lower case here and in upper case elsewhere. With the title skipped, no
  // key is read.
  ASSERT_EQ(Start({"/ns"}), -1);
  EXPECT_EQ(script.KeysRead(), 0u);
  EXPECT_EQ(Row(2).substr(0, 13), kVersion);
}

TEST_F(StartUpTest, EscAtTheTitleEndsAtOnceAltXShutsDown) {
  Write("PICK6.WLB", LibraryOfSize(3));
  // VARNW.DEF was written when the library was opened; what happens to it afterwards shows
  // which way the program ended.
  script.before_key = [this](size_t) { std::filesystem::remove(dir_ / "VARNW.DEF"); };
  script.AddKeys({ui::kEscKey});
  EXPECT_EQ(Start(), 0);
  // Esc ends with code 0 and writes no configuration: the file removed before the key is still
  // absent.
  EXPECT_FALSE(dir_.Exists("VARNW.DEF"));

  // These steps repeat the fixture's SetUp so that the second start runs from a clean state.
  ResetAll();
  ui::InitScreen({});
  SetProgramEndHandler(shell_testing::ThrowProgramEnded);
  script.AddKeys({ui::kAltX});
  EXPECT_EQ(Start(), 0);
  // Alt-X ends with code 0 too, but it writes the configuration again and leaves the cursor
  // visible.
  EXPECT_EQ(dir_.Read("VARNW.DEF").size(), kConfigSize);
  EXPECT_EQ(ui::CursorShape(), ui::VisibleCursor());
}

TEST_F(StartUpTest, LibraryThatFailsToOpenAtStartEndsWithExitCode1) {
  dir_.Write("BAD.WLB", FaultyLibraryBytes());
  script.AddKeys({ui::kEnterKey});
  // The only library fails to open, so start shows error 4 with the closing line and ends with
  // code 1.
  EXPECT_EQ(Start(), 1);
  EXPECT_THAT(RowAtKey(0, 21),
              HasSubstr("  WLB Disk Error (4) Wheel Library Directory is faulty.  "));
  EXPECT_THAT(RowAtKey(0, 22), HasSubstr("   Program Cannot Continue.  "));
}

TEST_F(StartUpTest, ShutdownWritesTheConfigurationAndTheChangedWinCheckFile) {
  Write("PICK6.WLB", LibraryOfSize(3));
  ASSERT_EQ(Start({"/NS"}), -1);
  // Changes made after start are written only by Shutdown. The list mode lands at byte 35 of
  // VARNW.DEF.
  SetConfigValue(Config(), ConfigByte::LastListMode, 2);
  wincheck::AppendSavedWheel(tickets::WheelRecord{});
  EXPECT_EQ(ExitCodeOf([] { Shutdown(); }), 0);
  EXPECT_EQ(dir_.Read("VARNW.DEF")[35], 2);
  // 32 bytes plus 144 for the one wheel appended.
  EXPECT_EQ(dir_.Read("PICK6.CKF").size(), 32u + 144u);
}

class LibrarySwitch : public StartUpTest {
 protected:
  // LIBA (pick 6) in use with one saved wheel; LIBB (pick 5) beside it.
  void SetUp() override {
    StartUpTest::SetUp();
    Write("LIBA.WLB", LibraryOfSize(4));
    Write("LIBB.WLB", LibraryOfSize(4, 5));
    // This 176-byte file is read by the start as holding one saved wheel, as the assertion below
    // confirms.
    std::vector<uint8_t> win_check(32 + 144);
    win_check[0] = 1;
    win_check[3] = 4;
    dir_.Write("LIBA.CKF", win_check);
    ASSERT_EQ(Start({"/NS"}), -1);
    ASSERT_EQ(Library().base_name, "LIBA");
    ASSERT_EQ(wincheck::SavedWheelCount(), 1);
  }
};

TEST_F(LibrarySwitch, OpensTheOtherLibraryAfterSavingTheWinCheckFile) {
  // A second wheel is appended before switching. Saving before the switch grows LIBA.CKF to two
  // records, and the new library starts with none.
  wincheck::AppendSavedWheel(tickets::WheelRecord{});
  Libraries().selected = EntryNamed("LIBB");
  OpenSelectedLibrary();
  EXPECT_EQ(Library().base_name, "LIBB");
  EXPECT_EQ(Libraries().open_index, EntryNamed("LIBB"));
  EXPECT_EQ(dir_.Read("LIBA.CKF").size(), 32u + 2 * 144u);
  EXPECT_EQ(wincheck::SavedWheelCount(), 0);
  const std::vector<uint8_t> config = dir_.Read("VARNW.DEF");
  // Bytes 99 to 103 hold a length byte of 4 and then the name.
  EXPECT_EQ(std::vector<uint8_t>(config.begin() + 99, config.begin() + 104),
            (std::vector<uint8_t>{4, 'L', 'I', 'B', 'B'}));  // LibraryName of pick 5
}

TEST_F(LibrarySwitch, FailedSwitchGoesBackToTheLibraryInUse) {
  // LIBB fails the directory check. The switch tells the player and returns normally rather than
  // ending.
  dir_.Write("LIBB.WLB", FaultyLibraryBytes());
  wincheck::AppendSavedWheel(tickets::WheelRecord{});
  Libraries().selected = EntryNamed("LIBB");
  script.AddKeys({ui::kEnterKey});
  EXPECT_EQ(ExitCodeOf([] { OpenSelectedLibrary(); }), -1);

  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("WLB Disk Error (4) Wheel Library Directory is faulty."));
  EXPECT_THAT(RowAtKey(0, 22), HasSubstr(" Unable to Use LIBB.WLB - Returning to LIBA.WLB"));
  EXPECT_TRUE(Library().open);
  EXPECT_EQ(Library().base_name, "LIBA");
  EXPECT_EQ(Libraries().selected, EntryNamed("LIBA"));
  EXPECT_EQ(Libraries().open_index, EntryNamed("LIBA"));
  // Both wheels are still held in memory, and the win check file is still LIBA's.
  EXPECT_EQ(wincheck::SavedWheelCount(), 2);
  EXPECT_EQ(wincheck::WinCheckFileName(), "LIBA.CKF");
  EXPECT_EQ(LibraryName(Config(), 6), "LIBA");
  // The failed library's name is not stored for pick 5.
  EXPECT_EQ(LibraryName(Config(), 5), "");
}

TEST_F(LibrarySwitch, WhenTheLibraryInUseCannotBeOpenedAgainTheProgramEnds) {
  dir_.Write("LIBB.WLB", FaultyLibraryBytes());
  // With LIBA gone, going back fails as well. A second message box, read at key 1, ends the
  // program with code 1.
  std::filesystem::remove(dir_ / "LIBA.WLB");
  Libraries().selected = EntryNamed("LIBB");
  script.AddKeys({ui::kEnterKey, ui::kEnterKey});
  EXPECT_EQ(ExitCodeOf([] { OpenSelectedLibrary(); }), 1);
  EXPECT_THAT(RowAtKey(1, 21), HasSubstr("WLB Disk Error (1) Unable to Open Wheel Library."));
  EXPECT_THAT(RowAtKey(1, 22), HasSubstr("Program Cannot Continue."));
}

TEST_F(LibrarySwitch, StaysWhenTheWinCheckFileCannotBeSaved) {
  wincheck::AppendSavedWheel(tickets::WheelRecord{});
  // A directory in the file's place cannot be replaced.
  std::filesystem::remove(dir_ / "LIBA.CKF");
  // The directory gets an entry inside so it is not empty.
  std::filesystem::create_directories(dir_.path() / "LIBA.CKF" / "inside");
  Libraries().selected = EntryNamed("LIBB");
  script.AddKeys({ui::kEnterKey});
  OpenSelectedLibrary();
  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("Unable to Save LIBA.CKF."));
  EXPECT_THAT(RowAtKey(0, 22), HasSubstr(" Staying with LIBA.WLB."));
  EXPECT_EQ(Library().base_name, "LIBA");
  EXPECT_EQ(Libraries().selected, EntryNamed("LIBA"));
  // Nothing was saved, so both wheels remain in memory.
  EXPECT_EQ(wincheck::SavedWheelCount(), 2);
}

TEST_F(StartUpTest, DamagedWinCheckFileIsToldOnce) {
  Write("PICK6.WLB", LibraryOfSize(3));
  // A 32-byte file whose header bytes make it unreadable as a whole. One Enter closes the only
  // message, and no keys left shows the damage is told once.
  std::vector<uint8_t> win_check(32);
  win_check[0] = 3;
  win_check[3] = 4;
  dir_.Write("PICK6.CKF", win_check);
  script.AddKeys({ui::kEnterKey});
  ASSERT_EQ(Start({"/NS"}), -1);
  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("Win Check File PICK6.CKF Could Not be Read Whole."));
  EXPECT_THAT(RowAtKey(0, 22),
              HasSubstr("It Will be Kept as PICK6.CKD When the File is Rewritten."));
  EXPECT_EQ(script.KeysLeft(), 0u);
}

TEST_F(StartUpTest, AKeptDamagedWinCheckFileBesideAMissingOneIsTold) {
  Write("PICK6.WLB", LibraryOfSize(3));
  // Only the kept damaged copy exists, so the start reports the win check file as missing.
  dir_.Write("PICK6.CKD", {1, 2, 3});
  script.AddKeys({ui::kEnterKey});
  ASSERT_EQ(Start({"/NS"}), -1);
  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("Win Check File PICK6.CKF is Missing."));
  EXPECT_THAT(RowAtKey(0, 22), HasSubstr("Its Damaged Copy is Kept as PICK6.CKD."));
  EXPECT_EQ(script.KeysLeft(), 0u);
}

// A version-3 library whose upgrade cannot be written is named; the run goes on without it
// when another library can be used.
TEST_F(StartUpTest, VersionThreeLibraryThatCannotBeUpgradedIsNamed) {
  std::vector<uint8_t> version3 = BuildLibraryBytes(LibraryOfSize(3));
  // Byte 9 set to 3 turns the library into a version-3 one.
  version3[9] = 3;
  // The first pass has no other library and must end with code 1. The second has PICK5 and goes on
  // with it.
  for (bool another : {false, true}) {
    testing_support::FileFaultsCleared cleared;
    ResetAll();
    ui::InitScreen({});
    SetProgramEndHandler(shell_testing::ThrowProgramEnded);
    dir_.Write("PICK6.WLB", version3);
    if (another) Write("PICK5.WLB", LibraryOfSize(2, 5));
    // The first rename fails, so the upgraded copy cannot replace the file and its bytes stay as
    // version 3.
    platform::FailFileOperation(platform::FileOperation::kRename, 1);
    // The first key's index is taken fresh each pass, because the script's key count carries over
    // from the first pass into the second.
    const size_t first_key = script.KeysRead();
    script.AddKeys({ui::kEnterKey});
    EXPECT_EQ(Start({"/NS"}), another ? -1 : 1) << another;
    EXPECT_THAT(RowAtKey(first_key, 21), HasSubstr("Unable to Upgrade PICK6.WLB to Version 4."))
        << another;
    const bool cannot_continue =
        RowAtKey(first_key, 22).find("Program Cannot Continue.") != std::string::npos;
    EXPECT_EQ(cannot_continue, !another) << another;
    EXPECT_EQ(dir_.Read("PICK6.WLB"), version3) << another;
    if (another) {
      EXPECT_EQ(Library().base_name, "PICK5");
    }
  }
}

// A version-3 library another program holds is waited for a moment: upgraded by that program
// meanwhile, it is used; held on, it is named and left for another time.
TEST_F(StartUpTest, VersionThreeLibraryHeldByAnotherProgram) {
  std::vector<uint8_t> version3 = BuildLibraryBytes(LibraryOfSize(3));
  version3[9] = 3;
  std::vector<uint8_t> upgraded = version3;
  // A copy is upgraded in memory to learn the exact bytes an upgrade produces.
  ASSERT_EQ(UpgradeLibraryBytes(upgraded), UpgradeResult::kUpgraded);
  dir_.Write("PICK6.WLB", version3);
  Write("PICK5.WLB", LibraryOfSize(2, 5));
  {
    // This test holds the lock for the whole block. The start finds the file in use, leaves it
    // unchanged and uses PICK5.
    platform::LockAttempt other = platform::TryLockFile(dir_ / "PICK6.WLB");
    ASSERT_EQ(other.outcome, platform::LockOutcome::kLocked);
    script.AddKeys({ui::kEnterKey});
    ASSERT_EQ(Start({"/NS"}), -1);
    EXPECT_THAT(RowAtKey(0, 21), HasSubstr("PICK6.WLB is in use by another program."));
    EXPECT_THAT(RowAtKey(0, 22), HasSubstr("It Cannot be Upgraded to Version 4 Now."));
    EXPECT_EQ(dir_.Read("PICK6.WLB"), version3);
    EXPECT_EQ(Library().base_name, "PICK5");
  }

  ResetAll();
  ui::InitScreen({});
  SetProgramEndHandler(shell_testing::ThrowProgramEnded);
  // With PICK5 removed, PICK6 is the only library, so the start has to wait for it.
  std::filesystem::remove(dir_.path() / "PICK5.WLB");
  int held[2];
  ASSERT_EQ(::pipe(held), 0);
  const pid_t other = ::fork();
  // The child takes the lock and tells the parent through the pipe. It holds the lock 300 ms,
  // replaces the file with the upgraded bytes, and exits 0 only if that replacement succeeded.
  if (other == 0) {
    platform::LockedChange change = platform::LockedChange::Wait(dir_ / "PICK6.WLB", {});
    char byte = change.outcome() == platform::LockOutcome::kLocked ? 1 : 0;
    [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
    ::usleep(300 * 1000);
    ::_exit(change.Replace(upgraded) ? 0 : 1);
  }
  char byte = 0;
  // The parent starts only after the child holds the lock, so the start is sure to find it held.
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  ASSERT_EQ(byte, 1);
  EXPECT_EQ(Start({"/NS"}), -1);
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The start waited out the lock and opened the file the child had upgraded.
  EXPECT_EQ(Library().base_name, "PICK6");
  EXPECT_TRUE(Library().open);
  EXPECT_EQ(dir_.Read("PICK6.WLB"), upgraded);
  ::close(held[0]);
  ::close(held[1]);
}

// SIGTERM, SIGHUP or Ctrl-C while a key is awaited: the orderly shutdown, as Alt-X runs it,
// saves the wheels saved since the last save point.
TEST_F(StartUpTest, AnEndRequestedFromOutsideShutsDownInOrder) {
  Write("PICK6.WLB", LibraryOfSize(3));
  ASSERT_EQ(Start({"/NS"}), -1);
  SetConfigValue(Config(), ConfigByte::LastListMode, 2);
  ASSERT_TRUE(wincheck::AppendSavedWheel(tickets::WheelRecord{}));
  // The end request arrives as a key. GetKey runs the same shutdown as Alt-X: it ends with code 0
  // after writing the win check file and the configuration.
  script.AddKeys({platform::kEndRequestKeyCode});
  EXPECT_EQ(ExitCodeOf([] { ui::GetKey(); }), 0);
  EXPECT_EQ(dir_.Read("PICK6.CKF").size(), 32u + 144u);
  EXPECT_EQ(dir_.Read("VARNW.DEF")[35], 2);
  EXPECT_EQ(ui::CursorShape(), ui::VisibleCursor());
}

// What a killed program left beside the files kept here is removed at start-up; a temporary
// file another program is writing, and names that are not ours, stay.
TEST_F(StartUpTest, LeftoversOfAKilledRunAreRemovedAtStartUp) {
  Write("PICK6.WLB", LibraryOfSize(3));
  // Each leftover is the name of a file kept here with .tmp and six characters added, in either
  // case. All of them are removed.
  for (const char* leftover :
       {"PICK6.CKF.tmpAb12Cd", "pick6.ckd.tmp000000", "VARNW.DEF.tmpZZZZZZ", "VARN.HFS.tmpa1b2c3",
        "PICK6.WLB.tmpQwErTy", "LOTTO.SLH.tmp123456"}) {
    dir_.Write(leftover, {1});
  }
  // A name that is not one of the program's own files stays.
  dir_.Write("NOTES.TXT.tmpAb12Cd", {2});
  // A replacement begun here is still being written, so its temporary file must survive the start.
  auto live = platform::ReplacementFile::Begin(dir_ / "PICK5.CKF");
  ASSERT_TRUE(live);
  ASSERT_EQ(Start({"/NS"}), -1);
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    names.insert(entry.path().filename().string());
  // After start the directory holds only the library, the new configuration, the foreign leftover
  // and the live temporary file.
  EXPECT_EQ(names, (std::set<std::string>{
                       "PICK6.WLB", "VARNW.DEF", "NOTES.TXT.tmpAb12Cd",
                       std::filesystem::path(live->temporary_path()).filename().string()}));
}

// A library and a win check file the player made read-only are named and left as they are.
TEST_F(StartUpTest, ReadOnlyFilesAreNamedAndLeftAsTheyAre) {
  // A version-3 library and an empty win check file are both made read-only.
  std::vector<uint8_t> version3 = BuildLibraryBytes(LibraryOfSize(3));
  version3[9] = 3;
  dir_.Write("PICK6.WLB", version3);
  Write("PICK5.WLB", LibraryOfSize(2, 5));
  const std::vector<uint8_t> win_check(32, 0);
  dir_.Write("PICK5.CKF", win_check);
  for (const char* name : {"PICK6.WLB", "PICK5.CKF"}) {
    std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_read);
  }
  // Two Enters close the two read-only messages shown during start.
  script.AddKeys({ui::kEnterKey, ui::kEnterKey});
  ASSERT_EQ(Start({"/NS"}), -1);
  EXPECT_THAT(RowAtKey(0, 21), HasSubstr("PICK6.WLB is read-only."));
  EXPECT_THAT(RowAtKey(0, 22), HasSubstr("It Cannot be Upgraded to Version 4."));
  EXPECT_EQ(dir_.Read("PICK6.WLB"), version3);
  EXPECT_EQ(Library().base_name, "PICK5");
  EXPECT_THAT(RowAtKey(1, 21), HasSubstr("PICK5.CKF is read-only."));
  EXPECT_THAT(RowAtKey(1, 22), HasSubstr("Wheels Cannot be Saved for Win Checking."));
  // A wheel is appended so Shutdown has something to save. It names the read-only file again and
  // leaves its bytes unchanged.
  ASSERT_TRUE(wincheck::AppendSavedWheel(tickets::WheelRecord{}));
  script.AddKeys({ui::kEnterKey});
  EXPECT_EQ(ExitCodeOf([] { Shutdown(); }), 0);
  EXPECT_THAT(RowAtKey(2, 21), HasSubstr("PICK5.CKF is read-only."));
  EXPECT_EQ(dir_.Read("PICK5.CKF"), win_check);
}

TEST_F(StartUpTest, EveryFailedConfigurationWriteLeavesTheOldFileOrTheNewOne) {
  // The old file is all 1s and the new configuration all 2s, so any mixture of the two would fail
  // the check.
  const std::vector<uint8_t> old_bytes(kConfigSize, 1);
  ConfigRecord fresh;
  fresh.bytes.fill(2);
  const std::vector<uint8_t> new_bytes(fresh.bytes.begin(), fresh.bytes.end());
  // The first function prepares the old file, the second writes the configuration, and the check
  // runs either after an injected fault point or with none.
  testing_support::SweepFileFaults(
      [&] {
        dir_.Write("VARNW.DEF", old_bytes);
        Config() = fresh;
      },
      [] { WriteConfiguration(); },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        const std::vector<uint8_t> bytes = dir_.Read("VARNW.DEF");
        EXPECT_TRUE(bytes == old_bytes || bytes == new_bytes) << where;
        if (!fault) {
          EXPECT_EQ(bytes, new_bytes);
        }
        // Exactly one entry remains in the directory, so a failed write leaves no temporary file
        // behind.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                                std::filesystem::directory_iterator()),
                  1)
            << where;
      });
}

}  // namespace
}  // namespace shell
