// The printer settings every report is laid out by, and what printing takes from the program
// around it.
//
// The settings are kept in the configuration record, which the shell owns and writes. Printing
// reads and changes them only through the link the shell installs at start-up, so that this
// library never reaches up into the shell. Until a link is installed (in tests), they live in
// a record of this module.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

namespace print {

// The default destination and the longest one the configuration keeps.
inline constexpr const char* kDefaultPrintTo = "WIN";
inline constexpr size_t kMaxPrintToLength = 14;

struct PrinterSettings {
  uint8_t page_headings_off = 0;           // 0 = headings on
  uint8_t bet_numbers_on = 1;              // 0 = off
  uint8_t sums_off = 1;                    // 0 = sums on
  uint8_t single_column = 0;               // 0 = best fit
  uint8_t left_margin = 0;                 // 0..99 blanks
  uint8_t column_spacing = 2;              // 0..99 blanks between columns
  uint8_t form_feed_mode = 0;              // 0 after each page, 1 not after the last, 2 never
  uint8_t top_margin = 0;                  // 0..99 lines
  uint8_t lines_per_page = 60;             // 0..99
  std::string print_to = kDefaultPrintTo;  // PrintTo: the default destination
  bool operator==(const PrinterSettings&) const = default;
};

struct PrintLink {
  PrinterSettings (*read_settings)() = nullptr;
  void (*write_settings)(const PrinterSettings& settings) = nullptr;
  // Starts a program of the current directory and waits for it, reporting a failed start.
  platform::ProgramRun (*run_program)(std::string_view display_name, std::string_view program_file,
                                      const std::vector<std::string>& arguments) = nullptr;
};
// Installs the link; an empty link goes back to the module's own record.
void ConnectPrinting(const PrintLink& link);

PrinterSettings Settings();
void StoreSettings(const PrinterSettings& settings);
// Runs a program through the link; without one nothing is run (the start error ENOENT).
platform::ProgramRun RunProgram(std::string_view display_name, std::string_view program_file,
                                const std::vector<std::string>& arguments);

// No link, and the module's record back to its defaults.
void ResetPrinterSettings();

}  // namespace print
