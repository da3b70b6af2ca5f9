/*
 * Finds the usable wheel libraries of the current directory, gives each its listed title and sort
 * position, and fills the run-wide library table and start-up flags. FindLibraries runs the header
 * check on each "*.WLB" and copies the fields it needs from the library state that check leaves in
 * Library(). DiscoverLibraries then names failed upgrades, ends the program when nothing is
 * usable, applies preset files from the command line and picks the library to use with
 * ChooseLibrary. MissingLibrariesAdvice builds the standard error text for the case of no
 * libraries.
 */
#include "shell/library_discovery.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/process.h"
#include "platform/terminal_control.h"
#include "shell/command_line.h"
#include "shell/configuration.h"
#include "shell/external_programs.h"
#include "shell/preset.h"
#include "shell/program_exit.h"
#include "text/text_format.h"
#include "ui/dialogs.h"
#include "wheellib/library.h"
#include "wincheck/winning_numbers.h"

using wheellib::CheckLibraryHeader;
using wheellib::Library;
using wheellib::LibraryState;

namespace shell {

namespace {

constexpr int kEditionWheelCount = 400;  // more wheels than this: the larger edition

// sort_byte (20 - pick size) fills the high part of the key, so a descending sort puts smaller
// pick sizes first and, within one, more wheels first. This holds while wheel counts stay below
// 65536. E.g. pick 5 with 300 wheels gives 15*65536+300 = 983340, which sorts ahead of pick 6 with
// 900 wheels at 14*65536+900 = 918404.
int SortKey(const LibraryEntry& entry) { return entry.sort_byte * 65536 + entry.wheel_count; }

}  // namespace

std::string EditionTitle(int pick_size, int wheel_count, const std::string& title) {
  // A title that already names its pick size is kept. Otherwise the pick size and wheel count
  // choose the edition title, e.g. pick 5 with 401 wheels gives "Pick 5 - Spindra Five", and with
  // 400 gives "Pick 5 - Calverin Five".
  if (title.find("Pick") != std::string::npos) return title;
  const bool larger = wheel_count > kEditionWheelCount;
  switch (pick_size) {
    case 4:
      return "Pick 4 - Spindra Four";
    case 5:
      return std::string("Pick 5 - ") + (larger ? "Spindra Five" : "Calverin Five");
    case 6:
      return std::string("Pick 6 - ") + (larger ? "Spindra Six" : "Calverin");
    default:
      return title;
  }
}

void SortLibraryTable(std::vector<LibraryEntry>& entries) {
  // stable_sort leaves entries with equal keys in the order FindFiles returned them.
  std::stable_sort(
      entries.begin(), entries.end(),
      [](const LibraryEntry& a, const LibraryEntry& b) { return SortKey(a) > SortKey(b); });
}

int ChooseLibrary(const std::vector<LibraryEntry>& entries, int wanted_pick_size,
                  const std::string& remembered) {
  // Holds the 1-based index of the last qualifying entry seen so far; 0 means none yet.
  int chosen = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const LibraryEntry& entry = entries[i];
    // A wanted size of 7 accepts pick-7 and pick-6 entries; any other size accepts only its own.
    if (entry.pick_size != wanted_pick_size && !(wanted_pick_size == 7 && entry.pick_size == 6))
      continue;
    chosen = static_cast<int>(i) + 1;
    // Stops at the first qualifying entry whose base name matches, ignoring case. Without a match
    // the loop ends on the last qualifying one, e.g. pick sizes 5, 6, 6 with 6 wanted and no match
    // give 3.
    if (text::UpperCase(entry.base_name) == text::UpperCase(remembered)) break;
  }
  // No qualifying entry, including an empty table, gives entry 1.
  return chosen == 0 ? 1 : chosen;
}

std::vector<LibraryEntry> FindLibraries(std::vector<NotUpgraded>* not_upgraded) {
  std::vector<LibraryEntry> entries;
  for (const platform::FoundFile& found : platform::FindFiles("*.WLB")) {
    // Only usable entries count toward the limit; rejected files do not use up a place.
    if (entries.size() == kMaxLibraries) break;
    // Drops the four-character extension.
    const std::string name = found.name.substr(0, found.name.size() - 4);
    // After a failed check, Library() tells whether the file was a version-3 library whose upgrade
    // failed. Only those are reported; other rejected files are passed over silently.
    if (!CheckLibraryHeader(name)) {
      if (Library().upgrade_failed && not_upgraded != nullptr) {
        not_upgraded->push_back({found.name, Library().upgrade_in_use});
      }
      continue;
    }
    const LibraryState& library = Library();
    LibraryEntry entry;
    entry.wheel_count = library.wheel_count;
    entry.pick_size = library.pick_size;
    // E.g. pick 6 gives 14, so SortKey ranks smaller pick sizes higher.
    entry.sort_byte = static_cast<uint8_t>(20 - library.pick_size);
    // The edition title is chosen first and then cut to 35 characters.
    entry.title = EditionTitle(library.pick_size, library.wheel_count, library.title)
                      .substr(0, kMaxLibraryTitleLength);
    entry.base_name = library.base_name;
    entries.push_back(std::move(entry));
  }
  SortLibraryTable(entries);
  return entries;
}

