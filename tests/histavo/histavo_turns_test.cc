// histavo beside other programs: imports and adds take turns on a history file, and a set-up
// writes only files that are its own to write.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "histavo/histavo_command.h"
#include "histavo/installed_program.h"
#include "platform/locked_change.h"
#include "support/temp_dir.h"

namespace histavo {
namespace {

using Bytes = std::vector<uint8_t>;

std::string Histavo() { return std::string(std::getenv("WHEEL_BINARY_DIR")) + "/bin/histavo"; }

class HistavoTurns : public ::testing::Test {
 protected:
  HistavoTurns() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    dir_.WriteText("a.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
    dir_.WriteText("b.csv", "date,n1,n2,n3,n4,n5,b1\n2021-06-01,7,8,9,10,11,12\n");
  }
  ~HistavoTurns() override { std::filesystem::current_path(previous_); }

  int Run(const std::vector<std::string>& arguments) {
    out_.str("");
    err_.str("");
    return RunHistavo(arguments, dir_ / "program", out_, err_);
  }
  // The history `arguments` import, as NAME.SLH would hold it when written alone.
  Bytes Imported(const std::vector<std::string>& arguments, const std::string& file) {
    EXPECT_EQ(Run(arguments), 0) << err_.str();
    const Bytes bytes = dir_.Read(file);
    std::filesystem::remove(dir_ / file);
    return bytes;
  }
  std::string Text(const std::string& name) const {
    const Bytes bytes = dir_.Read(name);
    return std::string(bytes.begin(), bytes.end());
  }
  // Runs the shell `command` here; the exit codes it writes to files come back through Text.
  void Shell(const std::string& command) const {
    ASSERT_EQ(std::system(("cd '" + dir_.path().string() + "' && { " + command + "; }").c_str()),
              0);
  }

