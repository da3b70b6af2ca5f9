#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>

#include "platform/file_faults.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"

using platform::BinaryFile;
using testing_support::TempDir;

namespace {

std::vector<std::string> NamesOf(const std::vector<platform::FoundFile>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  return names;
}

TEST(Wildcard, MatchesLikeDosIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.WLB", "pick6.wlb", true},     {"*.WLB", "pick6.wlbx", false},
      {"5*.BIN", "53012.bin", true},    {"5*.BIN", "63012.BIN", false},
      {"?3012.BIN", "53012.BIN", true}, {"?3012.BIN", "3012.BIN", false},
      {"*.*", "README", true},          {"*", "a.b", true},
      {"VARNW.DEF", "varnw.def", true}, {"*.wlb", ".WLB", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

TEST(FindFiles, FindsOrdinaryFilesOnlySortedAndCaseBlind) {
  TempDir dir;
  dir.WriteText("b.wlb", "x");
  dir.WriteText("A.WLB", "yy");
  dir.WriteText("c.txt", "z");
  dir.WriteText(".hidden.wlb", "h");
  std::filesystem::create_directory(dir.path() / "d.wlb");

  auto found = platform::FindFiles(dir / "*.wlb");
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"A.WLB", "b.wlb"}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].size, 2u);
  EXPECT_EQ(found[0].path, dir / "A.WLB");
  EXPECT_NE(found[0].time_stamp, 0u);

  // The directory part is looked up without regard to case too.
  std::filesystem::create_directory(dir.path() / "Libs");
  dir.WriteText("Libs/x.WLB", "1");
  auto in_libs = platform::FindFiles(dir / "LIBS/*.wlb");
  EXPECT_EQ(NamesOf(in_libs), std::vector<std::string>{"x.WLB"});
  ASSERT_EQ(in_libs.size(), 1u);
  EXPECT_EQ(in_libs[0].path, dir / "Libs/x.WLB");  // a path that opens as it stands
  EXPECT_TRUE(platform::FindFiles(dir / "missing/*.wlb").empty());
}

TEST(ResolvePath, FindsExistingNamesIgnoringCaseAndKeepsNewNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Sub");
  dir.WriteText("Sub/varnw.def", "cfg");
  EXPECT_EQ(platform::ResolvePath(dir / "SUB/VARNW.DEF"), dir / "Sub/varnw.def");
  // A new file is made under the name asked for, in the directory that exists.
  EXPECT_EQ(platform::ResolvePath(dir / "SUB/NEW.CKF"), dir / "Sub/NEW.CKF");
  EXPECT_EQ(platform::ResolvePath(dir / "SUB/NEW/X.CKF"), dir / "Sub/NEW/X.CKF");
  EXPECT_TRUE(platform::FileExists(dir / "sub/VARNW.def"));
  EXPECT_FALSE(platform::FileExists(dir / "Sub"));
  EXPECT_EQ(platform::FileSize(dir / "SUB/VARNW.DEF"), 3u);
  EXPECT_FALSE(platform::FileSize(dir / "nothing").has_value());
}

TEST(BinaryFile, ReadsShortAtEndAndWritesAtOffsets) {
  TempDir dir;
  auto file = BinaryFile::Open(dir / "f.bin", BinaryFile::Mode::kCreate);
  ASSERT_TRUE(file);
  const uint8_t bytes[] = {1, 2, 3, 4};
  ASSERT_TRUE(file->WriteAt(2, bytes, sizeof bytes));
  EXPECT_EQ(file->Size(), 6u);
  uint8_t back[10] = {};
  EXPECT_EQ(file->ReadAt(1, back, sizeof back), 5u);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 1);
  EXPECT_EQ(back[4], 4);
  EXPECT_EQ(file->ReadAt(100, back, 4), 0u);
  EXPECT_FALSE(BinaryFile::Open(dir / "none.bin", BinaryFile::Mode::kRead));
  EXPECT_FALSE(BinaryFile::Open(dir.path().string(), BinaryFile::Mode::kRead));
}

