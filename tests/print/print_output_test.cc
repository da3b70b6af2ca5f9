// The print output: destinations, the heading block, form feeds, the stop question, the
// cancel note, and a write error that cancels the report while the program goes on.
#include "print/print_output.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "print/print_fixture.h"
#include "print/printer_settings.h"
#include "print/windows_print.h"
#include "support/file_fault_sweep.h"
#include "ui/keys.h"

namespace {

using print_testing::Blanks;
using print_testing::Lines;
using print_testing::PathOverride;

class PrintOutputTest : public print_testing::PrintTest {
 protected:
  // A report of one line per text, headings off, one page.
  static void PrintLines(const std::vector<std::string>& lines) {
    print::StartPage(false, "");
    for (const std::string& line : lines) {
      print::PrintText(line);
      print::PrintLineEnd();
    }
  }

  // The text of screen rows 1-25 of the frame at key `index`, one string.
  std::string ScreenAtKey(size_t index) {
    std::string text;
    for (int row = 1; row <= 25; ++row) text += RowAtKey(index, row) + "\n";
    return text;
  }

  // A directory with a fake `lp` that keeps its arguments and the file it was given, and a
  // fake `lpstat` that knows the queue LPT2 only.
  void MakeFakeSpooler() {
    std::filesystem::create_directory(dir_ / "bin");
    dir_.WriteText("bin/lp",
                   "#!/bin/sh\nPATH=/usr/bin:/bin\nhere=${0%/*}\nfor a in \"$@\"; do last=$a; "
                   "done\nprintf '%s\\n' \"$@\" > \"$here/lp.args\"\ncat \"$last\" > "
                   "\"$here/lp.out\"\n");
    dir_.WriteText("bin/lpstat", "#!/bin/sh\n[ \"$1\" = -p ] && [ \"$2\" = LPT2 ]\n");
    for (const char* name : {"bin/lp", "bin/lpstat"}) {
      std::filesystem::permissions(dir_ / name, std::filesystem::perms::owner_all);
    }
  }
};

TEST_F(PrintOutputTest, DeviceNamesAreTheFiveAndTheEmptyName) {
  for (const char* name : {"WIN", "PRN", "LPT1", "LPT2", "LPT3", ""}) {
    EXPECT_TRUE(print::IsDeviceDestination(name)) << name;
  }
  // Parts of a device name are file names.
  for (const char* name : {"N", "1", "IN", "PT2", "LPT", "LPT4", "PRN.TXT", "win"}) {
    EXPECT_FALSE(print::IsDeviceDestination(name)) << name;
  }
}

TEST_F(PrintOutputTest, HeadingBlockWithALeftMarginEndsInColumn80) {
  UseSettings([](print::PrinterSettings& s) {
    s.left_margin = 5;
    s.top_margin = 2;
    s.form_feed_mode = 2;
  });
  print::SetPrintDestination("heads.txt");
  print::SetReportTitle("Report Title");
  ASSERT_TRUE(print::OpenPrinter());
  EXPECT_EQ(print::PrintWidth(), 75);
  print::StartPage(true, "Subtitle");
  EXPECT_EQ(print::PageNumber(), 1);
  EXPECT_EQ(print::LineCounter(), 6);
  print::ClosePrinter();

  const std::string title = Blanks(5) + Blanks(27) + print_testing::kLibraryTitle;
  const std::string page = Blanks(5) + "Report Title" + Blanks(55) + "Page   1";
  const std::string sub = Blanks(5) + "Subtitle" + Blanks(49) + " 5/01/03 3:07 p.m.";
  EXPECT_EQ(ReadText("HEADS.TXT"), Lines({"", "", title, page, sub, ""}));
  EXPECT_EQ(page.size(), 80u);
  EXPECT_EQ(sub.size(), 80u);
}

TEST_F(PrintOutputTest, FormFeedModes) {
  struct Case {
    uint8_t mode;
    const char* report;
  } cases[] = {
      {0, "one\r\n\r\ftwo\r\n\f"},
      {1, "one\r\n\r\ftwo\r\n"},
      {2, "one\r\ntwo\r\n"},
  };
  for (const Case& c : cases) {
    UseSettings([&](print::PrinterSettings& s) { s.form_feed_mode = c.mode; });
    print::SetPrintDestination("ff" + std::to_string(c.mode) + ".txt");
    ASSERT_TRUE(print::OpenPrinter());
    PrintLines({"one"});
    PrintLines({"two"});
    print::ClosePrinter();
    EXPECT_EQ(ReadText("FF" + std::to_string(c.mode) + ".TXT"), c.report) << int{c.mode};
  }
}

TEST_F(PrintOutputTest, AnExistingFileIsReplacedAppendedToOrLeftAlone) {
  struct Case {
    std::vector<platform::KeyCode> keys;
    bool opened;
    const char* contents;
  } cases[] = {
      {{'a'}, true, "OLD\r\nnew\r\n\f"},
      {{'x', 'R'}, true, "new\r\n\f"},  // other keys are ignored
      {{'c'}, false, "OLD\r\n"},
      {{ui::kEscKey}, false, "OLD\r\n"},
  };
  for (const Case& c : cases) {
    dir_.WriteText("report.txt", "OLD\r\n");
    const size_t first_key = script.KeysRead();
    script.AddKeys(c.keys);
    print::SetPrintDestination("Report.txt");
    // A cancelled open shows no message: the script holds no key for one.
    ASSERT_EQ(print::OpenPrinter(), c.opened);
    EXPECT_NE(ScreenAtKey(first_key).find("File: REPORT.TXT already exists."), std::string::npos);
    if (c.opened) {
      PrintLines({"new"});
      print::ClosePrinter();
    }
    EXPECT_EQ(ReadText("report.txt"), c.contents) << c.keys.front();
    EXPECT_FALSE(dir_.Exists("REPORT.TXT"));  // the file found without regard to case
  }
}

TEST_F(PrintOutputTest, ADestinationThatCannotBeWrittenPrintsNothing) {
  std::filesystem::create_directory(dir_ / "empty");
  const PathOverride no_spooler(dir_ / "empty", false);
  dir_.WriteText("kept.txt", "OLD\r\n");
  std::filesystem::permissions(dir_ / "kept.txt", std::filesystem::perms::owner_read);
  const struct {
    const char* destination;
    std::vector<platform::KeyCode> keys;
    const char* told;
  } cases[] = {
      {"missing/report.txt", {ui::kEnterKey}, "Unable to write MISSING/REPORT.TXT."},
      {"kept.txt", {'a', ui::kEnterKey}, "Unable to write KEPT.TXT."},
      {"PRN", {ui::kEnterKey}, "Unable to Access Printer."},
      {"lpt1", {ui::kEnterKey}, "Unable to Access Printer."},
  };
  for (const auto& c : cases) {
    const size_t message_key = script.KeysRead() + c.keys.size() - 1;
    script.AddKeys(c.keys);
    print::SetPrintDestination(c.destination);
    EXPECT_FALSE(print::OpenPrinter()) << c.destination;
    EXPECT_THAT(ScreenAtKey(message_key), testing::HasSubstr(c.told)) << c.destination;
  }
  EXPECT_EQ(ReadText("kept.txt"), "OLD\r\n");
  EXPECT_EQ(script.KeysLeft(), 0u);
}

TEST_F(PrintOutputTest, PrinterDevicesGoToTheSpoolerAndBecomeTheDefault) {
  MakeFakeSpooler();
  const PathOverride spooler(dir_ / "bin", true);
  struct Case {
    const char* typed;
    const char* print_to;
    const char* lp_arguments;
  } cases[] = {
      {"prn", "PRN", "-s\n"},  // no queue of that name: the default queue
      {"lpt2", "LPT2", "-s\n-d\nLPT2\n"},
  };
  for (const Case& c : cases) {
    print::SetPrintDestination(c.typed);
    ASSERT_TRUE(print::OpenPrinter());
    PrintLines({"line"});
    print::ClosePrinter();
    EXPECT_EQ(ReadText("bin/lp.out"), "line\r\n\r\n\f") << c.typed;
    const std::string arguments = ReadText("bin/lp.args");
    EXPECT_EQ(arguments.substr(0, arguments.rfind('\n', arguments.size() - 2) + 1), c.lp_arguments);
    EXPECT_EQ(print::Settings().print_to, c.print_to);
    EXPECT_EQ(print::PrintDestination(), c.print_to);
  }
}

TEST_F(PrintOutputTest, AFileNameIsUsedForOneReportOnly) {
  UseSettings([](print::PrinterSettings& s) { s.print_to = "LPT1"; });
  EXPECT_EQ(print::PrintDestination(), "LPT1");
  print::SetPrintDestination("once.txt");
  ASSERT_TRUE(print::OpenPrinter());
  PrintLines({"x"});
  print::ClosePrinter();
  EXPECT_TRUE(dir_.Exists("ONCE.TXT"));
  EXPECT_EQ(print::Settings().print_to, "LPT1");
  EXPECT_EQ(print::PrintDestination(), "LPT1");
}

// What the Windows print program was given, and the report file as it stood then.
struct ProgramCall {
  std::string display_name, program_file;
  std::vector<std::string> arguments;
  std::string report;
  std::filesystem::perms report_permissions{};
};
std::vector<ProgramCall>& ProgramCalls() {
  static std::vector<ProgramCall> calls;
  return calls;
}
// What the program writes into the file named by its second argument, and its exit status.
std::string& KeptNameToWrite() {
  static std::string name;
  return name;
}
int& ExitStatusToGive() {
  static int status = 0;
  return status;
}
platform::ProgramRun RecordProgramCall(std::string_view display_name, std::string_view program_file,
                                       const std::vector<std::string>& arguments) {
  ProgramCall call{std::string(display_name), std::string(program_file), arguments, {}, {}};
  if (!arguments.empty()) {
    if (auto bytes = platform::ReadWholeFile(arguments[0]))
      call.report.assign(bytes->begin(), bytes->end());
    call.report_permissions = std::filesystem::status(arguments[0]).permissions();
  }
  if (arguments.size() > 1 && !KeptNameToWrite().empty()) {
    std::ofstream(arguments[1], std::ios::binary) << KeptNameToWrite();
  }
  ProgramCalls().push_back(call);
  return {0, ExitStatusToGive()};
}

class WindowsPrintTest : public PrintOutputTest {
 protected:
  void SetUp() override {
    PrintOutputTest::SetUp();
    ProgramCalls().clear();
    KeptNameToWrite().clear();
    ExitStatusToGive() = 0;
    print::ConnectPrinting({.run_program = RecordProgramCall});
  }
  void PrintToWindows(const std::vector<std::string>& lines) {
    print::SetPrintDestination("win");
    ASSERT_TRUE(print::OpenPrinter());
    PrintLines(lines);
    print::ClosePrinter();
  }
};

// The report goes to a file of its own in the temporary directory, which only this user may
// read, and is gone afterwards; a file named WIN, in any case, is never the report.
TEST_F(WindowsPrintTest, KorprintGetsAPrivateFileAndNoFileNamedWinIsTouched) {
  dir_.WriteText("precious.txt", "PRECIOUS\n");
  std::filesystem::create_symlink("precious.txt", dir_ / "WIN");
  dir_.WriteText("win", "the player's own\n");
  PrintToWindows({"a report"});

  ASSERT_EQ(ProgramCalls().size(), 1u);
  const ProgramCall& call = ProgramCalls().front();
  EXPECT_EQ(call.display_name, "Windows Printer - KORPRINT.EXE");
  EXPECT_EQ(call.program_file, "KORPRINT.EXE");
  ASSERT_EQ(call.arguments.size(), 2u);
  for (const std::string& argument : call.arguments)
    EXPECT_EQ(std::filesystem::path(argument).parent_path(), dir_.path() / "tmp") << argument;
  EXPECT_EQ(call.report, "a report\r\n\r\n\f");
  EXPECT_EQ(call.report_permissions,
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
  EXPECT_EQ(TemporaryFilesLeft(), std::set<std::string>{});
  EXPECT_EQ(ReadText("precious.txt"), "PRECIOUS\n");
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "WIN"));
  EXPECT_EQ(ReadText("win"), "the player's own\n");
  EXPECT_EQ(print::Settings().print_to, "WIN");
}

