// The draw history program as VARNW finds it: its presence, its configuration and the marker
// written back, the list of history files and its cache VARN.HFS, and the check window.
#include "history/history_list.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history_files/history_format.h"
#include "history_fixture.h"
#include "platform/console_screen.h"
#include "platform/files.h"
#include "platform/script_console.h"
#include "support/file_fault_sweep.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace history {
namespace {

using history_testing::Bytes;
using history_testing::Date;
using history_testing::Drawing;
using history_testing::GameHeader;
using history_testing::HistoryTest;

// Records whether the check window was ever shown.
class WatchingConsole : public platform::ScriptConsole {
 public:
  // Passes the frame on to the script console first, then marks the window as shown if row 11
  // carries its text.
  void Show(const platform::Frame& frame) override {
    ScriptConsole::Show(frame);
    if (platform::RowText(frame, 11).find("One Moment, Please...") != std::string::npos)
      window_shown = true;
  }
  bool window_shown = false;
};

// While it lives, no file can be opened: every descriptor below the limit is taken.
class NoFreeFileHandles {
 public:
  // open returns the lowest unused descriptor, so every number below it is taken. Setting the soft
  // limit to that number makes any further open fail, and the hard limit stays as it was so the
  // destructor can raise the soft limit back.
  NoFreeFileHandles() {
    getrlimit(RLIMIT_NOFILE, &saved_);
    const int lowest_free = open("/dev/null", O_RDONLY);
    close(lowest_free);
    rlimit limit = saved_;
    limit.rlim_cur = static_cast<rlim_t>(lowest_free);
    setrlimit(RLIMIT_NOFILE, &limit);
  }
  ~NoFreeFileHandles() { setrlimit(RLIMIT_NOFILE, &saved_); }

 private:
  rlimit saved_{};
};

class HistoryFileList : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    ui::ResetUiState();
    ui::InitScreen({"CO80"});
  }
  void TearDown() override {
    ui::ResetUiState();
    HistoryTest::TearDown();
  }

  // `prefix` is joined to the file names with no separator, so "HIST" writes HISTVARN.EXE and
  // HISTVARN.DEF.
  void InstallHistavo(const SiblingConfigRecord& config, const std::string& prefix = "") {
    dir_.Write(prefix + "VARN.EXE", {});
    dir_.Write(prefix + "VARN.DEF", Bytes(config.bytes.begin(), config.bytes.end()));
  }
  static SiblingConfigRecord Config(const std::string& current = "") {
    SiblingConfigRecord config;
    config.set_current_history(current);
    return config;
  }
  // A history file of one drawing whose highest number is `highest`.
  void History(const std::string& file, int highest, const std::string& description = "") {
    HistoryHeader header = GameHeader(6, 1, highest, 1, 0, description);
    dir_.Write(file,
               EncodeHistory(header, Drawing(Date(2003, 5, 1), {1, 2, 3, 4, 5, 6, 7})).value());
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const HistoryListEntry& entry : HistoryList()) names.push_back(entry.name());
    return names;
  }
  uint32_t StampOf(const std::string& file) const {
    return platform::BinaryFile::Open(dir_ / file, platform::BinaryFile::Mode::kRead)->TimeStamp();
  }
};

// Only VARN.EXE together with a 1285-byte VARN.DEF counts; a file one byte short or no file does
// not. When histavo does not count, CountHistoryFiles finds nothing although LOTTO.SLH is there.
TEST_F(HistoryFileList, HistavoCountsAsInstalledWithItsProgramAndItsWholeConfiguration) {
  struct Case {
    bool program;
    size_t config_size;
    bool installed;
  } cases[] = {{true, 1285, true}, {false, 1285, false}, {true, 1284, false}, {true, 0, false}};
  for (const Case& c : cases) {
    testing_support::TempDir dir;
    if (c.program) dir.Write("VARN.EXE", {});
    if (c.config_size > 0) dir.Write("VARN.DEF", Bytes(c.config_size, 0));
    HistoryHeader header = GameHeader(6, 1, 49, 0);
    dir.Write("LOTTO.SLH", EncodeHistory(header, {}).value());
    InitHistory(dir.path().string() + "/");
    EXPECT_EQ(HistavoInstalled(), c.installed) << c.program << " " << c.config_size;
    EXPECT_EQ(CountHistoryFiles(1), c.installed ? 1 : 0);
  }
}