void DiscoverLibraries(const std::vector<std::string>& parameters) {
  LibraryTable& table = Libraries();
  std::vector<NotUpgraded> not_upgraded;
  table.entries = FindLibraries(&not_upgraded);
  table.selected = 0;
  // A version-3 library that could not be brought up to version 4 is named, not passed over.
  for (size_t i = 0; i < not_upgraded.size(); ++i) {
    // When nothing is usable, the last upgrade message also says the program cannot continue,
    // since EndProgram follows.
    const bool last_word = table.entries.empty() && i + 1 == not_upgraded.size();
    const std::string& name = not_upgraded[i].file_name;
    const std::string why =
        not_upgraded[i].in_use
            ? name + " is in use by another program.| It Cannot be Upgraded to Version 4 Now."
        : platform::IsReadOnlyFile(name)
            ? name + " is read-only.| It Cannot be Upgraded to Version 4."
            : "Unable to Upgrade " + name + " to Version 4.";
    ui::MessageBox(20, why + (last_word ? "| Program Cannot Continue." : ""));
  }
  if (table.entries.empty()) {
    // When upgrades failed, their messages have already given the reason. So the missing-libraries
    // message and the standard error advice are given only when no upgrade failed.
    if (not_upgraded.empty()) {
      platform::SetPartingLine(MissingLibrariesAdvice(platform::OwnDirectory()));
      ui::MessageBox(20, "Wheel Library Files are Missing.");
    }
    // EndProgram does not return, so everything below works with at least one entry.
    EndProgram(1);
  }

  StartUpFlags& flags = StartUpState();
  const CommandLineOptions options = ParseCommandLine(parameters);
  int wanted = options.wanted_pick_size;
  if (options.no_title) flags.show_title = false;
  // Files are taken in order, so a later usable preset replaces an earlier one; a file that cannot
  // be read is skipped without a message.
  for (const std::string& name : options.preset_files) {
    if (auto preset = ReadPresetFile(name)) {
      // Numbers the player could never type are not played, nor saved with the tickets.
      const std::string fault = PresetFault(*preset);
      if (!fault.empty()) {
        ui::MessageBox(20, "Preset File " + name + " Cannot be Used.|It " + fault);
        continue;
      }
      flags.preset = *preset;
      flags.preset_loaded = true;
    }
  }
  // A loaded preset hides the title and its pick size replaces the one from the command line. The
  // generator is looked for only without a preset, so generator_installed stays false with one.
  if (flags.preset_loaded) {
    flags.show_title = false;
    wanted = flags.preset.pick_size();
  } else {
    flags.generator_installed = platform::FileExists(kGeneratorProgramFile);
  }
  // The remembered name is the one the configuration holds for the wanted pick size.
  table.selected = ChooseLibrary(table.entries, wanted, LibraryName(Config(), wanted));
  wincheck::ClearWinningNumbers();
}

std::string MissingLibrariesAdvice(const std::string& own_directory) {
  const std::string start = "varnw: there is no wheel library (*.WLB) in this directory.";
  // Without the program's own directory only the first sentence is given.
  if (own_directory.empty()) return start;
  if (!platform::FindFiles(own_directory + "*.WLB").empty()) {
    return start + " The sample libraries are in " + own_directory +
           ": copy them here, or run \"make demo\" in the source tree to try them.";
  }
  // An installation keeps them in PREFIX/share/wheeling-suite beside PREFIX/bin.
  const std::string above =
      own_directory.substr(0, own_directory.rfind('/', own_directory.size() - 2) + 1);
  // own_directory is expected to end in '/'. The rfind starts before that slash, so
  // "/usr/local/bin/" gives "/usr/local/". With no earlier slash, rfind gives npos, npos + 1 is 0,
  // and the shared path becomes relative.
  const std::string shared = above + "share/wheeling-suite/";
  if (!platform::FindFiles(shared + "*.WLB").empty()) {
    return start + " The sample libraries are in " + shared +
           "; \"varnw-demo\" sets up a directory with them and starts varnw in it.";
  }
  return start;
}

}  // namespace shell