// The name of a copy the program kept, written into the file of its second argument, is shown
// in a message box; a report it printed, or a program that failed, shows none (the script
// would run out of keys).
TEST_F(WindowsPrintTest, ACopyKeptAsAFileIsToldWithItsName) {
  struct Case {
    std::string written;
    int exit_status;
    std::string shown;  // empty: no box
  } cases[] = {
      {"REPORTS/20030501-150700.txt", 0, "REPORTS/20030501-150700.txt"},
      {"", 0, ""},
      {"REPORTS/20030501-150700.txt", 1, ""},
  };
  for (const Case& c : cases) {
    KeptNameToWrite() = c.written;
    ExitStatusToGive() = c.exit_status;
    const size_t first_key = script.KeysRead();
    if (!c.shown.empty()) script.AddKeys({ui::kEnterKey});
    PrintToWindows({"a report"});
    EXPECT_EQ(script.KeysLeft(), 0u) << c.written << c.exit_status;
    if (c.shown.empty()) {
      EXPECT_EQ(script.KeysRead(), first_key);
    } else {
      EXPECT_THAT(ScreenAtKey(first_key), testing::HasSubstr("Report Not Printed. It Was Kept as"));
      EXPECT_THAT(RowAtKey(first_key, 22), testing::HasSubstr(" " + c.shown + " "));
    }
  }
  EXPECT_EQ(TemporaryFilesLeft(), std::set<std::string>{});
}