// A FIFO under a file's name would hold a blocking open() until a writer came; every way in
// refuses it at once, as it refuses a directory. The alarm ends the test should one block.
TEST(BinaryFile, FifoIsRefusedWithoutWaiting) {
  TempDir dir;
  const std::string fifo = dir / "VARNW.DEF";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ::alarm(10);
  for (const BinaryFile::Mode mode :
       {BinaryFile::Mode::kRead, BinaryFile::Mode::kReadWrite, BinaryFile::Mode::kCreate}) {
    EXPECT_FALSE(BinaryFile::Open(fifo, mode)) << static_cast<int>(mode);
  }
  EXPECT_FALSE(platform::ReadWholeFile(dir / "varnw.def"));
  EXPECT_FALSE(platform::SafeReplace(fifo, std::vector<uint8_t>{1, 2}));
  ::alarm(0);
  struct stat st;
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST(SafeReplace, ReplacesWholeAndLeavesNoTemporaryFiles) {
  TempDir dir;
  dir.Write("LIB.WLB", {9, 9, 9});
  ASSERT_TRUE(platform::SafeReplace(dir / "lib.wlb", std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(dir.Read("LIB.WLB"), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(dir.Exists("lib.wlb"));  // the existing name was kept
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SafeReplace, AbandonedReplacementLeavesTheTargetAsItWas) {
  TempDir dir;
  dir.Write("A.CKF", {5, 6, 7});
  {
    auto replacement = platform::ReplacementFile::Begin(dir / "A.CKF");
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->file().WriteAt(0, std::vector<uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::exists(replacement->temporary_path()));
  }  // no commit
  EXPECT_EQ(dir.Read("A.CKF"), (std::vector<uint8_t>{5, 6, 7}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  // A directory that cannot take the temporary file fails without harm.
  EXPECT_FALSE(platform::SafeReplace(dir / "no/such/dir/X", std::vector<uint8_t>{1}));
}

std::set<std::string> NamesIn(const TempDir& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

unsigned ModeOf(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

TEST(RenameFile, LooksUpBothNamesIgnoringCase) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "LIBS");
  dir.Write("LIBS/a.wlb", {1});
  dir.Write("LIBS/b.BAK", {2});
  ASSERT_TRUE(platform::RenameFile(dir / "libs/A.WLB", dir / "libs/B.bak"));
  EXPECT_EQ(dir.Read("LIBS/b.BAK"), (std::vector<uint8_t>{1}));
  ASSERT_TRUE(platform::RenameFile(dir / "libs/b.bak", dir / "libs/NEW.WLB"));
  EXPECT_EQ(dir.Read("LIBS/NEW.WLB"), (std::vector<uint8_t>{1}));
}

TEST(SafeReplace, ReplacesTheFileALinkPointsToAndKeepsItsMode) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "real");
  dir.Write("real/LIB.WLB", {1, 2, 3});
  ASSERT_EQ(::chmod((dir / "real/LIB.WLB").c_str(), 0640), 0);
  // A relative link to a link to the file.
  std::filesystem::create_symlink("real/LIB.WLB", dir.path() / "middle.wlb");
  std::filesystem::create_symlink("middle.wlb", dir.path() / "lib.wlb");

  ASSERT_TRUE(platform::SafeReplace(dir / "LIB.WLB", std::vector<uint8_t>{7}));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "lib.wlb"));
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path() / "middle.wlb"));
  EXPECT_EQ(dir.Read("real/LIB.WLB"), (std::vector<uint8_t>{7}));
  EXPECT_EQ(ModeOf(dir / "real/LIB.WLB"), 0640u);
  EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"lib.wlb", "middle.wlb", "real"}));

  // A link to nothing yet gets its file; a loop of links is refused.
  std::filesystem::create_symlink("real/NEW.CKF", dir.path() / "new.ckf");
  ASSERT_TRUE(platform::SafeReplace(dir / "new.ckf", std::vector<uint8_t>{8}));
  EXPECT_EQ(dir.Read("real/NEW.CKF"), (std::vector<uint8_t>{8}));
  EXPECT_EQ(ModeOf(dir / "real/NEW.CKF"), 0644u);
  std::filesystem::create_symlink("loop2", dir.path() / "loop1");
  std::filesystem::create_symlink("loop1", dir.path() / "loop2");
  EXPECT_FALSE(platform::SafeReplace(dir / "loop1", std::vector<uint8_t>{9}));
}

// A file the player made read-only is never replaced, whoever runs the program (root too):
// the write bits decide, as they do for rm.
TEST(SafeReplace, ReadOnlyFileIsRefusedAndLeftAsItIs) {
  struct Case {
    unsigned mode;
    bool read_only;
  } cases[] = {{0444, true}, {0555, true}, {0400, true}, {0644, false}, {0200, false}};
  for (const Case& c : cases) {
    TempDir dir;
    dir.Write("LIB.WLB", {1});
    ASSERT_EQ(::chmod((dir / "LIB.WLB").c_str(), c.mode), 0);
    std::filesystem::create_symlink("LIB.WLB", dir.path() / "link.wlb");
    EXPECT_EQ(platform::IsReadOnlyFile(dir / "lib.wlb"), c.read_only) << std::oct << c.mode;
    EXPECT_EQ(platform::IsReadOnlyFile(dir / "link.wlb"), c.read_only) << std::oct << c.mode;
    EXPECT_EQ(platform::SafeReplace(dir / "link.wlb", std::vector<uint8_t>{2}), !c.read_only)
        << std::oct << c.mode;
    EXPECT_EQ(dir.Read("LIB.WLB"), (std::vector<uint8_t>{c.read_only ? uint8_t{1} : uint8_t{2}}))
        << std::oct << c.mode;
    EXPECT_EQ(ModeOf(dir / "LIB.WLB"), c.mode) << std::oct << c.mode;
    EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"LIB.WLB", "link.wlb"})) << std::oct << c.mode;
  }
  TempDir dir;
  EXPECT_FALSE(platform::IsReadOnlyFile(dir / "missing"));
}

