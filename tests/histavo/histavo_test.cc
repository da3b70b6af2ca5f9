// histavo as its users run it: real histories imported and exported line for line, bad lines
// refused with their number and no file left, drawings added, the files listed, and a
// directory set up so that VARNW finds the draw history program there.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "histavo/csv_history.h"
#include "histavo/histavo_command.h"
#include "history/history_list.h"
#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history_files/history_file.h"
#include "platform/file_locks.h"
#include "support/file_fault_sweep.h"
#include "support/temp_dir.h"
#include "support/tmux_shell.h"
#include "text/dates.h"
#include "ui/screen.h"

namespace histavo {
namespace {

using Bytes = std::vector<uint8_t>;

class Histavo : public ::testing::Test {
 protected:
  // The previous working directory is saved before the body switches into the temporary directory,
  // so the destructor can go back to it. ResetHistory runs on both ends so history state loaded by
  // one test (the setup test calls InitHistory) is not seen by the next.
  Histavo() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    history::ResetHistory();
  }
  // The destructor body runs before the members are destroyed, so the working directory leaves
  // dir_ while dir_ still exists. History state is cleared again for the next test.
  ~Histavo() override {
    std::filesystem::current_path(previous_);
    history::ResetHistory();
  }

  // Both streams are emptied first, so each check sees only this command's output and errors. The
  // program path dir_/"program" is what setup copies into a game directory as VARN.EXE. The result
  // is histavo's exit code: 0 on success, 1 on a refusal or failure in the cases below.
  int Run(const std::vector<std::string>& arguments) {
    out_.str("");
    err_.str("");
    return RunHistavo(arguments, dir_ / "program", out_, err_);
  }
  // SAMPLES_SOURCE comes from the build; the sample CSV files are compared byte for byte after
  // export, so they must be read from there unchanged.
  static std::string Sample(const std::string& name) {
    return std::string(SAMPLES_SOURCE) + "/" + name;
  }
  // An unreadable header fails the calling test here, but an empty HistoryDrawings is still
  // returned so the test can go on. A failure in ReadDrawings is not flagged here; it also yields
  // an empty value, which the caller's comparisons then catch.
  history::HistoryDrawings ReadBack(const std::string& file) {
    auto opened = history::ReadHistoryHeader(dir_ / file);
    EXPECT_TRUE(opened.has_value()) << file;
    if (!opened) return {};
    return history::ReadDrawings(*opened).value_or(history::HistoryDrawings{});
  }

