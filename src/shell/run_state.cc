/*
 * Keeps the configuration, library table and start-up flags in one function-local static record.
 * The accessors share it, and ResetStartUp returns all three to their defaults in one assignment.
 */
#include "shell/run_state.h"

namespace shell {

namespace {

struct StartUpRecord {
  ConfigRecord config;
  LibraryTable libraries;
  StartUpFlags flags;
};

StartUpRecord& Record() {
  // Built on first use, so any accessor can be called at any point of start-up.
  static StartUpRecord record;
  return record;
}

}  // namespace

ConfigRecord& Config() { return Record().config; }
LibraryTable& Libraries() { return Record().libraries; }
StartUpFlags& StartUpState() { return Record().flags; }

void ResetStartUp() { Record() = StartUpRecord{}; }

}  // namespace shell
