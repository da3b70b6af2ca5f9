/*
 * Maps the printer fields of the configuration record to print::PrinterSettings and back. It also
 * hands printing the functions it uses to read and write them and to start an outside program.
 * kPrinterBytes pairs each configuration byte with a settings member, so both directions walk the
 * same list. The print destination is handled apart from the table, through PrintTo and
 * SetPrintTo.
 */
#include "shell/print_connection.h"

#include "print/print_output.h"
#include "shell/configuration.h"
#include "shell/external_programs.h"

namespace shell {

namespace {
// The pointer to member lets one loop read or write every listed field.
struct PrinterByte {
  ConfigByte field;
  uint8_t print::PrinterSettings::*member;
};
constexpr PrinterByte kPrinterBytes[] = {
    {ConfigByte::PageHeadingsOff, &print::PrinterSettings::page_headings_off},
    {ConfigByte::BetNumbersOn, &print::PrinterSettings::bet_numbers_on},
    {ConfigByte::SumsOff, &print::PrinterSettings::sums_off},
    {ConfigByte::SingleColumn, &print::PrinterSettings::single_column},
    {ConfigByte::LeftMargin, &print::PrinterSettings::left_margin},
    {ConfigByte::ColumnSpacing, &print::PrinterSettings::column_spacing},
    {ConfigByte::FormFeedMode, &print::PrinterSettings::form_feed_mode},
    {ConfigByte::TopMargin, &print::PrinterSettings::top_margin},
    {ConfigByte::LinesPerPage, &print::PrinterSettings::lines_per_page},
};

// These work on Config(), the run-wide record, so settings printing changes are in what Shutdown
// writes.
print::PrinterSettings ReadConfigSettings() { return PrinterSettingsOf(Config()); }
void WriteConfigSettings(const print::PrinterSettings& settings) {
  StorePrinterSettings(Config(), settings);
}
}  // namespace

print::PrinterSettings PrinterSettingsOf(const ConfigRecord& config) {
  print::PrinterSettings settings;
  for (const PrinterByte& byte : kPrinterBytes)
    settings.*byte.member = ConfigValue(config, byte.field);
  settings.print_to = PrintTo(config);
  return settings;
}

void StorePrinterSettings(ConfigRecord& config, const print::PrinterSettings& settings) {
  for (const PrinterByte& byte : kPrinterBytes)
    SetConfigValue(config, byte.field, settings.*byte.member);
  // The destination is written only when it differs, leaving the record as it was otherwise.
  if (settings.print_to != PrintTo(config)) SetPrintTo(config, settings.print_to);
}

void ConnectPrinting() {
  print::ConnectPrinting({
      .read_settings = ReadConfigSettings,
      .write_settings = WriteConfigSettings,
      .run_program = RunProgram,
  });
  // The destination in force starts as the one the configuration holds.
  print::SetPrintDestination(PrintTo(Config()));
}

}  // namespace shell