  // dir_ is declared before previous_ and so is constructed first; the constructor body can then
  // change into dir_.path().
  testing_support::TempDir dir_;
  std::filesystem::path previous_;
  // RunHistavo writes its standard output to out_ and its messages to err_.
  std::ostringstream out_;
  std::ostringstream err_;
};

// Each sample CSV is imported, its header is checked field by field, and exporting it must give
// the sample text back byte for byte.
TEST_F(Histavo, RealHistoriesImportAndExportLineForLine) {
  struct Case {
    const char* csv;
    std::vector<std::string> options;
    // drawn and bonus are the header's counts of main and bonus numbers. highest is the number in
    // effect for the latest drawings. packing is compared as a raw byte. description is the
    // expected header text; the Lotto case gives none and expects "LOTTO", the name in upper case.
    int drawn, bonus, highest, count;
    uint8_t packing;
    const char* description;
  } cases[] = {
      {"canada_lotto649.csv", {"--pick", "6"}, 6, 1, 49, 3200, 6, "LOTTO"},
      {"us_powerball.csv",
       {"--pick", "6", "--description", "US Powerball"},
       5,
       1,
       69,
       1390,
       7,
       "US Powerball"},
  };
  for (const Case& c : cases) {
    // The name is given as "lotto" yet the file is LOTTO.SLH, so names are upper-cased. --replace
    // is needed because the second case writes over the file the first case made.
    std::vector<std::string> arguments = {"import", Sample(c.csv), "lotto"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    arguments.push_back("--replace");
    ASSERT_EQ(Run(arguments), 0) << err_.str();
    EXPECT_NE(out_.str().find("LOTTO.SLH: " + std::to_string(c.count) + " drawings"),
              std::string::npos)
        << out_.str();

    const history::HistoryDrawings read = ReadBack("LOTTO.SLH");
    const history::HistoryHeader& header = read.header;
    // Both cases pass --pick 6, so Powerball's 5 numbers plus 1 bonus still give a pick size of 6.
    EXPECT_EQ(header.pick_size(), 6) << c.csv;
    EXPECT_EQ(header.drawn_count(), c.drawn) << c.csv;
    EXPECT_EQ(header.bonus_count(), c.bonus) << c.csv;
    EXPECT_EQ(history::CurrentHighestNumber(header), c.highest) << c.csv;
    EXPECT_EQ(header.drawing_count(), c.count) << c.csv;
    EXPECT_EQ(header.packing(), c.packing) << c.csv;
    // With neither --keep-order nor --zero, the flags hold only kFlagBitmapAllowed.
    EXPECT_EQ(header.flags(), history::kFlagBitmapAllowed) << c.csv;
    EXPECT_EQ(header.description(), c.description) << c.csv;

    // export writes the CSV to standard output. Its equality with the sample means that the header
    // line, the field order and the number format all come back exactly as in the sample.
    ASSERT_EQ(Run({"export", "LOTTO"}), 0) << err_.str();
    EXPECT_EQ(out_.str(), testing_support::ReadFile(Sample(c.csv))) << c.csv;
  }
}

// Each case writes bad.csv and imports it as BAD. The exit code must be 1 and the message must
// match exactly. No BAD.SLH may exist afterwards.
TEST_F(Histavo, BadLineIsRefusedWithItsNumberAndNoFileIsWritten) {
  const std::string columns = "date,n1,n2,n3,n4,n5,n6,b1\n";
  const std::string good = "2020-01-01,1,2,3,4,5,6,7\n";
  struct Case {
    std::string lines;
    std::vector<std::string> options;
    std::string error;
  } cases[] = {
      {columns + good + "2020-01-04,1,2,3,4,5,6\n",
       {},
       "bad.csv line 3: 7 fields where the first line names 8"},
      {columns + good + "\n2020-02-30,1,2,3,4,5,6,7\n",
       {},
       "bad.csv line 4: \"2020-02-30\" is not a date (YYYY-MM-DD)"},
      {columns + good + "2020-01-04,1,2,3,4,5,50,7\n",
       {"--highest", "49"},
       "bad.csv line 3: number 50 is outside 1-49"},
      {columns + "2020-01-04,1,2,3,4,5,0,7\n", {}, "bad.csv line 2: number 0 is outside 1-99"},
      {columns + "2020-01-04,1,2,3,4,5,5,7\n", {}, "bad.csv line 2: number 5 is repeated"},
      {"date,n1,b1,n2\n" + good,
       {},
       "bad.csv line 1: the first line must name the columns date,n1..nD and b1..bB (at most "
       "22 numbers)"},
      // A field is shown harmless: no escape sequence reaches the terminal, and at most 40
      // of its characters.
      {columns + "2020-01-04,1,2,\x1b]0;owned\x07\x1b[2J,4,5,6,7\n",
       {},
       "bad.csv line 2: \"?]0;owned??[2J\" is not a number"},
      {columns + "\x1b[2J2020-01-04" + std::string(50, '!') + ",1,2,3,4,5,6,7\n",
       {},
       "bad.csv line 2: \"?[2J2020-01-04" + std::string(26, '!') +
           "...\" is not a date (YYYY-MM-DD)"},
      // A line is read up to 4,096 bytes and no further.
      {columns + good + "2020-01-04,1,2,3,4,5,6,7" + std::string(4096 - 24, ' ') + "\n" +
           "2020-01-05," + std::string(5000, '1') + "\n",
       {},
       "bad.csv line 4: the line is longer than 4096 bytes"},
  };
  for (const Case& c : cases) {
    dir_.WriteText("bad.csv", c.lines);
    std::vector<std::string> arguments = {"import", "bad.csv", "BAD"};
    arguments.insert(arguments.end(), c.options.begin(), c.options.end());
    // The streams of the previous case are cleared by Run, so err_ holds only this case's message.
    EXPECT_EQ(Run(arguments), 1) << c.lines;
    EXPECT_EQ(err_.str(), c.error + "\n");
    EXPECT_FALSE(dir_.Exists("BAD.SLH")) << c.lines;
  }
  // Not even a temporary file is left behind.
  std::vector<std::string> left;
  // After every case, only bad.csv may remain. The directory is read after all cases, so a
  // temporary file left by any one of them shows up here.
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path()))
    left.push_back(entry.path().filename().string());
  EXPECT_EQ(left, std::vector<std::string>{"bad.csv"});
}

// Options reach the header. A second import without --replace is refused and leaves the file's
// bytes as they were. Malformed names and options write nothing.
TEST_F(Histavo, OptionsShapeTheHeaderAndAnExistingFileIsKept) {
  // The numbers include 0, which the import accepts only with --zero.
  dir_.WriteText("zero.csv", "date,n1,n2,n3\n2020-01-01,0,5,9\n2020-01-02,9,0,1\n");
  ASSERT_EQ(Run({"import", "zero.csv", "digits", "--zero", "--keep-order", "--highest", "9",
                 "--pick", "4", "--description", "Three Digits"}),
            0)
      << err_.str();
  const history::HistoryHeader header = ReadBack("DIGITS.SLH").header;
  // Only the zero flag is set. Unlike the defaults in the first test, kFlagBitmapAllowed is absent
  // when --keep-order is given.
  EXPECT_EQ(header.flags(), history::kFlagNumbersFromZero);
  // The pick size is taken from --pick 4, though each drawing has only 3 numbers.
  EXPECT_EQ(header.pick_size(), 4);
  EXPECT_EQ(header.range_entry(1).highest, 9);
  EXPECT_EQ(header.description(), "Three Digits");

  const Bytes before = dir_.Read("DIGITS.SLH");
  // "DIGITS" finds the file written as "digits", because both names map to DIGITS.SLH.
  EXPECT_EQ(Run({"import", "zero.csv", "DIGITS", "--zero"}), 1);
  EXPECT_EQ(err_.str(), "DIGITS.SLH exists already (--replace writes over it)\n");
  EXPECT_EQ(dir_.Read("DIGITS.SLH"), before);

  // Each argument list must exit 1 and leave no OK.SLH behind: a nine-character name, a name with
  // a hyphen, a long description, --highest 100 (above the default 1-99), and an option histavo
  // does not know.
  for (const std::vector<std::string>& wrong :
       {std::vector<std::string>{"import", "zero.csv", "NINECHARS", "--zero"},
        std::vector<std::string>{"import", "zero.csv", "A-B", "--zero"},
        std::vector<std::string>{"import", "zero.csv", "OK", "--description",
                                 "thirty characters long, it is"},
        std::vector<std::string>{"import", "zero.csv", "OK", "--highest", "100"},
        std::vector<std::string>{"import", "zero.csv", "OK", "--sorted"}}) {
    EXPECT_EQ(Run(wrong), 1) << wrong[2] << " " << wrong.back();
    EXPECT_FALSE(dir_.Exists("OK.SLH"));
  }
}

