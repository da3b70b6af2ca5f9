// What becomes of a made wheel: its BIN file under a free name, and its place in a library that
// the append tool may be changing at the same time.
#include "zazarez/wheel_keeping.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/files.h"
#include "support/library_fixture.h"
#include "tavrin/tavrin_command.h"
#include "wheellib/library_append.h"
#include "wheellib/wheel_id.h"
#include "wheels/core/wheel_fixtures.h"
#include "wheels/make/bin_file.h"
#include "wheels/make/made_wheel_check.h"

using wheellib::AddBinFile;
using wheellib::AppendRun;
using wheellib::CloseLibrary;
using wheellib::FindWheel;
using wheellib::FinishAppend;
using wheellib::FinishResult;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::MakeWheelId;
using wheellib::OpenLibrary;
using wheellib::OpenLibraryForAppend;
using wheellib::OpenResult;
using wheellib::WheelId;
using wheellib::WheelIdAt;

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::Bare;
using testing_support::Id;
using testing_support::LibraryOf;

Bytes BinOf(const wheels::Wheel& wheel) {
  return wheels::EncodeShortFormBin(wheel, wheels::CheckMadeWheel(wheel, {}).counts);
}

std::set<std::string> FilesHere() {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(".")) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// The made wheel goes under its own name, or under the first free one after it; a file is never
// written over, and a file that holds this very wheel is the wheel kept.
TEST(KeepBinFile, KeepsTheWheelUnderAFreeNameAndSaysWhich) {
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  ASSERT_EQ(wheels::WheelFileName(wheel), "63310.BIN");
  const Bytes bytes = BinOf(wheel);
  const Bytes other = BinOf(wheels_test::FullPickSixOfSeven());
  std::vector<std::string> all_taken = {"63310.BIN"};
  for (char letter = 'A'; letter <= 'Z'; ++letter) {
    all_taken.push_back(std::string("63310") + letter + ".BIN");
  }
  const struct {
    const char* what;
    std::vector<std::string> here;  // files of other bytes already here
    bool same_here;                 // 63310.BIN holds this wheel already
    std::string line;
    std::string kept_as;  // the file written; empty: none
  } cases[] = {
      {"name free", {}, false, "Kept as 63310.BIN.", "63310.BIN"},
      {"name taken",
       {"63310.BIN"},
       false,
       "63310.BIN is here already; this wheel was kept as 63310A.BIN.",
       "63310A.BIN"},
      {"names taken in any case",
       {"63310.bin", "63310a.bin"},
       false,
       "63310.BIN is here already; this wheel was kept as 63310B.BIN.",
       "63310B.BIN"},
      {"the same wheel here", {}, true, "The same wheel is here already as 63310.BIN.", ""},
      {"every name taken", all_taken, false,
       "63310.BIN to 63310Z.BIN are here already; this wheel was not kept.", ""},
  };
  for (const auto& c : cases) {
    testing_support::LibraryDirectory directory;
    for (const std::string& name : c.here) directory.dir().Write(name, other);
    if (c.same_here) directory.dir().Write("63310.BIN", bytes);
    const std::set<std::string> before = FilesHere();
    const zazarez::Keeping kept = zazarez::KeepBinFile(wheel, bytes);
    EXPECT_EQ(kept.lines, std::vector<std::string>{c.line}) << c.what;
    EXPECT_EQ(kept.done, !c.kept_as.empty() || c.same_here) << c.what;
    std::set<std::string> expected = before;
    if (!c.kept_as.empty()) {
      expected.insert(c.kept_as);
      EXPECT_EQ(directory.dir().Read(c.kept_as), bytes) << c.what;
    }
    EXPECT_EQ(FilesHere(), expected) << c.what;
    for (const std::string& name : c.here) EXPECT_EQ(directory.dir().Read(name), other) << c.what;
  }
}

// The append tool finds a wheel kept under a second name by the pick size its patterns go by,
// and adds it by what the file holds.
TEST(KeepBinFile, TheAppendToolAddsAWheelKeptUnderASecondName) {
  testing_support::LibraryDirectory directory;
  directory.Write("PICK6.WLB", LibraryOf({Bare(Id(6, 0, 12, 30, 3, 6))}));
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  directory.dir().Write("63310.BIN", BinOf(wheels_test::FullPickSixOfSeven()));
  ASSERT_EQ(zazarez::KeepBinFile(wheel, BinOf(wheel)).lines.back(),
            "63310.BIN is here already; this wheel was kept as 63310A.BIN.");
  std::filesystem::remove("63310.BIN");
  std::ostringstream out;
  EXPECT_EQ(RunTavrin({"PICK6", "6*"}, out), 0);
  EXPECT_EQ(out.str(),
            "Adding Wheels:\n"
            ">>> Adding: 63310A.BIN    as 63310\n"
            "1 Wheels added to Library for a total of 2\n");
}

