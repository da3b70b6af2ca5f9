// The suite as `make install PREFIX=<an empty directory>` leaves it: every file in its place,
// manual pages that render without warnings, --help and --version beside the command lines the
// programs had before, and varnw-demo setting up a directory in the player's home and starting
// varnw there (in tmux).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/tmux_shell.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Quote;
using testing_support::ReadFile;
using testing_support::TempDir;
using testing_support::TmuxShell;

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Runs `command` with no terminal, standard input empty.
CommandRun RunShell(const TempDir& dir, const std::string& command) {
  const std::string out = dir / "run.out";
  const std::string err = dir / "run.err";
  const int status =
      std::system((command + " </dev/null >" + Quote(out) + " 2>" + Quote(err)).c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, ReadFile(out), ReadFile(err)};
}

bool Executable(const fs::path& path) {
  return fs::is_regular_file(path) && access(path.c_str(), X_OK) == 0;
}

class InstalledSuite : public testing::Test {
 protected:
  // One installation for all the tests, into a prefix that is empty before.
  static void SetUpTestSuite() {
    prefix_ = new TempDir;
    work_ = new TempDir;
    install_ = new CommandRun(RunShell(
        *work_, "cmake --install " + Quote(BUILD_DIR) + " --prefix " + Quote(prefix_->path())));
  }
  static void TearDownTestSuite() {
    delete install_;
    delete work_;
    delete prefix_;
  }
  void SetUp() override { ASSERT_EQ(install_->status, 0) << install_->out << install_->err; }

  static fs::path Installed(const std::string& name) { return prefix_->path() / name; }
  static std::string Program(const std::string& name) { return Installed("bin/" + name).string(); }

  static TempDir* prefix_;
  static TempDir* work_;
  static CommandRun* install_;
};

TempDir* InstalledSuite::prefix_ = nullptr;
TempDir* InstalledSuite::work_ = nullptr;
CommandRun* InstalledSuite::install_ = nullptr;

TEST_F(InstalledSuite, PutsEveryFileInItsPlace) {
  for (const char* program :
       {"bin/varnw", "bin/tavrin", "bin/osmera", "bin/wheelgen", "bin/histavo", "bin/varnw-demo",
        "share/wheeling-suite/KORPRINT.EXE"}) {
    EXPECT_TRUE(Executable(Installed(program))) << program;
  }
  for (const char* file :
       {"share/wheeling-suite/VARNW.HLP", "share/wheeling-suite/PICK6.WLB",
        "share/wheeling-suite/PICK5.WLB", "share/wheeling-suite/PICK4.WLB",
        "share/wheeling-suite/LOTTO649.SLH", "share/wheeling-suite/PWRBALL.SLH"}) {
    const std::string built =
        ReadFile(std::string(BUILD_DIR) + "/bin/" + fs::path(file).filename().string());
    ASSERT_FALSE(built.empty()) << file << " was not built";
    EXPECT_EQ(ReadFile(Installed(file)), built) << file;
  }
  // Nothing but what was asked for: no test programs, no build files.
  std::set<std::string> top;
  for (const auto& entry : fs::directory_iterator(prefix_->path()))
    top.insert(entry.path().filename().string());
  EXPECT_EQ(top, (std::set<std::string>{"bin", "share"}));
  std::set<std::string> bin;
  for (const auto& entry : fs::directory_iterator(Installed("bin")))
    bin.insert(entry.path().filename().string());
  EXPECT_EQ(bin, (std::set<std::string>{"varnw", "tavrin", "osmera", "wheelgen", "histavo",
                                        "varnw-demo"}));
}