// However long the kept copy's name, the box shows its end inside the frame.
TEST_F(WindowsPrintTest, ALongKeptNameStaysInsideTheBox) {
  KeptNameToWrite() = "REPORTS/" + std::string(90, 'x') + "-150700.txt";
  ExitStatusToGive() = 0;
  const size_t first_key = script.KeysRead();
  script.AddKeys({ui::kEnterKey});
  PrintToWindows({"a report"});
  int left = 0;
  int right = 0;
  for (int column = 1; column <= platform::kScreenColumns; ++column) {
    const std::string cell = RowAtKey(first_key, 20, column, 1);
    if (cell == "\u250C") left = column;
    if (cell == "\u2510") right = column;
  }
  ASSERT_GT(left, 0) << RowAtKey(first_key, 20);
  ASSERT_GT(right, left) << RowAtKey(first_key, 20);
  for (int row = 21; row <= 23; ++row) {
    EXPECT_EQ(RowAtKey(first_key, row, left, 1), "\u2502") << RowAtKey(first_key, row);
    EXPECT_EQ(RowAtKey(first_key, row, right, 1), "\u2502") << RowAtKey(first_key, row);
  }
  const std::string name_shown = RowAtKey(first_key, 22, left + 1, right - left - 1);
  EXPECT_THAT(name_shown, testing::MatchesRegex(" +\\.\\.\\.x+-150700\\.txt +")) << name_shown;
}

