/*
 * Routes reads and writes of the printer settings, and program runs, through the function pointers
 * of an installed PrintLink. Where a pointer is null, it falls back to a static record of its own.
 */
#include "print/printer_settings.h"

#include <cerrno>

namespace print {

namespace {
struct SettingsRecord {
  PrintLink link;
  PrinterSettings own;  // in use while no link is installed
};

SettingsRecord& Record() {
  static SettingsRecord record;
  return record;
}
}  // namespace

void ConnectPrinting(const PrintLink& link) { Record().link = link; }

PrinterSettings Settings() {
  const SettingsRecord& r = Record();
  // Each pointer is checked on its own: a link with read_settings but no write_settings reads
  // through the link and stores into own.
  return r.link.read_settings != nullptr ? r.link.read_settings() : r.own;
}

void StoreSettings(const PrinterSettings& settings) {
  SettingsRecord& r = Record();
  if (r.link.write_settings != nullptr) {
    r.link.write_settings(settings);
  } else {
    r.own = settings;
  }
}

platform::ProgramRun RunProgram(std::string_view display_name, std::string_view program_file,
                                const std::vector<std::string>& arguments) {
  if (Record().link.run_program == nullptr) return {ENOENT, -1};
  return Record().link.run_program(display_name, program_file, arguments);
}

void ResetPrinterSettings() { Record() = SettingsRecord{}; }

}  // namespace print