// Drawings are sorted by date even with --keep-order. The two drawings of 2020-01-01 keep the
// order they had in the file, and 3,2,1 keeps its own number order.
TEST_F(Histavo, DrawingsAreKeptOldestFirstWhateverTheFilesOrder) {
  dir_.WriteText("newest_first.csv",
                 "date,n1,n2,n3\n2020-01-08,7,8,9\n2020-01-01,1,2,3\n2020-01-04,4,5,6\n"
                 "2020-01-01,3,2,1\n");
  ASSERT_EQ(Run({"import", "newest_first.csv", "NEWEST", "--keep-order"}), 0) << err_.str();
  // range_entry(1).start_date is the earliest date, 2020-01-01, and not the date of the file's
  // first row.
  EXPECT_EQ(ReadBack("NEWEST.SLH").header.range_entry(1).start_date, text::PackDate(2020, 1, 1));
  ASSERT_EQ(Run({"export", "NEWEST"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "date,n1,n2,n3\n2020-01-01,1,2,3\n2020-01-01,3,2,1\n2020-01-04,4,5,6\n"
            "2020-01-08,7,8,9\n");
}

// An add runs the same number checks as an import, and also requires a date after the last
// drawing. A refused add changes nothing.
TEST_F(Histavo, AddAppendsADrawingAfterTheSameChecks) {
  dir_.WriteText("l.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
  ASSERT_EQ(Run({"import", "l.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  // Five numbers plus one bonus: 39,1,2,3,4 and bonus 5. The final export shows them in the order
  // given.
  EXPECT_EQ(Run({"add", "FIVE", "2020-01-04", "39", "1", "2", "3", "4", "5"}), 0) << err_.str();

  // The refusals cover: a date equal to the last drawing (it must be strictly later), too many or
  // too few numbers with singular and plural wording, 40 above the highest of 39, 0 below the
  // range, a repeat, and a history that does not exist.
  const std::pair<std::vector<std::string>, const char*> refused[] = {
      {{"add", "FIVE", "2020-01-04", "1", "2", "3", "4", "5", "6"},
       "2020-01-04 is not after the last drawing of FIVE.SLH (2020-01-04)"},
      {{"add", "FIVE", "2020-01-05", "1", "2", "3", "4", "5"},
       "FIVE.SLH drawings have 5 numbers and 1 bonus number; 5 were given"},
      {{"add", "FIVE", "2020-01-05", "1"},
       "FIVE.SLH drawings have 5 numbers and 1 bonus number; 1 was given"},
      {{"add", "FIVE", "2020-01-05", "1", "2", "3", "4", "40", "6"},
       "number 40 is above 39, the highest number of FIVE.SLH; if the game goes up to 40, add the "
       "drawing with --highest 40"},
      {{"add", "FIVE", "2020-01-05", "1", "2", "3", "4", "0", "6"}, "number 0 is outside 1-39"},
      {{"add", "FIVE", "2020-01-05", "1", "2", "3", "4", "4", "6"}, "number 4 is repeated"},
      {{"add", "SIX", "2020-01-05", "1", "2", "3", "4", "5", "6"}, "unable to read SIX.SLH"},
  };
  // None of the refused adds may change the file; the export below still holds only the one added
  // drawing.
  for (const auto& [arguments, error] : refused) {
    EXPECT_EQ(Run(arguments), 1) << error;
    EXPECT_EQ(err_.str(), std::string(error) + "\n");
  }
  // A lower-case name finds FIVE.SLH.
  ASSERT_EQ(Run({"export", "five"}), 0);
  EXPECT_EQ(out_.str(),
            "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n2020-01-04,39,1,2,3,4,5\n");
}

// A few drawings rarely hold the game's highest number: the import says which it took and how
// to give the right one, and an add above it names the option that raises it.
TEST_F(Histavo, AHighestNumberTakenFromTheFileIsToldAndCanBeRaised) {
  // Neither drawing holds 49. Without --highest the import takes the largest number in the file,
  // 47, and says so.
  dir_.WriteText("lotto.csv",
                 "date,n1,n2,n3,n4,n5,n6\n2023-12-27,3,9,17,22,40,47\n"
                 "2023-12-30,1,8,15,29,33,44\n");
  ASSERT_EQ(Run({"import", "lotto.csv", "LOTTO649", "--pick", "6"}), 0) << err_.str();
  EXPECT_NE(out_.str().find("numbers 1-47,"), std::string::npos) << out_.str();
  EXPECT_NE(out_.str().find("\nThe game's highest number was taken as 47, the largest number in "
                            "lotto.csv.\nIf the game goes higher, import again with --highest H "
                            "--replace"),
            std::string::npos)
      << out_.str();
  // When --highest is given, the "taken as" note is left out.
  ASSERT_EQ(Run({"import", "lotto.csv", "GIVEN", "--highest", "49"}), 0) << err_.str();
  EXPECT_EQ(out_.str().find("taken as"), std::string::npos) << out_.str();

  const std::vector<std::string> draw = {"add", "LOTTO649", "2024-01-03", "4", "11",
                                         "19",  "23",       "38",         "49"};
  // 49 is above the stored 47. The message names --highest 49, the option that would let the
  // drawing in.
  EXPECT_EQ(Run(draw), 1);
  EXPECT_EQ(err_.str(),
            "number 49 is above 47, the highest number of LOTTO649.SLH; if the game goes up to "
            "49, add the drawing with --highest 49\n");
  // 40 is within range, but --highest 46 would lower the range, and that is refused. The option
  // may also follow the numbers.
  std::vector<std::string> lowered = draw;
  lowered.back() = "40";
  lowered.insert(lowered.end(), {"--highest", "46"});
  EXPECT_EQ(Run(lowered), 1);
  EXPECT_EQ(err_.str(),
            "--highest 46 is below 47, the highest number of LOTTO649.SLH (it can only be "
            "raised)\n");

  // Here the option comes before the date, at index 3; both positions are read as options.
  std::vector<std::string> raised = draw;
  raised.insert(raised.begin() + 3, {"--highest", "49"});
  ASSERT_EQ(Run(raised), 0) << err_.str();
  // The summary reports the raised range, 1-49. The two earlier drawings are kept as they were, as
  // the export below shows.
  EXPECT_NE(out_.str().find("LOTTO649.SLH: 3 drawings of 6 numbers + 0 bonus, numbers 1-49,"),
            std::string::npos)
      << out_.str();
  EXPECT_EQ(history::CurrentHighestNumber(ReadBack("LOTTO649.SLH").header), 49);
  ASSERT_EQ(Run({"export", "LOTTO649"}), 0);
  EXPECT_EQ(out_.str(),
            "date,n1,n2,n3,n4,n5,n6\n2023-12-27,3,9,17,22,40,47\n2023-12-30,1,8,15,29,33,44\n"
            "2024-01-03,4,11,19,23,38,49\n");
}

// Spreadsheets quote fields and may start the file with a byte order mark; what they write is
// read as the same drawings, and a quote left open is refused with its line.
TEST(ImportCsv, ReadsFieldsAsSpreadsheetsWriteThem) {
  // Each accepted case must export as `plain`. A failing case must report its line and its message
  // without a file prefix, unlike the command's "bad.csv line N:".
  const std::string plain = "date,n1,n2,n3,b1\n2023-12-30,7,12,31,4\n";
  struct Case {
    std::string text;
    int error_line;  // 0: read as `plain`
    const char* error;
  } cases[] = {
      {"\"date\",\"n1\",\"n2\",\"n3\",\"b1\"\r\n\"2023-12-30\",\"7\",\"12\",\"31\",\"4\"\r\n", 0,
       ""},
      {"\xEF\xBB\xBF"
       "date,n1,n2,n3,b1\n\"2023-12-30\", \"7\" ,12,\"31\",4\n",
       0, ""},
      {"date,n1,n2,n3,b1\n\"2023-12-30,7,12,31,4\n", 2,
       "a field in quotes must end with its closing quote, followed by a comma or the end of the "
       "line"},
      {"date,n1,n2,n3,b1\n2023-12-30,\"7\"x,12,31,4\n", 2,
       "a field in quotes must end with its closing quote, followed by a comma or the end of the "
       "line"},
      // A comma or a doubled quote inside quotes belongs to the field.
      {"date,n1,n2,n3,b1\n2023-12-30,\"7,12\",31,4\n", 2, "4 fields where the first line names 5"},
      {"date,n1,n2,n3,b1\n2023-12-30,\"7\"\"\",12,31,4\n", 2, "\"7\"\" is not a number"},
      {"date,n1,n2,n3,b1\n2023-12-30\n", 2, "1 field where the first line names 5"},
  };
  // Default ImportOptions are used throughout. error_line 0 in a case marks a text that must be
  // read.
  for (const Case& c : cases) {
    const ImportResult result = ImportCsv(c.text, {});
    if (c.error_line == 0) {
      ASSERT_TRUE(result.contents.has_value()) << c.text << "\n" << result.error;
      EXPECT_EQ(ExportCsv(result.contents->header, result.contents->drawings), plain) << c.text;
    } else {
      // Cases cover: a quote left open; text after a closing quote; a comma inside quotes, which
      // merges two fields so that 4 are counted; a doubled quote, which becomes one quote in the
      // field (7"); and a single field, worded "1 field".
      EXPECT_FALSE(result.contents.has_value()) << c.text;
      EXPECT_EQ(result.error_line, c.error_line) << c.text;
      EXPECT_EQ(result.error, c.error) << c.text;
    }
  }
}

// list writes one line per history file, sorted by name. The columns are: name, description,
// numbers plus bonus, range, last date, and count.
TEST_F(Histavo, ListGivesALinePerHistoryFile) {
  ASSERT_EQ(Run({"list"}), 0);
  EXPECT_EQ(out_.str(),
            "No history files (*.SLH) in this directory; histavo import makes one from a CSV "
            "file.\n");

  // Neither import passes --highest, so the ranges come from the files: 1-41 and 1-3.
  dir_.WriteText("a.csv", "date,n1,n2,n3,n4,n5,n6,b1\n2019-12-28,2,4,12,18,29,41,30\n");
  ASSERT_EQ(Run({"import", "a.csv", "SIX", "--description", "Six of 49"}), 0);
  dir_.WriteText("b.csv", "date,n1,n2\n2021-03-04,1,2\n2021-03-05,2,3\n");
  ASSERT_EQ(Run({"import", "b.csv", "TWO"}), 0);
  // A description is the file's own text: control characters in it reach no terminal.
  ASSERT_EQ(Run({"import", "b.csv", "ESC", "--description", "\x1b]0;title\x07\x1b[2J"}), 0);
  // broken.slh is still listed, under its upper-cased name, with the error naming the file as it
  // is spelled. TWO's description defaults to its name, and "1 drawing" is singular.
  dir_.WriteText("broken.slh", "not a history");
  ASSERT_EQ(Run({"list"}), 0);
  EXPECT_EQ(out_.str(),
            "BROKEN   (unable to read broken.slh)\n"
            "ESC      ?]0;title??[2J                 2+0  1-3   2021-03-05     2 drawings\n"
            "SIX      Six of 49                      6+1  1-41  2019-12-28     1 drawing\n"
            "TWO      TWO                            2+0  1-3   2021-03-05     2 drawings\n");
}

// setup writes VARN.DEF and copies the program into the game directory. The history code then
// reads that directory as an installed histavo.
TEST_F(Histavo, SetupWritesAConfigurationThatVarnwReadsAsInstalled) {
  // The file exists only so that setup has something to copy as VARN.EXE.
  dir_.WriteText("program", "#!/bin/sh\n");
  std::filesystem::create_directory(dir_.path() / "game");
  dir_.WriteText("l.csv", "date,n1,n2,n3,n4,n5,n6,b1\n2019-12-28,2,4,12,18,29,41,30\n");
  ASSERT_EQ(Run({"import", "l.csv", "ZULU"}), 0);
  ASSERT_EQ(Run({"import", "l.csv", "ALPHA"}), 0);
  std::filesystem::rename(dir_.path() / "ZULU.SLH", dir_.path() / "game/ZULU.SLH");
  // The lower-case alpha.slh is still found and is written as ALPHA. With no --current, ALPHA is
  // the current history here.
  std::filesystem::rename(dir_.path() / "ALPHA.SLH", dir_.path() / "game/alpha.slh");

  ASSERT_EQ(Run({"setup", "game"}), 0) << err_.str();
  EXPECT_EQ(out_.str(),
            "game/VARN.DEF written: current history ALPHA, printer WIN\ngame/VARN.EXE installed\n");
  // The file must be exactly 1,285 bytes, all zero except the values set below. Each name is
  // stored as a length byte followed by its text: 5 and "ALPHA", 3 and "WIN".
  const Bytes config = dir_.Read("game/VARN.DEF");
  ASSERT_EQ(config.size(), 1285u);
  Bytes expected(1285, 0);
  expected[0] = 3;
  expected[1] = 1;
  std::copy(ui::kColourSchemeCO80.begin(), ui::kColourSchemeCO80.end(), expected.begin() + 2);
  expected[266] = 5;
  std::copy_n("ALPHA", 5, expected.begin() + 267);
  expected[282] = 3;
  std::copy_n("WIN", 3, expected.begin() + 283);
  expected[1179] = 1;
  EXPECT_EQ(config, expected);
  // VARN.EXE is a byte-for-byte copy of the program and must be executable by its owner.
  EXPECT_EQ(dir_.Read("game/VARN.EXE"), dir_.Read("program"));
  EXPECT_NE(std::filesystem::status(dir_.path() / "game/VARN.EXE").permissions() &
                std::filesystem::perms::owner_exec,
            std::filesystem::perms::none);

  // InitHistory reads the directory with a trailing slash. The current game's highest number, 41,
  // comes from ALPHA's single drawing, and both history files are counted.
  history::InitHistory((dir_.path() / "game").string() + "/");
  EXPECT_TRUE(history::HistavoInstalled());
  EXPECT_EQ(history::SiblingPrinterName(), "WIN");
  EXPECT_EQ(history::CurrentGame().name, "ALPHA");
  EXPECT_EQ(history::CurrentGame().highest_number, 41);
  EXPECT_EQ(history::CountHistoryFiles(1), 2);

  // A second setup without --replace is refused and the file keeps its bytes. With --replace,
  // "game/" with a slash works too, and "zulu" is stored as 'Z'....
  EXPECT_EQ(Run({"setup", "game", "--current", "zulu"}), 1);
  EXPECT_EQ(err_.str(), "game/VARN.DEF exists already (--replace writes over it)\n");
  EXPECT_EQ(dir_.Read("game/VARN.DEF"), expected);
  ASSERT_EQ(Run({"setup", "game/", "--current", "zulu", "--replace"}), 0);
  EXPECT_EQ(dir_.Read("game/VARN.DEF")[267], 'Z');
  // A directory that does not exist is refused with exit code 1.
  EXPECT_EQ(Run({"setup", "nowhere"}), 1);
}

// The files under `root` (and its subdirectories), by their paths relative to it.
std::set<std::string> FilesUnder(const std::filesystem::path& root) {
  // Only regular files are collected, so the game directory itself is not listed, and its files
  // appear as "game/VARN.DEF".
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (entry.is_regular_file()) names.insert(entry.path().lexically_relative(root).string());
  }
  return names;
}

// Whatever write of a command fails, each file it writes is whole under its name, as it was
// (or absent) or as the command writes it, no temporary file is left, and the user is told:
// exit code 1 and a message when the command could not do its work; a warning beside exit code
// 0 when only an older-layout file could not be rewritten. Exit code 0 without a warning means
// every file was written.
TEST_F(Histavo, EveryFailedWriteLeavesWholeFilesAndTellsTheUser) {
  using FileState = std::optional<Bytes>;  // nullopt: no such file
  // The three inputs stay in place in every run of every case; lay_out removes everything else.
  dir_.WriteText("program", "#!/bin/sh\n");
  dir_.WriteText("old.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
  dir_.WriteText("new.csv", "date,n1,n2,n3,n4,n5,b1\n2021-06-01,7,8,9,10,11,12\n");
  std::filesystem::create_directory(dir_.path() / "game");
  ASSERT_EQ(Run({"import", "old.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  const Bytes five = dir_.Read("FIVE.SLH");
  ASSERT_EQ(Run({"setup", "game"}), 0) << err_.str();
  const Bytes config = dir_.Read("game/VARN.DEF");
  // A changed first byte makes this config differ from what setup writes, so it is clear whether a
  // run left it untouched or rewrote it.
  Bytes old_config = config;
  old_config[0] = 7;  // told apart from the one a setup writes
  // FIVE.SLH in the older layout: bytes 4-76 of its header, then its drawings unpacked.
  const history::HistoryDrawings drawings = ReadBack("FIVE.SLH");
  // The older layout is header bytes 4 through 76 (73 bytes), followed by the drawing bytes
  // without their final record_size bytes.
  Bytes older(five.begin() + 4, five.begin() + 77);
  older.insert(older.end(), drawings.drawings.begin(),
               drawings.drawings.end() - static_cast<ptrdiff_t>(drawings.header.record_size()));

  // before maps each file the command may write to its starting state. failure_ends_the_command
  // separates commands that must exit 1 on a failed write from list, which only warns and exits 0.
  struct Case {
    const char* what;
    std::vector<std::string> arguments;
    std::map<std::string, FileState> before;  // the files the command may write
    bool failure_ends_the_command;
  } cases[] = {
      {"import over a file",
       {"import", "new.csv", "FIVE", "--replace"},
       {{"FIVE.SLH", five}},
       true},
      {"import", {"import", "new.csv", "NEW"}, {{"NEW.SLH", std::nullopt}}, true},
      {"add",
       {"add", "FIVE", "2021-01-01", "1", "2", "3", "4", "5", "6"},
       {{"FIVE.SLH", five}},
       true},
      {"first setup",
       {"setup", "game"},
       {{"game/VARN.DEF", std::nullopt}, {"game/VARN.EXE", std::nullopt}},
       true},
      {"setup again",
       {"setup", "game", "--replace"},
       {{"game/VARN.DEF", old_config}, {"game/VARN.EXE", Bytes{'o', 'l', 'd'}}},
       true},
      {"list of an older-layout file", {"list"}, {{"FIVE.SLH", older}}, false},
  };
  // written holds each file's state after the run with no fault. The checks on faulted runs
  // compare against it, so they need that run to be checked first.
  for (const Case& c : cases) {
    std::map<std::string, FileState> written;
    int code = -1;
    // Every file other than the three inputs is removed, including files inside game/. Then the
    // states in before are written. A nullopt state leaves the file absent.
    auto lay_out = [&] {
      for (const std::string& name : FilesUnder(dir_.path())) {
        if (name != "program" && name != "old.csv" && name != "new.csv") {
          std::filesystem::remove(dir_.path() / name);
        }
      }
      for (const auto& [name, state] : c.before) {
        if (state) dir_.Write(name, *state);
      }
    };
    // tried is the number of runs SweepFileFaults made. Each run gets the layout, the command, and
    // the check, and each run has either a fault point or none.
    const int tried = testing_support::SweepFileFaults(
        lay_out, [&] { code = Run(c.arguments); },
        [&](const std::optional<testing_support::FaultPoint>& fault) {
          const std::string where =
              std::string(c.what) + ", " + (fault ? fault->Describe() : "no fault");
          std::set<std::string> expected_files = {"program", "old.csv", "new.csv"};
          bool all_written = true;
          for (const auto& [name, state] : c.before) {
            // A file must be either untouched or exactly as the faultless run wrote it. A
            // half-written or mixed state fails the check.
            const FileState now = dir_.Exists(name) ? FileState(dir_.Read(name)) : std::nullopt;
            if (!fault) written[name] = now;
            EXPECT_TRUE(now == state || now == written[name]) << where << ": " << name;
            all_written = all_written && now == written[name];
            if (now) expected_files.insert(name);
          }
          // The directory must hold exactly the inputs and the files that now exist, so any
          // temporary file left behind fails the case.
          EXPECT_EQ(FilesUnder(dir_.path()), expected_files) << where;
          if (all_written) {
            EXPECT_EQ(code, 0) << where;
            EXPECT_EQ(err_.str(), "") << where;
          } else if (c.failure_ends_the_command) {
            EXPECT_EQ(code, 1) << where;
            EXPECT_EQ(err_.str().rfind("unable to ", 0), 0u) << where << ": " << err_.str();
          } else {
            EXPECT_EQ(code, 0) << where;
            EXPECT_EQ(
                err_.str(),
                "unable to write FIVE.SLH in the current layout (it stays in the older one)\n")
                << where;
          }
          // With no fault, every file must be written, and each must differ from its starting
          // state, so the run is shown to have written something.
          if (!fault) {
            EXPECT_TRUE(all_written) << where;
            for (const auto& [name, state] : c.before) EXPECT_NE(written[name], state) << where;
          }
        });
    // More than four tries shows that the command's file operations were actually swept.
    EXPECT_GT(tried, 4) << c.what;
  }
}

// Killed at any file operation while adding a drawing, the history is whole, with or without
// the drawing; the same command then adds it.
TEST_F(Histavo, KilledWhileAddingTheHistoryIsWholeAndTheNextRunAdds) {
  // grown is what a real add produces. Before each kill the file goes back to five, the add runs,
  // and the sweep passes the count of the operation it was killed at.
  dir_.WriteText("old.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
  ASSERT_EQ(Run({"import", "old.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  const Bytes five = dir_.Read("FIVE.SLH");
  const std::vector<std::string> add = {"add", "FIVE", "2021-01-01", "1", "2", "3", "4", "5", "6"};
  ASSERT_EQ(Run(add), 0);
  const Bytes grown = dir_.Read("FIVE.SLH");
  const int tried = testing_support::SweepKills(
      [&] { dir_.Write("FIVE.SLH", five); }, [&] { Run(add); },
      [&](int nth) {
        const Bytes now = dir_.Read("FIVE.SLH");
        // Only the old or the grown bytes are allowed. A killed add that left the old file must
        // give the same bytes as grown when it is run again.
        EXPECT_TRUE(now == five || now == grown) << nth;
        if (now == five) {
          EXPECT_EQ(Run(add), 0) << nth;
          EXPECT_EQ(dir_.Read("FIVE.SLH"), grown) << nth;
        }
        // No temporary file and no other file may be left after a kill.
        EXPECT_EQ(FilesUnder(dir_.path()), (std::set<std::string>{"FIVE.SLH", "old.csv"})) << nth;
      });
  EXPECT_GT(tried, 3);
}

// The rows are taken as the text is read, and reading stops at the first row a history cannot
// hold, however much more the file has.
TEST(ImportCsv, StopsReadingAtTheFirstRowAHistoryCannotHold) {
  // A reader callback fills the buffer, returns how many bytes it wrote, and returns 0 at the end.
  // The text is a 14-byte header followed by a million 17-byte rows, about 17 MB in total.
  const std::string header = "date,n1,n2,n3\n";
  const std::string row = "2020-01-01,1,2,3\n";
  const size_t total = header.size() + 1000000 * row.size();
  size_t handed = 0;
  const ImportResult result = ImportCsv(
      [&](std::span<char> buffer) {
        size_t count = 0;
        for (; count < buffer.size() && handed < total; ++count, ++handed) {
          buffer[count] =
              handed < header.size() ? header[handed] : row[(handed - header.size()) % row.size()];
        }
        return count;
      },
      ImportOptions{});
  EXPECT_FALSE(result.contents.has_value());
  EXPECT_EQ(result.error_line, 65537);
  EXPECT_EQ(result.error, "more than 65535 drawings, the most a history holds");
  // At most 64 KiB past the refused row may have been handed over, so the rest of the text is
  // never read.
  EXPECT_LT(handed, header.size() + 65536 * row.size() + 64 * 1024);
}

// Two adds at once: the second waits for the first and adds its drawing to the file the first
// wrote, so both land. Here the test stands in for the first add: it holds the file, replaces
// it with the grown one as an add does, and lets go.
TEST_F(Histavo, AnAddWaitsForAnotherAndBothDrawingsLand) {
  // grown_by_first is what the first add would write. FIVE.SLH is then set back to its one-drawing
  // state before the second add starts.
  dir_.WriteText("old.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
  ASSERT_EQ(Run({"import", "old.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  const Bytes five = dir_.Read("FIVE.SLH");
  ASSERT_EQ(Run({"add", "FIVE", "2021-01-01", "1", "2", "3", "4", "5", "6"}), 0);
  const Bytes grown_by_first = dir_.Read("FIVE.SLH");
  dir_.Write("FIVE.SLH", five);

  const auto text_of = [&](const std::string& name) {
    const Bytes bytes = dir_.Read(name);
    return std::string(bytes.begin(), bytes.end());
  };
  // Holding the lock makes the second add wait. The forked child inherits the LockAttempt and
  // resets its own copy.
  platform::LockAttempt first = platform::TryLockFile(dir_ / "FIVE.SLH");
  ASSERT_EQ(first.outcome, platform::LockOutcome::kLocked);
  const pid_t second = ::fork();
  if (second == 0) {
    first = {};  // the lock is the first add's, not this process's
    std::ofstream out(dir_ / "second.out");
    std::ofstream err(dir_ / "second.err");
    // err is flushed by hand because _exit skips the destructors that would flush it, and the
    // parent polls that file. _exit also keeps the child out of the rest of the test.
    const int code = RunHistavo({"add", "FIVE", "2021-02-01", "7", "8", "9", "10", "11", "12"},
                                dir_ / "program", out, err);
    err.flush();
    ::_exit(code);
  }
  // The wait message is the sign that the child is blocked on the lock. The poll stops there or
  // after 30 seconds.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (text_of("second.err").empty() && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_EQ(text_of("second.err"), "FIVE.SLH is in use by another program; waiting for it.\n");
  // The grown file takes the name FIVE.SLH by rename while the lock is still held. Both drawings
  // then appear only if the second add reads the file under that name after its wait.
  dir_.Write("FIVE.NEW", grown_by_first);
  std::filesystem::rename(dir_ / "FIVE.NEW", dir_ / "FIVE.SLH");
  // Resetting first releases the lock, which lets the child go on.
  first = {};
  int status = 0;
  ASSERT_EQ(::waitpid(second, &status, 0), second);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << text_of("second.err");
  ASSERT_EQ(Run({"export", "FIVE"}), 0);
  EXPECT_EQ(out_.str(),
            "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n2021-01-01,1,2,3,4,5,6\n"
            "2021-02-01,7,8,9,10,11,12\n");
}

// Files the player made read-only are never replaced: the command names the file and stops.
TEST_F(Histavo, ReadOnlyFilesAreRefusedAndLeftAsTheyAre) {
  // Each case makes its file owner-read-only, expects exit code 1 and the message "is read-only",
  // checks that the bytes are unchanged, and then restores full owner permissions for the next
  // case.
  dir_.WriteText("program", "#!/bin/sh\n");
  dir_.WriteText("l.csv", "date,n1,n2,n3,n4,n5,b1\n2020-01-01,1,2,3,4,5,9\n");
  ASSERT_EQ(Run({"import", "l.csv", "FIVE", "--highest", "39"}), 0) << err_.str();
  std::filesystem::create_directory(dir_.path() / "game");
  ASSERT_EQ(Run({"setup", "game"}), 0) << err_.str();
  const struct {
    std::vector<std::string> arguments;
    const char* file;
  } cases[] = {
      {{"add", "FIVE", "2021-01-01", "1", "2", "3", "4", "5", "6"}, "FIVE.SLH"},
      {{"import", "l.csv", "FIVE", "--replace"}, "FIVE.SLH"},
      {{"setup", "game", "--replace"}, "game/VARN.DEF"},
  };
  for (const auto& c : cases) {
    const Bytes before = dir_.Read(c.file);
    std::filesystem::permissions(dir_ / c.file, std::filesystem::perms::owner_read);
    EXPECT_EQ(Run(c.arguments), 1) << c.file;
    EXPECT_EQ(err_.str(), std::string(c.file) + " is read-only.\n");
    EXPECT_EQ(dir_.Read(c.file), before) << c.file;
    std::filesystem::permissions(dir_ / c.file, std::filesystem::perms::owner_all);
  }
}

// What a killed histavo left beside the history files goes when it next runs.
TEST_F(Histavo, LeftoversOfAKilledRunAreRemovedWhenItStarts) {
  // Only the leftover beside a history file (.SLH) is removed; the one beside NOTES.TXT stays.
  // Running list is enough to clear it.
  dir_.Write("FIVE.SLH.tmpAb12Cd", {1});
  dir_.Write("NOTES.TXT.tmpAb12Cd", {1});
  ASSERT_EQ(Run({"list"}), 0);
  EXPECT_EQ(FilesUnder(dir_.path()), (std::set<std::string>{"NOTES.TXT.tmpAb12Cd"}));
}

// With no arguments, the usage goes to standard output and the exit code is 1. An unknown command
// gets a message on standard error instead.
TEST_F(Histavo, WithoutACommandItShowsItsUsage) {
  EXPECT_EQ(Run({}), 1);
  EXPECT_EQ(out_.str().rfind("usage: histavo import FILE.CSV NAME", 0), 0u);
  EXPECT_EQ(Run({"frobnicate"}), 1);
  EXPECT_EQ(err_.str(), "unknown command \"frobnicate\"\n");
}

}  // namespace
}  // namespace histavo