// A prefix without a trailing separator is the start of a file name, so ".../HIST" looks for
// HISTVARN.EXE beside the folder.
TEST_F(HistoryFileList, DirectoryIsAPrefixJoinedWithoutASeparator) {
  std::filesystem::create_directory(dir_.path() / "HIST");
  InstallHistavo(Config(), "HIST");  // HISTVARN.EXE beside the folder HIST
  InitHistory(dir_.path().string() + "/HIST");
  EXPECT_TRUE(HistavoInstalled());

  testing_support::TempDir other;
  std::filesystem::create_directory(other.path() / "HIST");
  other.Write("HIST/VARN.EXE", {});
  other.Write("HIST/VARN.DEF", Bytes(1285, 0));
  // Here only HIST/VARN.EXE exists, so the same kind of prefix fails, while "/hist/" finds the
  // folder whatever its case.
  InitHistory(other.path().string() + "/HIST");
  EXPECT_FALSE(HistavoInstalled());
  InitHistory(other.path().string() + "/hist/");  // found whatever the case
  EXPECT_TRUE(HistavoInstalled());
}

// Names are listed without extension, in upper case and in name order, so tx06.slh shows as TX06.
// The game is the history named current in VARN.DEF; its description is loaded, yet no drawing
// counts as loaded.
TEST_F(HistoryFileList, StartUpListsTheFilesAndMakesHistavosCurrentFileTheGame) {
  InstallHistavo(Config("NY06"));
  History("tx06.slh", 54, "Texas");
  History("NY06.SLH", 59, "New York");
  History("CA05.SLH", 39);
  InitHistory(Prefix());

  EXPECT_EQ(Names(), (std::vector<std::string>{"CA05", "NY06", "TX06"}));
  EXPECT_EQ(CurrentGame().name, "NY06");
  EXPECT_EQ(CurrentGame().highest_number, 59);
  EXPECT_EQ(LoadedDrawingCount(), 0);
  EXPECT_EQ(LoadedHistory().header.description(), "New York");
}

// The first start finds no cache, so the list counts as not checked and VARN.HFS is written.
TEST_F(HistoryFileList, CacheIsTrustedForUnchangedFilesAndRebuiltForChangedAndDeletedOnes) {
  InstallHistavo(Config());
  History("AAA.SLH", 49, "First");
  History("BBB.SLH", 39, "Second");
  History("CCC.SLH", 80, "Third");
  InitHistory(Prefix());
  EXPECT_FALSE(HistoryListChecked());
  EXPECT_EQ(CountHistoryFiles(1), 3);

  std::vector<HistoryListEntry> expected;
  for (const auto& [name, highest, description] :
       {std::tuple{"AAA", 49, "First"}, std::tuple{"BBB", 39, "Second"},
        std::tuple{"CCC", 80, "Third"}}) {
    HistoryHeader header = GameHeader(6, 1, highest, 1, 0, description);
    EncodeHistory(header, Drawing(Date(2003, 5, 1), {1, 2, 3, 4, 5, 6, 7}));
    expected.push_back(ListEntryFromHeader(name, header, StampOf(std::string(name) + ".SLH")));
  }
  Bytes cache = dir_.Read("VARN.HFS");
  EXPECT_EQ(cache, EncodeHistoryCache(expected));
  // The cache is two leading bytes, then one 49-byte record per file.
  EXPECT_EQ(cache.size(), 2u + 3 * 49);

  // The summary of AAA comes from the cache as long as its time stamp holds.
  cache[2 + 19] = 10;
  // Byte 19 of AAA's record becomes 10 and the ten letters of From Cache follow at byte 20, so AAA
  // reads From Cache only if its record is taken from the cache.
  std::copy_n("From Cache", 10, cache.begin() + 2 + 20);
  dir_.Write("VARN.HFS", cache);
  History("BBB.SLH", 42, "Changed");
  // Setting BBB's time 30 hours back makes its stamp differ from the cached one even if the
  // rewrite itself left the stamp unchanged.
  std::filesystem::last_write_time(
      dir_.path() / "BBB.SLH",
      std::filesystem::file_time_type::clock::now() - std::chrono::hours(30));
  std::filesystem::remove(dir_.path() / "CCC.SLH");

  InitHistory(Prefix());
  EXPECT_EQ(CountHistoryFiles(1), 2);
  ASSERT_EQ(HistoryList().size(), 2u);
  EXPECT_EQ(HistoryList()[0].description(), "From Cache");
  EXPECT_EQ(HistoryList()[1].description(), "Changed");
  EXPECT_EQ(HistoryList()[1].highest(), 42);
  EXPECT_EQ(HistoryList()[1].time_stamp(), StampOf("BBB.SLH"));
  // The cache is written again to match the new list: AAA taken from the cache, BBB read again,
  // CCC dropped.
  EXPECT_EQ(dir_.Read("VARN.HFS"), EncodeHistoryCache(HistoryList()));

  // With every file current, the list needs no check at all.
  InitHistory(Prefix());
  // On the third start every stamp matches, so the list counts as checked.
  EXPECT_TRUE(HistoryListChecked());
}