// Whatever create, write, sync, rename or chmod fails on the way, or wherever the program is
// killed, the destination holds its old bytes or the whole report and nothing else is left;
// a message is shown exactly when the report did not arrive.
TEST_F(WindowsPrintTest, EveryFailureLeavesTheOldFileOrTheWholeReport) {
  struct Case {
    const char* what;
    const char* destination;
    std::vector<platform::KeyCode> keys;
    std::optional<std::string> old;  // nullopt: no file before
    std::string report;
  } cases[] = {
      {"replace", "REPORT.TXT", {'R'}, "OLD\r\n", "new\r\n\f"},
      {"append", "REPORT.TXT", {'A'}, "OLD\r\n", "OLD\r\nnew\r\n\f"},
      {"new file", "REPORT.TXT", {}, std::nullopt, "new\r\n\f"},
      {"WIN", "WIN", {}, std::nullopt, "new\r\n\r\n\f"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const bool to_korprint = std::string(c.destination) == "WIN";
    const auto prepare = [&] {
      std::filesystem::remove(dir_ / "REPORT.TXT");
      if (c.old) dir_.WriteText("REPORT.TXT", *c.old);
      ProgramCalls().clear();
    };
    bool told = false;
    const auto attempt = [&] {
      std::vector<platform::KeyCode> keys = c.keys;
      keys.push_back(ui::kEnterKey);  // for a message
      script.AddKeys(keys);
      print::SetPrintDestination(c.destination);
      if (print::OpenPrinter()) {
        PrintLines({"new"});
        print::ClosePrinter();
      }
      told = script.KeysLeft() == 0;
      while (script.KeysLeft() > 0) script.ReadKey();
    };
    // What arrived where the report goes, or nullopt.
    const auto arrived = [&]() -> std::optional<std::string> {
      if (to_korprint) {
        if (ProgramCalls().empty()) return std::nullopt;
        return ProgramCalls().front().report;
      }
      if (!dir_.Exists("REPORT.TXT")) return std::nullopt;
      return ReadText("REPORT.TXT");
    };
    const int tried = testing_support::SweepFileFaults(
        prepare, attempt, [&](const std::optional<testing_support::FaultPoint>& fault) {
          const std::string where = fault ? fault->Describe() : "no fault";
          if (arrived() == c.report) {
            EXPECT_FALSE(told) << where;
          } else {
            EXPECT_TRUE(told) << where;
            EXPECT_EQ(to_korprint ? std::nullopt : arrived(), c.old) << where;
          }
          std::set<std::string> names = {"TEST.WLB", "tmp"};
          if (dir_.Exists("REPORT.TXT")) names.insert("REPORT.TXT");
          EXPECT_EQ(NamesIn(), names) << where;
          EXPECT_EQ(TemporaryFilesLeft(), std::set<std::string>{}) << where;
        });
    EXPECT_GT(tried, 0);
    if (to_korprint || !c.old) continue;
    testing_support::SweepKills(prepare, attempt, [&](int nth) {
      EXPECT_TRUE(arrived() == c.old || arrived() == c.report) << "killed at operation " << nth;
    });
  }
}

// A symbolic link that leads nowhere is something of that name all the same: the player is
// asked before a report goes through it.
TEST_F(PrintOutputTest, ADanglingLinkAsDestinationGetsTheAlreadyExistsBox) {
  std::filesystem::create_symlink("nowhere.txt", dir_ / "link.txt");
  const size_t first_key = script.KeysRead();
  script.AddKeys({'C'});
  print::SetPrintDestination("link.txt");
  EXPECT_FALSE(print::OpenPrinter());
  EXPECT_THAT(ScreenAtKey(first_key), testing::HasSubstr("File: LINK.TXT already exists."));
  EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "link.txt"));
  EXPECT_FALSE(dir_.Exists("nowhere.txt"));
}

