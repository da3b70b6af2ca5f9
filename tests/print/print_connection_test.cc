// The printer fields of VARNW.DEF as printing reads and changes them through the shell's link.
#include "shell/print_connection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "print/print_fixture.h"
#include "print/print_output.h"
#include "print/reset.h"
#include "shell/configuration.h"
#include "ui/keys.h"

namespace {

// Both hooks reset the shell start-up state and the print state, so a configuration changed by one
// test never reaches the next.
class PrintConnectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shell::ResetStartUp();
    print::ResetPrintState();
  }
  void TearDown() override { SetUp(); }
};

TEST_F(PrintConnectionTest, PrinterFieldsLieAtTheirOffsets) {
  shell::ConfigRecord config;
  // Filling the record with 0xEE shows which bytes the store writes: bytes 9 and 34 staying 0xEE
  // prove nothing is written just before the destination or just after the last field.
  config.bytes.fill(0xEE);
  print::PrinterSettings settings;
  settings.page_headings_off = 1;
  settings.bet_numbers_on = 0;
  settings.sums_off = 0;
  settings.single_column = 5;
  settings.left_margin = 7;
  settings.column_spacing = 3;
  settings.form_feed_mode = 2;
  settings.top_margin = 4;
  settings.lines_per_page = 66;
  settings.print_to = "LPT2";
  shell::StorePrinterSettings(config, settings);

  // The destination is stored length-first from byte 10: a count byte (4), then the characters of
  // "LPT2".
  const uint8_t print_to[] = {4, 'L', 'P', 'T', '2'};
  EXPECT_TRUE(std::equal(std::begin(print_to), std::end(print_to), &config.bytes[10]));
  // Nine one-byte fields from byte 25 to 33, in the order set above; 66 lines per page fits in one
  // byte.
  const uint8_t fields[] = {1, 0, 0, 5, 7, 3, 2, 4, 66};
  EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), &config.bytes[25]));
  EXPECT_EQ(config.bytes[9], 0xEE);
  EXPECT_EQ(config.bytes[34], 0xEE);
  EXPECT_EQ(shell::PrinterSettingsOf(config), settings);
}

// Values placed in the configuration before ConnectPrinting are what printing sees, and
// StoreSettings writes back into that same record.
TEST_F(PrintConnectionTest, PrintingWorksOnTheConfigurationRecord) {
  shell::SetPrintTo(shell::Config(), "PRN");
  shell::SetConfigValue(shell::Config(), shell::ConfigByte::LeftMargin, 9);
  shell::ConnectPrinting();
  EXPECT_EQ(print::PrintDestination(), "PRN");
  EXPECT_EQ(print::Settings().left_margin, 9);

  print::PrinterSettings settings = print::Settings();
  settings.top_margin = 12;
  print::StoreSettings(settings);
  // A margin changed through printing lands in the TopMargin byte, and storing the settings leaves
  // the destination "PRN" as it was.
  EXPECT_EQ(shell::ConfigValue(shell::Config(), shell::ConfigByte::TopMargin), 12);
  EXPECT_EQ(shell::PrintTo(shell::Config()), "PRN");
}

// The whole road of a report to the default destination on a machine without a spooler:
// the real KORPRINT.EXE keeps it under REPORTS/, the player is told its name, and no file is
// left behind.
class WindowsPrintTest : public print_testing::PrintTest {
 protected:
  // The shell start-up reset comes after the base teardown because ConnectPrinting in the test
  // changed shell state.
  void TearDown() override {
    PrintTest::TearDown();
    shell::ResetStartUp();
  }
};

TEST_F(WindowsPrintTest, TheDefaultDestinationKeepsTheReportUnderReportsAndSaysWhere) {
  const char* binary_dir = std::getenv("WHEEL_BINARY_DIR");
  ASSERT_NE(binary_dir, nullptr) << "run through ctest";
  std::filesystem::copy_file(std::string(binary_dir) + "/bin/KORPRINT.EXE", dir_ / "KORPRINT.EXE");
  std::filesystem::create_directory(dir_ / "empty");
  // With PATH holding only an empty directory, no spooler program can be found.
  const print_testing::PathOverride no_spooler(dir_ / "empty", false);
  shell::SetPrintTo(shell::Config(), "WIN");
  shell::ConnectPrinting();

  ASSERT_TRUE(print::OpenPrinter());
  print::StartPage(false, "");
  print::PrintText("ticket");
  print::PrintLineEnd();
  // Enter answers the box ClosePrinter shows with the kept name; no key being left later proves
  // the box appeared.
  script.AddKeys({ui::kEnterKey});
  print::ClosePrinter();

  EXPECT_EQ(script.Suspends(), 1);  // the terminal was handed to KORPRINT.EXE and taken back
  EXPECT_EQ(script.Resumes(), 1);
  ASSERT_TRUE(dir_.Exists("REPORTS"));
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(dir_ / "REPORTS")) {
    copies.push_back("REPORTS/" + entry.path().filename().string());
    EXPECT_EQ(dir_.Read(copies.back()),
              (std::vector<uint8_t>{'t', 'i', 'c', 'k', 'e', 't', '\r', '\n', '\r', '\n', '\f'}));
  }
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(script.KeysLeft(), 0u);
  EXPECT_NE(RowAtKey(0, 21).find("Report Not Printed. It Was Kept as"), std::string::npos);
  // The name in row 22 must be the one file actually found under REPORTS, with a space on each
  // side.
  EXPECT_NE(RowAtKey(0, 22).find(" " + copies[0] + " "), std::string::npos) << RowAtKey(0, 22);
  EXPECT_EQ(TemporaryFilesLeft(), std::set<std::string>{});
  EXPECT_EQ(NamesIn(),
            (std::set<std::string>{"KORPRINT.EXE", "REPORTS", "TEST.WLB", "empty", "tmp"}));
}

}  // namespace