// A 50-byte file and a history with byte 3 zeroed are neither listed nor cached;
// CountHistoryFiles(0) counts only GOOD.
TEST_F(HistoryFileList, FilesThatCannotBeReadAreLeftOut) {
  InstallHistavo(Config());
  History("GOOD.SLH", 49);
  dir_.Write("SHORT.SLH", Bytes(50, 'S'));
  HistoryHeader header = GameHeader(6, 1, 49, 0);
  Bytes version_zero = EncodeHistory(header, {}).value();
  version_zero[3] = 0;
  dir_.Write("ZERO.SLH", version_zero);
  InitHistory(Prefix());
  EXPECT_EQ(CountHistoryFiles(0), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"GOOD"}));
  EXPECT_EQ(DecodeHistoryCache(dir_.Read("VARN.HFS")).size(), 1u);
}

// Only files whose highest number is at least the given one are taken. 40 keeps A (49) and B (80),
// and A comes first by name; 50 keeps only B; 81 keeps none, and the first name is then empty.
TEST_F(HistoryFileList, CountAndFirstTakeTheFilesWithEnoughNumbers) {
  InstallHistavo(Config());
  History("A.SLH", 49);
  History("B.SLH", 80);
  History("C.SLH", 39);
  InitHistory(Prefix());
  EXPECT_EQ(CountHistoryFiles(40), 2);
  EXPECT_EQ(FirstHistoryFile(40), "A");
  EXPECT_EQ(FirstHistoryFile(50), "B");
  EXPECT_EQ(CountHistoryFiles(81), 0);
  EXPECT_EQ(FirstHistoryFile(81), "");
}

TEST_F(HistoryFileList, CheckWindowShowsOnlyWithMoreThanFiveFiles) {
  for (int files : {5, 6}) {
    testing_support::TempDir dir;
    dir.Write("VARN.EXE", {});
    dir.Write("VARN.DEF", Bytes(1285, 0));
    for (int i = 1; i <= files; ++i) {
      HistoryHeader header = GameHeader(6, 1, 49, 0);
      dir.Write("H" + std::to_string(i) + ".SLH", EncodeHistory(header, {}).value());
    }
    // With 6, the cache knows all but one: the window shows even so.
    if (files == 6) {
      // This run caches all six files. H6 is then rewritten and dated 30 hours ahead, so its
      // cached stamp no longer holds.
      InitHistory(dir.path().string() + "/");
      CheckHistoryList();
      dir.Write("H6.SLH", dir.Read("H1.SLH"));
      std::filesystem::last_write_time(
          dir.path() / "H6.SLH",
          std::filesystem::file_time_type::clock::now() + std::chrono::hours(30));
    }
    // The console is made only after that run, so it watches the second start alone.
    WatchingConsole console;
    InitHistory(dir.path().string() + "/");
    EXPECT_EQ(CountHistoryFiles(1), files);
    EXPECT_EQ(console.window_shown, files == 6) << files;
  }
}

// Byte 1179 selects the entry. Entry 0, an empty entry 2 and entry 200 give PRN, and a name longer
// than twenty characters comes back cut to its first twenty.
TEST_F(HistoryFileList, SiblingPrinterIsTheSelectedEntryOrPrn) {
  struct Case {
    int selected;
    const char* name_of_entry_2;
    const char* printer;
  } cases[] = {
      {0, "LPT3", "PRN"},   {2, "LPT3", "LPT3"},
      {2, "", "PRN"},       {2, "A PRINTER NAME LONGER THAN TWENTY", "A PRINTER NAME LONGE"},
      {200, "LPT3", "PRN"},
  };
  for (const Case& c : cases) {
    SiblingConfigRecord config;
    config.set_printer_name(2, c.name_of_entry_2);
    config.bytes[1179] = static_cast<uint8_t>(c.selected);
    EXPECT_EQ(SiblingPrinterName(config), c.printer) << c.selected << " " << c.name_of_entry_2;
  }
  // The name is stored after its length: entry 1 puts 4 at byte 282 and 'L' at 283.
  SiblingConfigRecord config;
  config.set_printer_name(1, "LPT2");
  EXPECT_EQ(config.bytes[282], 4);
  EXPECT_EQ(config.bytes[283], 'L');
}

