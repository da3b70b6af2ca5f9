// The print output: destinations, the heading block, form feeds, the stop question, the
// cancel note, and a write error that cancels the report while the program goes on.
#include "print/print_output.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "print/print_fixture.h"
#include "print/printer_settings.h"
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
  for (const char* destination : {"missing/report.txt", "PRN", "lpt1"}) {
    const size_t first_key = script.KeysRead();
    script.AddKeys({ui::kEnterKey});
    print::SetPrintDestination(destination);
    EXPECT_FALSE(print::OpenPrinter()) << destination;
    EXPECT_NE(ScreenAtKey(first_key).find("Unable to Access Printer."), std::string::npos);
  }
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
  std::string display_name, program_file, arguments, report;
};
std::vector<ProgramCall>& ProgramCalls() {
  static std::vector<ProgramCall> calls;
  return calls;
}
void RecordProgramCall(std::string_view display_name, std::string_view program_file,
                       std::string_view arguments) {
  std::string report;
  if (auto bytes = platform::ReadWholeFile("WIN")) report.assign(bytes->begin(), bytes->end());
  ProgramCalls().push_back(
      {std::string(display_name), std::string(program_file), std::string(arguments), report});
}

TEST_F(PrintOutputTest, WinHandsTheFinishedReportToKorprintAndDeletesIt) {
  ProgramCalls().clear();
  print::ConnectPrinting({.run_program = RecordProgramCall});
  print::SetPrintDestination("win");
  ASSERT_TRUE(print::OpenPrinter());
  PrintLines({"a report"});
  print::ClosePrinter();
  ASSERT_EQ(ProgramCalls().size(), 1u);
  const ProgramCall& call = ProgramCalls().front();
  EXPECT_EQ(call.display_name, "Windows Printer - KORPRINT.EXE");
  EXPECT_EQ(call.program_file, "KORPRINT.EXE");
  EXPECT_EQ(call.arguments, "WIN");
  EXPECT_EQ(call.report, "a report\r\n\r\n\f");
  EXPECT_FALSE(dir_.Exists("WIN"));
  EXPECT_EQ(print::Settings().print_to, "WIN");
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

TEST_F(PrintOutputTest, AWriteErrorCancelsTheReportAndTheProgramGoesOn) {
  ProgramCalls().clear();
  print::ConnectPrinting({.run_program = RecordProgramCall});
  const std::string line(58, '#');
  for (const char* destination : {"full.txt", "WIN"}) {
    SCOPED_TRACE(destination);
    const size_t first_key = script.KeysRead();
    script.AddKeys({ui::kEnterKey});
    int lines_printed = 0;
    {
      const FileSizeLimit limit(20000);
      print::SetPrintDestination(destination);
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
    EXPECT_NE(ScreenAtKey(first_key).find("Unable to write the report."), std::string::npos);
    EXPECT_EQ(print::PrintDestination(), "WIN");
  }
  // The partial file is closed and holds the start of the report.
  const std::string partial = ReadText("FULL.TXT");
  EXPECT_EQ(partial.size(), 20000u);
  EXPECT_EQ(partial.substr(0, 60), line + "\r\n");
  // A partial report is never handed to the Windows print program, and its file is gone.
  EXPECT_TRUE(ProgramCalls().empty());
  EXPECT_FALSE(dir_.Exists("WIN"));

  // The next report prints whole.
  print::SetPrintDestination("next.txt");
  ASSERT_TRUE(print::OpenPrinter());
  PrintLines({"fine"});
  print::ClosePrinter();
  EXPECT_EQ(ReadText("NEXT.TXT"), "fine\r\n\f");
}

}  // namespace