// A library held by another program: ZAZAREZ shows that it waits, once, then adds its wheel to
// what the other program wrote. The test's child stands in for a TAVRIN run in the middle of
// its append.
TEST(AddToLibrary, WaitsForAnotherProgramAndAddsToWhatItWrote) {
  testing_support::LibraryDirectory directory;
  directory.Write("PICK6.WLB", LibraryOf({Bare(Id(6, 0, 12, 30, 3, 6))}));
  directory.dir().Write("66007.BIN", BinOf(wheels_test::FullPickSixOfSeven()));
  int held[2];
  int go[2];
  ASSERT_EQ(::pipe2(held, O_CLOEXEC), 0);
  ASSERT_EQ(::pipe2(go, O_CLOEXEC), 0);
  const pid_t other = ::fork();
  if (other == 0) {
    AppendRun run;
    char byte = 1;
    if (OpenLibraryForAppend("PICK6.WLB", run, [] {}) != OpenResult::kOpened) ::_exit(2);
    [[maybe_unused]] ssize_t told = ::write(held[1], &byte, 1);
    [[maybe_unused]] ssize_t heard = ::read(go[0], &byte, 1);
    std::ostringstream out;
    AddBinFile(run, "66007.BIN", "66007.BIN", out);
    ::_exit(FinishAppend(run, out) == FinishResult::kWritten ? 0 : 1);
  }
  char byte = 0;
  ASSERT_EQ(::read(held[0], &byte, 1), 1);
  std::vector<std::string> shown;
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  const zazarez::Keeping kept =
      zazarez::AddToLibrary("PICK6.WLB", "63310.BIN", BinOf(wheel), [&](const std::string& line) {
        shown.push_back(line);
        [[maybe_unused]] ssize_t told = ::write(go[1], &byte, 1);
      });
  int status = 0;
  ASSERT_EQ(::waitpid(other, &status, 0), other);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(shown,
            std::vector<std::string>{"PICK6.WLB is in use by another program; waiting for it."});
  EXPECT_EQ(kept.lines, (std::vector<std::string>{">>> Adding: 63310.BIN     as 63310",
                                                  "1 Wheels added to Library for a total of 3"}));
  EXPECT_TRUE(kept.done);
  ASSERT_TRUE(OpenLibrary("PICK6")) << LibraryErrorMessage(Library().error);
  EXPECT_EQ(Library().wheel_count, 3);
  for (int fd : {held[0], held[1], go[0], go[1]}) ::close(fd);
}

// TAVRIN, the real program, and ZAZAREZ adding a wheel each to one library at about the same
// moment, again and again: both wheels are there every time. TAVRIN reads a few hundred BIN
// files (all but the first already in the library once it is added) while it holds the
// library, and ZAZAREZ starts a little later each round, so that it comes during TAVRIN's
// append in many of them.
TEST(AddToLibrary, BesideTavrinBothWheelsLand) {
  testing_support::LibraryDirectory directory;
  for (int copy = 0; copy < 300; ++copy) {
    directory.dir().Write("66007-" + std::to_string(copy) + ".BIN",
                          BinOf(wheels_test::FullPickSixOfSeven()));
  }
  const std::string tavrin = std::string(std::getenv("WHEEL_BINARY_DIR")) + "/bin/tavrin";
  const wheels::Wheel wheel = wheels_test::ThreeGamesOfTen();
  const Bytes bytes = BinOf(wheel);
  const WheelId ours = MakeWheelId(6, 0, 10, 3, 3, 6);
  const WheelId tavrins = MakeWheelId(6, 0, 7, 7, 6, 6);
  for (int round = 0; round < 20; ++round) {
    directory.Write("PICK6.WLB", LibraryOf({Bare(Id(6, 0, 12, 30, 3, 6))}));
    const pid_t other = ::fork();
    if (other == 0) {
      const int null = ::open("/dev/null", O_WRONLY);
      if (null < 0 || ::dup2(null, 1) < 0) ::_exit(126);
      ::execl(tavrin.c_str(), "tavrin", "PICK6", "66007*", nullptr);
      ::_exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10 * round));
    const zazarez::Keeping kept =
        zazarez::AddToLibrary("PICK6.WLB", "63310.BIN", bytes, [](const std::string&) {});
    int status = 0;
    ASSERT_EQ(::waitpid(other, &status, 0), other);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << round;
    EXPECT_TRUE(kept.done) << round;
    ASSERT_TRUE(OpenLibrary("PICK6")) << round;
    EXPECT_EQ(Library().wheel_count, 3) << round;
    EXPECT_EQ(WheelIdAt(FindWheel(ours)), ours) << round;
    EXPECT_EQ(WheelIdAt(FindWheel(tavrins)), tavrins) << round;
    CloseLibrary();
  }
}

}  // namespace