// The name given gets the new content as a new file; another hard link keeps the old one.
TEST(SafeReplace, FileWithTwoHardLinksIsReplacedUnderTheNameGiven) {
  TempDir dir;
  dir.Write("LIB.WLB", {1});
  std::filesystem::create_hard_link(dir.path() / "LIB.WLB", dir.path() / "OTHER.WLB");
  ASSERT_TRUE(platform::SafeReplace(dir / "LIB.WLB", std::vector<uint8_t>{2}));
  EXPECT_EQ(dir.Read("LIB.WLB"), (std::vector<uint8_t>{2}));
  EXPECT_EQ(dir.Read("OTHER.WLB"), (std::vector<uint8_t>{1}));
}

// Two writers of one file at once: the second one's clean-up leaves the first one's temporary
// file alone, since its writer still holds it, and both replacements land.
TEST(SafeReplace, LeftoverCleanUpNeverTakesALiveTemporaryFile) {
  TempDir dir;
  dir.Write("VARNW.DEF", {1});
  auto first = platform::ReplacementFile::Begin(dir / "VARNW.DEF");
  ASSERT_TRUE(first);
  ASSERT_TRUE(first->file().WriteAt(0, std::vector<uint8_t>{2}));
  ASSERT_TRUE(platform::SafeReplace(dir / "VARNW.DEF", std::vector<uint8_t>{3}));
  EXPECT_TRUE(std::filesystem::exists(first->temporary_path()));
  platform::RemoveLeftoverTemporaries(dir.path().string(), {"*"});
  EXPECT_TRUE(std::filesystem::exists(first->temporary_path()));
  ASSERT_TRUE(first->Commit());
  EXPECT_EQ(dir.Read("VARNW.DEF"), (std::vector<uint8_t>{2}));
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"VARNW.DEF"});
}

// A program that ends by exit() while a temporary file lives (the orderly end after a hang-up,
// run from inside a message box) leaves no file behind; the parent's own file stays.
TEST(TemporaryFile, ExitRemovesTheFilesOfTheProcessThatMadeThem) {
  TempDir dir;
  ::setenv("TMPDIR", dir.path().c_str(), 1);
  auto parents = platform::TemporaryFile::Create("parent");
  ASSERT_TRUE(parents);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    auto note = platform::TemporaryFile::Create("varnw-kept");
    std::exit(note && std::filesystem::exists(note->path()) ? 0 : 2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ::unsetenv("TMPDIR");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{platform::SplitPath(parents->path()).name});
}

// The clean-up at start-up: leftovers beside the names asked for go, whatever case they have;
// another file's, a live one and the player's own files stay.
TEST(RemoveLeftoverTemporaries, RemovesOnlyAbandonedTemporaryFilesOfTheNamesGiven) {
  TempDir dir;
  dir.Write("PICK6.CKF.tmpAb12Cd", {9});
  dir.Write("pick5.ckf.tmp000000", {9});
  dir.Write("VARN.HFS.tmpZZZZZZ", {9});
  dir.Write("REPORT.TXT.tmpAb12Cd", {9});  // not a name asked for
  dir.Write("PICK6.CKF.tmp12345", {9});    // the player's own
  dir.Write("PICK6.CKF.tmp-12345", {9});
  auto live = platform::ReplacementFile::Begin(dir / "PICK4.CKF");
  ASSERT_TRUE(live);
  platform::RemoveLeftoverTemporaries(dir.path().string(), {"*.CKF", "VARN.HFS"});
  EXPECT_EQ(NamesIn(dir), (std::set<std::string>{
                              "REPORT.TXT.tmpAb12Cd", "PICK6.CKF.tmp12345", "PICK6.CKF.tmp-12345",
                              std::filesystem::path(live->temporary_path()).filename().string()}));
}