TEST(KeptReportName, FirstLinePrintableAndAtMost60Characters) {
  testing_support::TempDir dir;
  struct Case {
    std::string note;
    std::string shown;
  } cases[] = {
      {"REPORTS/20030501-150700.txt", "REPORTS/20030501-150700.txt"},
      {"REPORTS/a.txt\nsecond line", "REPORTS/a.txt"},
      {"a\x1b]0;title\x07|b\xc3\xa9", "a?]0;title??b??"},
      {std::string(10, 'x') + std::string(60, 'y'), "..." + std::string(57, 'y')},
      {"", ""},
  };
  for (const Case& c : cases) {
    dir.WriteText("note", c.note);
    EXPECT_EQ(print::KeptReportName(dir / "note"), c.shown) << c.note;
  }
  EXPECT_EQ(print::KeptReportName(dir / "missing"), "");
}

TEST_F(PrintOutputTest, AKeyAsksWhetherToStopAndYesCancelsTheReport) {
  struct Case {
    platform::KeyCode answer;
    std::string report;
  } cases[] = {
      {'N', "1\r\n2\r\n3\r\n\f"},
      {'Y', "1\r\n2\r\n" + Blanks(28) + "*** REPORT CANCELLED ***\r\n\f"},
  };
  for (const Case& c : cases) {
    script.PressKeyAtPoll(2);  // after the second line
    const size_t first_key = script.KeysRead();
    script.AddKeys({'x', c.answer});  // the waiting key is discarded
    const std::string file = std::string("STOP") + char(c.answer) + ".TXT";
    print::SetPrintDestination(file);
    ASSERT_TRUE(print::OpenPrinter());
    print::StartPage(false, "");
    for (const char* line : {"1", "2", "3"}) {
      print::PrintText(line);
      print::PrintLineEnd();
      if (print::StopRequested()) break;
    }
    print::ClosePrinter();
    EXPECT_EQ(ReadText(file), c.report);
    const std::string screen = ScreenAtKey(first_key + 1);
    EXPECT_NE(screen.find("PRINTING"), std::string::npos);
    EXPECT_NE(screen.find("ESC to STOP"), std::string::npos);
    EXPECT_NE(screen.find("Stop Printing (Y/N)?"), std::string::npos);
  }
}