  testing_support::TempDir dir_;
  std::filesystem::path previous_;
  std::ostringstream out_;
  std::ostringstream err_;
};

// Two imports of one new name at once, without --replace: one makes the history, the other
// finds the name taken, says so and ends with exit code 1; the history is one of the two whole.
TEST_F(HistavoTurns, TwoImportsOfOneNameOneWins) {
  const Bytes a = Imported({"import", "a.csv", "NEWH"}, "NEWH.SLH");
  const Bytes b = Imported({"import", "b.csv", "NEWH"}, "NEWH.SLH");
  const std::string h = "'" + Histavo() + "'";
  const std::string both = "{ " + h + " import a.csv NEWH > a.out 2>&1; echo $? > a.code; } & { " +
                           h + " import b.csv NEWH > b.out 2>&1; echo $? > b.code; } & wait";
  const std::string refused = "NEWH.SLH exists already (--replace writes over it)\n";
  for (int round = 0; round < 20; ++round) {
    std::filesystem::remove(dir_ / "NEWH.SLH");
    Shell(both);
    const bool a_won = Text("a.code") == "0\n";
    EXPECT_EQ(Text(a_won ? "b.code" : "a.code"), "1\n") << round;
    EXPECT_EQ(Text(a_won ? "b.out" : "a.out"), refused) << round;
    EXPECT_EQ(Text(a_won ? "a.code" : "b.code"), "0\n") << round;
    EXPECT_EQ(dir_.Read("NEWH.SLH"), a_won ? a : b) << round;
  }
}

// An import --replace waits for an add that holds the history (the test stands in for it: it
// writes the grown history and lets go), and then replaces what the add wrote.
TEST_F(HistavoTurns, ImportWithReplaceWaitsForAnAdd) {
  ASSERT_EQ(Run({"import", "a.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  const Bytes five = dir_.Read("FIVE.SLH");
  ASSERT_EQ(Run({"add", "FIVE", "2021-01-01", "1", "2", "3", "4", "5", "6"}), 0);
  const Bytes grown = dir_.Read("FIVE.SLH");
  const Bytes imported = Imported({"import", "b.csv", "FIVE", "--replace"}, "FIVE.SLH");
  dir_.Write("FIVE.SLH", five);

  platform::LockedChange add = platform::LockedChange::Wait("FIVE.SLH", {});
  ASSERT_EQ(add.outcome(), platform::LockOutcome::kLocked);
  const pid_t import = ::fork();
  if (import == 0) {
    add = {};  // the lock is the add's, not this process's
    std::ofstream out(dir_ / "import.out");
    std::ofstream err(dir_ / "import.err");
    const int code =
        RunHistavo({"import", "b.csv", "FIVE", "--replace"}, dir_ / "program", out, err);
    err.flush();
    ::_exit(code);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (Text("import.err").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(Text("import.err"), "FIVE.SLH is in use by another program; waiting for it.\n");
  ASSERT_TRUE(add.Replace(grown));
  add.Release();
  int status = 0;
  ASSERT_EQ(::waitpid(import, &status, 0), import);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(dir_.Read("FIVE.SLH"), imported);
}

// An add and an import --replace at once: whichever comes second works on what the first
// wrote. Either the add's drawing went into the history the import wrote, or the import
// replaced the grown history; never does the add's history take the place of the import's.
TEST_F(HistavoTurns, AddBesideImportWithReplace) {
  ASSERT_EQ(Run({"import", "a.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  const Bytes five = dir_.Read("FIVE.SLH");
  const Bytes imported = Imported({"import", "b.csv", "FIVE", "--replace"}, "FIVE.SLH");
  dir_.Write("FIVE.SLH", imported);
  ASSERT_EQ(Run({"add", "FIVE", "2022-01-01", "1", "2", "3", "4", "5", "6"}), 0);
  const Bytes imported_and_added = dir_.Read("FIVE.SLH");
  const std::string h = "'" + Histavo() + "'";
  const std::string both =
      "{ " + h + " import b.csv FIVE --replace > i.out 2>&1; echo $? > i.code; } & { " + h +
      " add FIVE 2022-01-01 1 2 3 4 5 6 > a.out 2>&1; echo $? > a.code; } & wait";
  for (int round = 0; round < 20; ++round) {
    dir_.Write("FIVE.SLH", five);
    Shell(both);
    EXPECT_EQ(Text("i.code"), "0\n") << round << Text("i.out");
    EXPECT_EQ(Text("a.code"), "0\n") << round << Text("a.out");
    const Bytes after = dir_.Read("FIVE.SLH");
    EXPECT_TRUE(after == imported || after == imported_and_added) << round;
  }
}

// A VARN.EXE that is not histavo is kept as a VARN.DEF is, unless --replace is given; one of
// histavo's own is brought up to date.
TEST_F(HistavoTurns, SetupKeepsAnotherProgramsVarnExe) {
  dir_.WriteText("program", "#!/bin/sh\necho histavo\n");
  std::filesystem::create_directory(dir_.path() / "game");
  const Bytes foreign = {'M', 'Z', 0, 1, 2};
  dir_.Write("game/VARN.EXE", foreign);
  EXPECT_EQ(Run({"setup", "game"}), 1);
  EXPECT_EQ(err_.str(),
            "game/VARN.EXE exists already and is not histavo (--replace writes over it)\n");
  EXPECT_EQ(dir_.Read("game/VARN.EXE"), foreign);
  EXPECT_FALSE(dir_.Exists("game/VARN.DEF"));

  ASSERT_EQ(Run({"setup", "game", "--replace"}), 0) << err_.str();
  EXPECT_EQ(dir_.Read("game/VARN.EXE"), dir_.Read("program"));

  // Ours: the very program (a set-up whose VARN.DEF could not be written, run again), or
  // another build of histavo.
  std::filesystem::remove(dir_ / "game/VARN.DEF");
  ASSERT_EQ(Run({"setup", "game"}), 0) << err_.str();
  EXPECT_TRUE(dir_.Exists("game/VARN.DEF"));
  std::filesystem::remove(dir_ / "game/VARN.DEF");
  const std::string mark(ProgramMark());
  dir_.Write("game/VARN.EXE", Bytes{0x7F, 'E', 'L', 'F', 2, 1, 1});
  std::ofstream(dir_ / "game/VARN.EXE", std::ios::app) << "older build " << mark << " more";
  ASSERT_EQ(Run({"setup", "game"}), 0) << err_.str();
  EXPECT_EQ(dir_.Read("game/VARN.EXE"), dir_.Read("program"));
}

TEST(IsHistavoProgram, KnowsHistavoBuildsAndNothingElse) {
  std::ifstream in(Histavo(), std::ios::binary);
  const Bytes built{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  ASSERT_GT(built.size(), 1000u);
  const Bytes running = {'r', 'u', 'n'};
  const std::string mark(ProgramMark());
  const Bytes marked_text(mark.begin(), mark.end());
  const Bytes elf_without_mark(built.begin(), built.begin() + 64);
  EXPECT_TRUE(IsHistavoProgram(built, running)) << "a build of histavo";
  EXPECT_TRUE(IsHistavoProgram(running, running)) << "the running program";
  EXPECT_FALSE(IsHistavoProgram(marked_text, running)) << "not a program";
  EXPECT_FALSE(IsHistavoProgram(elf_without_mark, running)) << "another program";
  EXPECT_FALSE(IsHistavoProgram(Bytes{}, running)) << "an empty file";
}

// A VARN.EXE or VARN.DEF that is a symbolic link is refused, with or without --replace: the
// file it leads to stays as it is.
TEST_F(HistavoTurns, SetupWritesNothingThroughALink) {
  dir_.WriteText("program", "#!/bin/sh\n");
  dir_.WriteText("elsewhere", "keep me");
  for (const char* name : {"VARN.EXE", "VARN.DEF"}) {
    for (const bool replace : {false, true}) {
      std::filesystem::remove_all(dir_ / "game");
      std::filesystem::create_directory(dir_.path() / "game");
      std::filesystem::create_symlink(dir_ / "elsewhere", dir_.path() / "game" / name);
      std::vector<std::string> arguments = {"setup", "game"};
      if (replace) arguments.push_back("--replace");
      EXPECT_EQ(Run(arguments), 1) << name << replace;
      EXPECT_EQ(err_.str(), std::string("game/") + name +
                                " is a symbolic link; setup writes no file through a link\n")
          << name << replace;
      EXPECT_EQ(Text("elsewhere"), "keep me") << name << replace;
      EXPECT_TRUE(std::filesystem::is_symlink(dir_.path() / "game" / name)) << name << replace;
      EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "game"),
                              std::filesystem::directory_iterator()),
                1)
          << name << replace;
    }
  }
}

}  // namespace
}  // namespace histavo
