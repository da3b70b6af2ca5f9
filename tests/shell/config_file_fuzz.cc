// Any bytes as VARNW.DEF: the record that comes out always has a display mode the screen
// knows, a print destination of 1 to 14 characters, game sizes that are not 0, and reads of
// its names that stay within their slots.
//
// Its printer settings then go to printing through the shell's link, and a wheel is printed
// with them to a file: printing sees the fields of the record, changes no byte outside them,
// and prints every ticket exactly once, each line after the left margin, with the form feeds
// the settings ask for.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_files.h"
#include "platform/script_console.h"
#include "print/print_output.h"
#include "print/printer_settings.h"
#include "print/reset.h"
#include "print/wheel_report.h"
#include "shell/configuration.h"
#include "shell/print_connection.h"
#include "text/text_format.h"
#include "ui/keys.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace {

constexpr int kGames = 23;
constexpr int kPick = 6;

// Ticket t holds t, t + 1, ..., t + 5: each prints differently.
std::vector<uint8_t> Tickets() {
  std::vector<uint8_t> tickets;
  for (int t = 1; t <= kGames; ++t) {
    for (int i = 0; i < kPick; ++i) tickets.push_back(static_cast<uint8_t>(t + i));
  }
  return tickets;
}

size_t Occurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

void CheckReport(const std::string& report, const print::PrinterSettings& settings) {
  const std::vector<uint8_t> tickets = Tickets();
  for (int t = 0; t < kGames; ++t) {
    const auto ticket = std::span(tickets).subspan(static_cast<size_t>(t * kPick), kPick);
    if (Occurrences(report, text::FormatNumberList(ticket)) != 1) std::abort();
  }
  if (report.find("CANCELLED") != std::string::npos) std::abort();
  if (settings.form_feed_mode == 2 && report.find('\f') != std::string::npos) std::abort();
  if ((settings.form_feed_mode == 0) != report.ends_with('\f')) std::abort();

  const std::string margin(settings.left_margin, ' ');
  size_t start = 0;
  while (start < report.size()) {
    size_t end = report.find("\r\n", start);
    if (end == std::string::npos) end = report.size();
    std::string line = report.substr(start, end - start);
    start = end + 2;
    while (line.starts_with("\r\f")) line.erase(0, 2);
    if (line == "\f") continue;
    if (!line.empty() && !line.starts_with(margin)) std::abort();
  }
}

// The bytes of the record that are not printer settings (offsets 10-33).
std::vector<uint8_t> OutsidePrinterFields(const shell::ConfigRecord& config) {
  std::vector<uint8_t> bytes(config.bytes.begin(), config.bytes.end());
  std::fill(bytes.begin() + 10, bytes.begin() + 34, 0);
  return bytes;
}

void PrintWithSettingsOf(const shell::ConfigRecord& config) {
  // The report is printed into a directory of its own.
  static const fuzzing::WorkDirectory work("deffuzz");
  const std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(work.path());
  ui::ResetUiState();
  print::ResetPrintState();
  shell::ResetStartUp();
  ui::InitScreen({});
  platform::ScriptConsole script({ui::kEnterKey});

  shell::Config() = config;
  shell::ConnectPrinting();
  if (print::Settings() != shell::PrinterSettingsOf(config)) std::abort();
  if (print::PrintDestination() != shell::PrintTo(config)) std::abort();

  wheellib::CurrentWheel wheel;
  wheel.identifier = wheellib::MakeWheelId(kPick, 0, kGames + kPick - 1, kGames, 3, kPick);
  wheel.pick_size = kPick;
  wheel.numbers_used = kGames + kPick - 1;
  wheel.games = kGames;
  tickets::WheelRecord record;
  record.set_reference("FUZZ");
  record.set_number_count(wheel.numbers_used);
  // Played in descending order, so that the line of the player's numbers holds no ticket.
  for (int p = 1; p <= wheel.numbers_used; ++p) {
    record.set_number(p, static_cast<uint8_t>(wheel.numbers_used + 1 - p));
  }
  std::filesystem::remove("REPORT.TXT");
  print::SetPrintDestination("REPORT.TXT");
  print::PrintWheelReport(Tickets(), record, wheel, nullptr);

  // The settings screen puts a default in place of 0 lines per page or 0 spaces.
  const print::PrinterSettings used = print::Settings();
  if (OutsidePrinterFields(shell::Config()) != OutsidePrinterFields(config)) std::abort();
  if (used != shell::PrinterSettingsOf(shell::Config())) std::abort();
  if (print::PrintDestination() != shell::PrintTo(config)) std::abort();
  if (work.Names() != std::vector<std::string>{"REPORT.TXT"}) std::abort();
  const std::vector<uint8_t> report = fuzzing::ReadFile("REPORT.TXT");
  CheckReport(std::string(report.begin(), report.end()), used);
  ui::ResetUiState();
  print::ResetPrintState();
  shell::ResetStartUp();
  std::filesystem::current_path(previous);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace shell;
  const std::vector<std::string> parameters = {"prn=lpt1"};
  for (int colour_adapter = 0; colour_adapter < 2; ++colour_adapter) {
    const ConfigRecord config = PrepareConfiguration(std::span<const uint8_t>(data, size),
                                                     {.colour_adapter = colour_adapter == 1}, {});
    const int mode = ConfigValue(config, ConfigByte::DisplayMode);
    if (mode != 2 && mode != 3 && mode != 7) std::abort();
    if (colour_adapter == 1 && mode == 7) std::abort();
    const std::string print_to = PrintTo(config);
    if (print_to.empty() || print_to.size() > 14) std::abort();
    for (int pick = 4; pick <= 7; ++pick) {
      if (GameSize(config, pick) == 0) std::abort();
      if (LibraryName(config, pick).size() > 8 || HistoryFileName(config, pick).size() > 8)
        std::abort();
    }
  }
  if (PrintTo(PrepareConfiguration(std::span<const uint8_t>(data, size), {}, parameters)) != "LPT1")
    std::abort();
  PrintWithSettingsOf(PrepareConfiguration(std::span<const uint8_t>(data, size), {}, {}));
  return 0;
}