// Bytes from 11 on hold their own index so any stray change shows, and the four bytes past the
// record must survive as well.
TEST_F(HistoryFileList, MarkerIsWrittenBackOnceAndAFailedWriteLeavesTheFile) {
  SiblingConfigRecord config = Config();
  for (size_t i = 11; i < config.bytes.size(); ++i) config.bytes[i] = static_cast<uint8_t>(i);
  InstallHistavo(config);
  Bytes file(config.bytes.begin(), config.bytes.end());
  file.insert(file.end(), {'T', 'A', 'I', 'L'});  // a longer file keeps what follows
  dir_.Write("VARN.DEF", file);

  // The configuration is read before the descriptors run out, and the block lifts the limit again
  // before VARN.DEF is read back.
  InitHistory(Prefix());
  {
    NoFreeFileHandles no_files;
    EXPECT_FALSE(MarkSiblingConfig());  // cannot be written: the caller tells the player
  }
  EXPECT_EQ(dir_.Read("VARN.DEF"), file);

  InitHistory(Prefix());
  EXPECT_TRUE(MarkSiblingConfig());
  Bytes marked = file;
  // Marking sets only byte 10, to 1, and keeps the tail.
  marked[10] = 1;
  EXPECT_EQ(dir_.Read("VARN.DEF"), marked);

  // A byte 10 of 7 already counts as marked, so the answer is true and the file stays as it is.
  dir_.Write("VARN.DEF", Bytes(1285, 7));
  InitHistory(Prefix());
  EXPECT_TRUE(MarkSiblingConfig());  // already marked: nothing is written
  EXPECT_EQ(dir_.Read("VARN.DEF"), Bytes(1285, 7));
}

// Counts the directory's entries, so a leftover temporary file shows as an extra one.
size_t FilesIn(const testing_support::TempDir& dir) {
  return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                           std::filesystem::directory_iterator()));
}

// Whatever write of the marker fails, VARN.DEF is whole, unmarked or marked with everything
// else as it was, no temporary file is left, and the answer says which.
TEST_F(HistoryFileList, EveryFailedMarkerWriteLeavesVarnDefWholeAndSaysSo) {
  SiblingConfigRecord config = Config();
  for (size_t i = 11; i < config.bytes.size(); ++i) config.bytes[i] = static_cast<uint8_t>(i * 3);
  Bytes file(config.bytes.begin(), config.bytes.end());
  file.insert(file.end(), {'T', 'A', 'I', 'L'});
  Bytes marked = file;
  marked[10] = 1;
  bool written = false;
  // The sweep takes a set-up, the step under test and a check; the check also runs once without a
  // fault. More than four tries shows that several fault points were reached.
  const int tried = testing_support::SweepFileFaults(
      [&] {
        InstallHistavo(config);
        dir_.Write("VARN.DEF", file);
        InitHistory(Prefix());
      },
      [&] { written = MarkSiblingConfig(); },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        const Bytes now = dir_.Read("VARN.DEF");
        EXPECT_TRUE(now == file || now == marked) << where;
        // The answer must match the disk: true exactly when the marked bytes are there.
        EXPECT_EQ(written, now == marked) << where;
        EXPECT_EQ(FilesIn(dir_), 2u) << where;  // VARN.EXE and VARN.DEF
        if (!fault) {
          EXPECT_TRUE(written);
        }
      });
  EXPECT_GT(tried, 4);
}

// Whatever write of VARN.HFS fails, the list is whole and the cache is either the new one,
// whole, or gone (a missing cache only costs time: the next run reads every header), never
// the stale one; no temporary file is left. The player is not told: nothing of theirs is lost.
TEST_F(HistoryFileList, EveryFailedCacheWriteLeavesTheNewCacheOrNone) {
  InstallHistavo(Config());
  History("AAA.SLH", 49, "First");
  History("BBB.SLH", 39, "Second");
  // Three bytes hold no whole record, since (3 − 2) / 49 is 0, and they are written again before
  // each run.
  const Bytes stale = {1, 0, 'x'};
  Bytes cache;
  int count = 0;
  const int tried = testing_support::SweepFileFaults(
      [&] { dir_.Write("VARN.HFS", stale); },
      [&] {
        InitHistory(Prefix());
        count = CountHistoryFiles(1);
      },
      [&](const std::optional<testing_support::FaultPoint>& fault) {
        const std::string where = fault ? fault->Describe() : "no fault";
        EXPECT_EQ(count, 2) << where;
        // `cache` is taken from the run without a fault, so the checks below need that run to come
        // first.
        if (!fault) cache = dir_.Read("VARN.HFS");
        EXPECT_EQ(cache, EncodeHistoryCache(HistoryList())) << where;
        const bool kept = dir_.Exists("VARN.HFS");
        if (kept) {
          EXPECT_EQ(dir_.Read("VARN.HFS"), cache) << where;
        }
        // With the cache kept, the directory holds VARN.EXE, VARN.DEF, AAA.SLH, BBB.SLH and
        // VARN.HFS; without it, four files.
        EXPECT_EQ(FilesIn(dir_), kept ? 5u : 4u) << where;
      });
  EXPECT_GT(tried, 4);
}

}  // namespace
}  // namespace history