TEST_F(InstalledSuite, ManualPagesRenderWithoutWarnings) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  const std::set<std::string> wanted = {
      "man1/varnw.1",      "man1/tavrin.1",  "man1/osmera.1",   "man1/wheelgen.1", "man1/histavo.1",
      "man1/varnw-demo.1", "man1/zazarez.1", "man1/korprint.1", "man5/wlb.5",      "man5/slh.5"};
  std::set<std::string> found;
  for (const char* section : {"man1", "man5"}) {
    for (const auto& entry : fs::directory_iterator(Installed("share/man") / section)) {
      found.insert(std::string(section) + "/" + entry.path().filename().string());
    }
  }
  EXPECT_EQ(found, wanted);
  for (const std::string& page : found) {
    const CommandRun shown =
        RunShell(*work_, "env -u MAN_KEEP_FORMATTING MANWIDTH=80 man --warnings -l " +
                             Quote(Installed("share/man/" + page)));
    EXPECT_EQ(shown.status, 0) << page;
    EXPECT_EQ(shown.err, "") << page;
    EXPECT_NE(shown.out.find("NAME"), std::string::npos) << page;
    EXPECT_NE(shown.out.find("SEE ALSO"), std::string::npos) << page;
    EXPECT_NE(shown.out.find("wheeling suite " SUITE_VERSION), std::string::npos) << page;
  }
}

// The pages as they stand in man/, read with man -l, show the suite's version too.
TEST(ManualPagesInTheSourceTree, ShowTheVersion) {
  if (std::system("command -v man >/dev/null 2>&1") != 0) GTEST_SKIP() << "man is not installed";
  TempDir dir;
  int pages = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(SOURCE_DIR) / "man")) {
    if (entry.path().extension() != ".in") continue;
    ++pages;
    const CommandRun shown = RunShell(
        dir, "env -u MAN_KEEP_FORMATTING MANWIDTH=80 man -l " + Quote(entry.path().string()));
    EXPECT_EQ(shown.status, 0) << entry.path();
    EXPECT_NE(shown.out.find("wheeling suite " SUITE_VERSION), std::string::npos) << entry.path();
  }
  EXPECT_GT(pages, 0) << "no manual pages in " << SOURCE_DIR << "/man";
}

struct OptionCase {
  const char* command;  // program and arguments
  int status;
  const char* shows;  // the start of what it writes on its standard output
};

// --help and --version alone are answered; the command lines the programs had keep working.
TEST_F(InstalledSuite, HelpAndVersionBesideTheProgramsOwnCommandLines) {
  const std::vector<OptionCase> cases = {
      {"varnw --help", 0, "Usage: varnw [BW80 | CO80]"},
      {"varnw --version", 0, "varnw (wheeling suite) " SUITE_VERSION "\nRelease 3.23 06/12/03\n"},
      {"tavrin --help", 0, "Usage: tavrin LIBNAME BINFNAME"},
      {"tavrin --version", 0, "tavrin (wheeling suite) " SUITE_VERSION "\n"},
      {"osmera --help", 0, "Usage: osmera [WLBFILE | PATH]"},
      {"osmera --version", 0, "osmera (wheeling suite) " SUITE_VERSION "\n"},
      {"histavo --help", 0, "histavo keeps the draw history files"},
      {"histavo --version", 0, "histavo (wheeling suite) " SUITE_VERSION "\n"},
      {"wheelgen --help", 0, "wheelgen makes wheels"},
      {"wheelgen --version", 0, "wheelgen (wheeling suite) " SUITE_VERSION "\n"},
      {"varnw-demo --help", 0, "Usage: varnw-demo [DIRECTORY"},
      {"varnw-demo --version", 0, "varnw-demo (wheeling suite) " SUITE_VERSION "\n"},
      // The programs varnw starts, from where they are installed: no screen, no report read.
      {"../share/wheeling-suite/ZAZAREZ.EXE --help", 0, "ZAZAREZ.EXE makes wheels of your own"},
      {"../share/wheeling-suite/ZAZAREZ.EXE --version", 0,
       "ZAZAREZ.EXE (wheeling suite) " SUITE_VERSION "\n"},
      {"../share/wheeling-suite/KORPRINT.EXE --help", 0, "KORPRINT.EXE prints a finished report"},
      {"../share/wheeling-suite/KORPRINT.EXE --version", 0,
       "KORPRINT.EXE (wheeling suite) " SUITE_VERSION "\n"},
      // One argument that is not --help: the usage screen, as before.
      {"tavrin PICK6", 1,
       "\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n----------------- Tavrin Version 4"},
      {"osmera /?", 1, "OSMERA Conversion program January 2000"},
      {"histavo", 1, "usage: histavo import"},
      {"wheelgen --help make", 1, ""},
      // varnw wants a terminal for anything else.
      {"varnw /NS", 1, ""},
  };
  for (const OptionCase& c : cases) {
    const CommandRun run =
        RunShell(*work_, "cd " + Quote(work_->path()) + " && " + Quote(Program("")) + c.command);
    EXPECT_EQ(run.status, c.status) << c.command << "\n" << run.err;
    EXPECT_EQ(run.out.substr(0, std::string(c.shows).size()), c.shows) << c.command;
  }
}

