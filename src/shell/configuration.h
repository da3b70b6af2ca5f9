// VARNW.DEF: the fields of the configuration record by name, the record prepared at start-up
// from the file, the screen, the draw history program and the command line, and its writing.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "shell/run_state.h"
#include "ui/screen.h"

namespace shell {

constexpr const char* kConfigFileName = "VARNW.DEF";

// The one-byte fields, by offset. Offsets 25-33 are the printer settings.
enum class ConfigByte : size_t {
  DisplayMode = 0,  // 2 BW80, 3 CO80, 7 monochrome
  NoSnowCheck = 1,
  PageHeadingsOff = 25,
  BetNumbersOn = 26,
  SumsOff = 27,
  SingleColumn = 28,
  LeftMargin = 29,
  ColumnSpacing = 30,
  FormFeedMode = 31,
  TopMargin = 32,
  LinesPerPage = 33,
  LastPickSize = 34,
  LastListMode = 35,
  ConfigInitialised = 80,
};
uint8_t ConfigValue(const ConfigRecord& config, ConfigByte field);
void SetConfigValue(ConfigRecord& config, ConfigByte field, uint8_t value);

ui::ColourSchemeTable ConfigColourScheme(const ConfigRecord& config);
void SetConfigColourScheme(ConfigRecord& config, const ui::ColourSchemeTable& scheme);

// String[14]; the print destination ("WIN", "PRN", "LPT1".."LPT3" or a file name).
std::string PrintTo(const ConfigRecord& config);
void SetPrintTo(ConfigRecord& config, std::string_view destination);

// The fields kept per pick size 4..7; other pick sizes read as 0 or empty and store nothing.
int GameSize(const ConfigRecord& config, int pick_size);
void SetGameSize(ConfigRecord& config, int pick_size, int largest_number);
int MinimumPrize(const ConfigRecord& config, int pick_size);
void SetMinimumPrize(ConfigRecord& config, int pick_size, int hits);
// Empty when the file holds no history name (history_files/history_name.h): a name from a data file
// becomes a path.
std::string HistoryFileName(const ConfigRecord& config, int pick_size);
void SetHistoryFileName(ConfigRecord& config, int pick_size, std::string_view name);
std::string LibraryName(const ConfigRecord& config, int pick_size);
// The 9-byte slot is cleared first, so no character of a longer earlier name stays.
void SetLibraryName(ConfigRecord& config, int pick_size, std::string_view base_name);

// What start-up takes over from the draw history program Histavo when it is installed.
struct HistorySibling {
  std::array<uint8_t, 10> screen_settings{};  // its text mode, snow check and colour scheme
  std::string printer_name;                   // SiblingPrinterName
  std::string game_name;                      // its current game; empty when none
  int game_pick_size = 0;
  int game_highest_number = 0;
};
// The settings of the installed Histavo; nullopt when it is not installed.
std::optional<HistorySibling> SiblingSettings();

// What the record depends on besides the file.
struct ConfigSurroundings {
  int current_mode = 3;  // the text mode in force
  bool colour_in_use = false;
  bool colour_adapter = true;
  int command_line_mode = 0;                // 2 or 3 when BW80 or CO80 was given, else 0
  const HistorySibling* sibling = nullptr;  // null while Histavo is not installed
};

// The record as start-up makes it from the bytes of VARNW.DEF (nullopt when the file could not
// be opened; only the first 512 bytes count).
ConfigRecord PrepareConfiguration(std::optional<std::span<const uint8_t>> file,
                                  const ConfigSurroundings& surroundings,
                                  const std::vector<std::string>& parameters);

// Reads VARNW.DEF from the current directory into Config() and puts the screen in its mode
// and colours.
void ReadConfiguration(const std::vector<std::string>& parameters);
// Replaces VARNW.DEF with Config(); a failed write leaves the old file and is not reported.
void WriteConfiguration();

}  // namespace shell
