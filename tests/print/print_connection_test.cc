// The printer fields of VARNW.DEF as printing reads and changes them through the shell's link.
#include "shell/print_connection.h"

#include <gtest/gtest.h>

#include "print/print_output.h"
#include "print/reset.h"
#include "shell/configuration.h"

namespace {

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

  const uint8_t print_to[] = {4, 'L', 'P', 'T', '2'};
  EXPECT_TRUE(std::equal(std::begin(print_to), std::end(print_to), &config.bytes[10]));
  const uint8_t fields[] = {1, 0, 0, 5, 7, 3, 2, 4, 66};
  EXPECT_TRUE(std::equal(std::begin(fields), std::end(fields), &config.bytes[25]));
  EXPECT_EQ(config.bytes[9], 0xEE);
  EXPECT_EQ(config.bytes[34], 0xEE);
  EXPECT_EQ(shell::PrinterSettingsOf(config), settings);
}

TEST_F(PrintConnectionTest, PrintingWorksOnTheConfigurationRecord) {
  shell::SetPrintTo(shell::Config(), "PRN");
  shell::SetConfigValue(shell::Config(), shell::ConfigByte::LeftMargin, 9);
  shell::ConnectPrinting();
  EXPECT_EQ(print::PrintDestination(), "PRN");
  EXPECT_EQ(print::Settings().left_margin, 9);

  print::PrinterSettings settings = print::Settings();
  settings.top_margin = 12;
  print::StoreSettings(settings);
  EXPECT_EQ(shell::ConfigValue(shell::Config(), shell::ConfigByte::TopMargin), 12);
  EXPECT_EQ(shell::PrintTo(shell::Config()), "PRN");
}

}  // namespace