// A player's first start: varnw-demo fills ~/varnw and starts varnw; the next start keeps what
// the player changed, places again what the player removed, and passes the parameters after
// the directory to varnw.
TEST_F(InstalledSuite, VarnwDemoSetsUpTheHomeDirectoryAndStartsVarnw) {
  if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
  TempDir dir;
  fs::create_directory(dir.path() / "home");
  TmuxShell shell(dir);
  ASSERT_TRUE(shell.WaitForText("$"));
  shell.Type("clear; HOME=" + Quote(dir / "home") + " " + Quote(Program("varnw-demo")) +
             "; echo EXIT-$?");
  ASSERT_TRUE(shell.WaitForText("Press Enter to Begin")) << shell.Text();
  EXPECT_NE(shell.Screen()[18].find("Pick 6 Sample Wheels"), std::string::npos) << shell.Text();

  const fs::path played = dir.path() / "home" / "varnw";
  for (const char* file :
       {"PICK6.WLB", "PICK5.WLB", "PICK4.WLB", "VARNW.HLP", "LOTTO649.SLH", "PWRBALL.SLH"}) {
    EXPECT_EQ(ReadFile(played / file), ReadFile(Installed("share/wheeling-suite") / file)) << file;
  }
  EXPECT_TRUE(Executable(played / "KORPRINT.EXE"));
  EXPECT_TRUE(Executable(played / "VARN.EXE")) << "histavo setup did not run";
  EXPECT_TRUE(fs::is_regular_file(played / "VARN.DEF"));

  shell.Keys("Enter");
  ASSERT_TRUE(shell.WaitForText("Pick 6 NO Power Number Wheels")) << shell.Text();
  ASSERT_TRUE(shell.LeaveVarnw()) << shell.Text();
  EXPECT_EQ(fs::file_size(played / "VARNW.DEF"), 512u);

  // The player changed a history and removed a library.
  const std::string changed = ReadFile(played / "PWRBALL.SLH") + "x";
  std::ofstream(played / "PWRBALL.SLH", std::ios::binary) << changed;
  fs::remove(played / "PICK5.WLB");
  shell.Type("clear; stty -g > before; " + Quote(Program("varnw-demo")) + " " +
             Quote(played.string()) + " /NS; echo EXIT-$?");
  // No title screen: /NS reached varnw.
  ASSERT_TRUE(shell.WaitForText("Pick 6 NO Power Number Wheels")) << shell.Text();
  EXPECT_EQ(ReadFile(played / "PWRBALL.SLH"), changed);
  EXPECT_EQ(ReadFile(played / "PICK5.WLB"), ReadFile(Installed("share/wheeling-suite/PICK5.WLB")));
  shell.Keys("M-x");
  ASSERT_TRUE(shell.WaitForText("EXIT-0")) << shell.Text();
  // Alt-X gave the terminal back as it was.
  shell.Type("stty -g > after; echo DONE-$((6*7))");
  ASSERT_TRUE(shell.WaitForText("DONE-42"));
  EXPECT_EQ(ReadFile(dir / "after"), ReadFile(dir / "before"));
  EXPECT_FALSE(shell.AlternateScreen());
}

}  // namespace