// The first file of a name is made only while the name is free; a file made meanwhile by
// another program stays as it is.
TEST(ReplacementFile, CommitIfAbsentNeverReplacesAFile) {
  TempDir dir;
  for (bool taken : {false, true}) {
    std::filesystem::remove(dir / "NEW.CKF");
    auto replacement = platform::ReplacementFile::Begin(dir / "NEW.CKF");
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->file().WriteAt(0, std::vector<uint8_t>{2}));
    if (taken) dir.Write("NEW.CKF", {1});
    bool name_taken = !taken;
    EXPECT_EQ(replacement->CommitIfAbsent(name_taken), !taken) << taken;
    EXPECT_EQ(name_taken, taken);
    EXPECT_EQ(dir.Read("NEW.CKF"), (std::vector<uint8_t>{taken ? uint8_t{1} : uint8_t{2}}));
    if (!taken) {
      EXPECT_EQ(ModeOf(dir / "NEW.CKF"), 0644u);
    }
  }
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"NEW.CKF"});
}

TEST(SafeReplace, RemovesTheTemporaryFilesAKilledReplacementLeft) {
  TempDir dir;
  dir.Write("LIB.WLB", {1});
  dir.Write("LIB.WLB.tmpAb12Cd", {9});  // left by a kill
  dir.Write("LIB.WLB.tmp", {9});        // the player's own files
  dir.Write("LIB.WLB.tmpAb12Cde", {9});
  dir.Write("OTHER.WLB.tmpAb12Cd", {9});
  ASSERT_TRUE(platform::SafeReplace(dir / "LIB.WLB", std::vector<uint8_t>{2}));
  EXPECT_EQ(NamesIn(dir), (std::set<std::string>{"LIB.WLB", "LIB.WLB.tmp", "LIB.WLB.tmpAb12Cde",
                                                 "OTHER.WLB.tmpAb12Cd"}));
}

// After every failure the target holds the old bytes or the new ones, the result says which,
// and no temporary file is left.
TEST(SafeReplace, EveryFailureLeavesTheOldFileOrTheNewOne) {
  TempDir dir;
  const std::vector<uint8_t> old_bytes = {1, 2, 3};
  const std::vector<uint8_t> new_bytes = {4, 5};
  bool replaced = false;
  int tried = testing_support::SweepFileFaults(
      [&] { dir.Write("VARNW.DEF", old_bytes); },
      [&] { replaced = platform::SafeReplace(dir / "varnw.def", new_bytes); },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        EXPECT_EQ(dir.Read("VARNW.DEF"), replaced ? new_bytes : old_bytes) << where;
        EXPECT_EQ(NamesIn(dir), std::set<std::string>{"VARNW.DEF"}) << where;
        if (!fault) {
          EXPECT_TRUE(replaced);
        }
      });
  // Create, write, two syncs (the file and the directory), chmod and rename, each alone and
  // with what follows.
  EXPECT_EQ(tried, 12);
}

TEST(FileFaults, CountCallsAndFailTheOneAsked) {
  testing_support::FileFaultsCleared cleared;
  TempDir dir;
  platform::FailFileOperation(platform::FileOperation::kWrite, 2);
  auto file = BinaryFile::Open(dir / "f.bin", BinaryFile::Mode::kCreate);
  ASSERT_TRUE(file);
  const uint8_t byte = 1;
  EXPECT_TRUE(file->WriteAt(0, &byte, 1));
  EXPECT_FALSE(file->WriteAt(1, &byte, 1));
  EXPECT_EQ(errno, ENOSPC);
  EXPECT_TRUE(file->WriteAt(2, &byte, 1));
  EXPECT_EQ(platform::FileOperationCalls(platform::FileOperation::kWrite), 3);
  EXPECT_EQ(platform::FileOperationCalls(platform::FileOperation::kCreate), 1);
  EXPECT_EQ(platform::AllFileOperationCalls(), 4);

  platform::FailFileOperation(platform::FileOperation::kSync, 1, true);
  EXPECT_FALSE(file->Sync());
  EXPECT_FALSE(file->Sync());
}

// A write past the file size limit fails like a full disk instead of ending the program.
TEST(SafeReplace, FileSizeLimitMakesTheWriteFailNotTheProgram) {
  TempDir dir;
  dir.Write("BIG.WLB", {1});
  const pid_t child = ::fork();
  if (child == 0) {
    struct rlimit limit = {1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    const bool replaced = platform::SafeReplace(dir / "BIG.WLB", std::vector<uint8_t>(4096, 7));
    ::_exit(replaced ? 1 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(dir.Read("BIG.WLB"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(NamesIn(dir), std::set<std::string>{"BIG.WLB"});
}

TEST(PackDosDateTime, PacksDateHighAndTimeLow) {
  EXPECT_EQ(platform::PackDosDateTime(2000, 1, 31, 13, 45, 59),
            ((20u * 512 + 1 * 32 + 31) << 16) | (13u * 2048 + 45 * 32 + 29));
  EXPECT_EQ(platform::PackDosDateTime(1970, 1, 1, 0, 0, 0), 0u);
}

}  // namespace