// Files written by this process may not grow beyond `bytes` while it lives.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &old_);
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

// A write error (here the file size limit) cancels the report, says so, and leaves what was
// there before: no new file, the old one whole, nothing for the Windows print program.
TEST_F(WindowsPrintTest, AWriteErrorCancelsTheReportLeavesTheOldFileAndTheProgramGoesOn) {
  dir_.WriteText("old.txt", "OLD\r\n");
  const std::string line(58, '#');
  struct Case {
    const char* destination;
    std::vector<platform::KeyCode> keys;
  } cases[] = {
      {"full.txt", {ui::kEnterKey}},
      {"old.txt", {'R', ui::kEnterKey}},
      {"WIN", {ui::kEnterKey}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destination);
    script.AddKeys(c.keys);
    const size_t message_key = script.KeysRead() + c.keys.size() - 1;
    int lines_printed = 0;
    {
      const FileSizeLimit limit(20000);
      print::SetPrintDestination(c.destination);
      ASSERT_TRUE(print::OpenPrinter());
      print::StartPage(false, "");
      for (; lines_printed < 1000 && !print::StopRequested(); ++lines_printed) {
        print::PrintText(line);
        print::PrintLineEnd();
      }
      print::ClosePrinter();
    }
    EXPECT_LT(lines_printed, 1000);  // stopped by the error, not by the end
    EXPECT_TRUE(print::PrintCancelled());
    EXPECT_THAT(ScreenAtKey(message_key), testing::HasSubstr("Unable to write the report."));
    EXPECT_EQ(print::PrintDestination(), "WIN");
  }
  EXPECT_EQ(ReadText("old.txt"), "OLD\r\n");
  EXPECT_FALSE(dir_.Exists("FULL.TXT"));
  EXPECT_TRUE(ProgramCalls().empty());
  EXPECT_EQ(TemporaryFilesLeft(), std::set<std::string>{});
  EXPECT_EQ(NamesIn(), (std::set<std::string>{"TEST.WLB", "old.txt", "tmp"}));

  // The next report prints whole.
  print::SetPrintDestination("next.txt");
  ASSERT_TRUE(print::OpenPrinter());
  PrintLines({"fine"});
  print::ClosePrinter();
  EXPECT_EQ(ReadText("NEXT.TXT"), "fine\r\n\f");
}

}  // namespace
