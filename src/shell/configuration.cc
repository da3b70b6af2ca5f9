/*
 * Maps named fields onto fixed byte offsets of the configuration record and builds that record at
 * start-up. PrepareConfiguration starts from defaults, overlays the file's bytes and fills in
 * fields that older files lack. It then takes over the draw history program's settings, applies
 * the command-line mode, and forces a display mode the adapter supports, with the command-line
 * print destination last. ReadConfiguration gathers these inputs, stores the result in Config(),
 * marks the sibling program's configuration and sets the screen; WriteConfiguration replaces the
 * file from Config().
 */
#include "shell/configuration.h"

#include <algorithm>

#include "history/loaded_history.h"
#include "history/sibling_config.h"
#include "history_files/history_name.h"
#include "platform/files.h"
#include "shell/command_line.h"
#include "ui/console_writer.h"
#include "ui/dialogs.h"

namespace shell {

namespace {

// The colour scheme table follows the display mode (byte 0) and the snow check (byte 1).
constexpr size_t kColourSchemeOffset = 2;
constexpr size_t kPrintToOffset = 10;
constexpr size_t kMaxPrintToLength = 14;
// Four 9-byte history name slots, bytes 36 to 71, one for each pick size 4 to 7.
constexpr size_t kHistoryFileNameOffset = 36;
// Game sizes take bytes 72 to 75, and minimum prizes follow at 76 to 79, just below the
// initialised flag at 80.
constexpr size_t kGameSizeOffset = 72;
constexpr size_t kMinimumPrizeOffset = 76;
// Four 9-byte library name slots, bytes 90 to 125.
constexpr size_t kLibraryNameOffset = 90;
constexpr size_t kNameSlotSize = 9;  // String[8]
constexpr int kFirstPick = 4;
constexpr int kLastPick = 7;
// Default largest numbers for pick sizes 4 to 7, indexed by PickIndex; for example, pick 6 gets
// 49.
constexpr uint8_t kDefaultGameSize[] = {99, 39, 49, 35};
constexpr uint8_t kDefaultMinimumPrize[] = {1, 2, 3, 4};
constexpr const char* kDefaultPrintTo = "WIN";

bool KeptPick(int pick_size) { return pick_size >= kFirstPick && pick_size <= kLastPick; }
size_t PickIndex(int pick_size) { return static_cast<size_t>(pick_size - kFirstPick); }

// A short string of at most `capacity` characters at `offset`.
std::string ShortString(const ConfigRecord& config, size_t offset, size_t capacity) {
  // A length byte above capacity is clamped, so reading stops at the slot's end.
  const size_t length = std::min<size_t>(config.bytes[offset], capacity);
  return std::string(reinterpret_cast<const char*>(&config.bytes[offset + 1]), length);
}

// Stores the length and the characters; the bytes after them stay as they were.
void PutShortString(ConfigRecord& config, size_t offset, size_t capacity, std::string_view text) {
  // Longer text is cut to capacity; for example, a 20-character destination keeps 14.
  text = text.substr(0, capacity);
  config.bytes[offset] = static_cast<uint8_t>(text.size());
  std::copy(text.begin(), text.end(), &config.bytes[offset + 1]);
}

size_t NameSlot(size_t first, int pick_size) {
  return first + PickIndex(pick_size) * kNameSlotSize;
}

void SetDefaultMinimumPrizes(ConfigRecord& config) {
  std::copy(std::begin(kDefaultMinimumPrize), std::end(kDefaultMinimumPrize),
            &config.bytes[kMinimumPrizeOffset]);
}

// The fields an older version did not have, set the first time a newer one reads its file.
void ApplyNewFieldDefaults(ConfigRecord& config) {
  SetConfigValue(config, ConfigByte::ConfigInitialised, 1);
  // Clears the history names and game sizes (bytes 36 to 75). PrepareConfiguration later refills
  // the zeroed game sizes with defaults.
  std::fill(&config.bytes[kHistoryFileNameOffset], &config.bytes[kMinimumPrizeOffset], 0);
  SetDefaultMinimumPrizes(config);
  SetConfigValue(config, ConfigByte::LeftMargin, 0);
  SetConfigValue(config, ConfigByte::FormFeedMode, 0);
  SetConfigValue(config, ConfigByte::TopMargin, 0);
  SetConfigValue(config, ConfigByte::ColumnSpacing, 2);
  SetConfigValue(config, ConfigByte::LinesPerPage, 60);
}

void TakeOverSibling(ConfigRecord& config, const HistorySibling& sibling) {
  // Copies the sibling's ten bytes over bytes 0 to 9: display mode, snow check and colour scheme.
  std::copy(sibling.screen_settings.begin(), sibling.screen_settings.end(), config.bytes.begin());
  SetPrintTo(config, sibling.printer_name);
  // The game size is taken over only when the sibling has a current game.
  if (!sibling.game_name.empty()) {
    SetGameSize(config, sibling.game_pick_size, sibling.game_highest_number);
  }
}

void SetModeAndScheme(ConfigRecord& config, int mode, const ui::ColourSchemeTable& scheme) {
  SetConfigValue(config, ConfigByte::DisplayMode, static_cast<uint8_t>(mode));
  SetConfigColourScheme(config, scheme);
}

}  // namespace

std::optional<HistorySibling> SiblingSettings() {
  if (!history::HistavoInstalled()) return std::nullopt;
  HistorySibling sibling;
  const history::SiblingConfigRecord& config = history::SiblingConfig();
  // Takes the first ten bytes of the sibling's record, the part laid out like bytes 0 to 9 here.
  std::copy_n(config.bytes.begin(), sibling.screen_settings.size(),
              sibling.screen_settings.begin());
  sibling.printer_name = history::SiblingPrinterName();
  const history::CurrentGameRecord& game = history::CurrentGame();
  sibling.game_name = game.name;
  sibling.game_pick_size = game.pick_size;
  sibling.game_highest_number = game.highest_number;
  return sibling;
}

uint8_t ConfigValue(const ConfigRecord& config, ConfigByte field) {
  return config.bytes[static_cast<size_t>(field)];
}

void SetConfigValue(ConfigRecord& config, ConfigByte field, uint8_t value) {
  config.bytes[static_cast<size_t>(field)] = value;
}

ui::ColourSchemeTable ConfigColourScheme(const ConfigRecord& config) {
  ui::ColourSchemeTable scheme;
  std::copy_n(&config.bytes[kColourSchemeOffset], scheme.size(), scheme.begin());
  return scheme;
}

void SetConfigColourScheme(ConfigRecord& config, const ui::ColourSchemeTable& scheme) {
  std::copy(scheme.begin(), scheme.end(), &config.bytes[kColourSchemeOffset]);
}

std::string PrintTo(const ConfigRecord& config) {
  return ShortString(config, kPrintToOffset, kMaxPrintToLength);
}

void SetPrintTo(ConfigRecord& config, std::string_view destination) {
  PutShortString(config, kPrintToOffset, kMaxPrintToLength, destination);
}

int GameSize(const ConfigRecord& config, int pick_size) {
  // Pick sizes outside 4 to 7 read as 0, so no index leaves the four game-size bytes.
  return KeptPick(pick_size) ? config.bytes[kGameSizeOffset + PickIndex(pick_size)] : 0;
}

void SetGameSize(ConfigRecord& config, int pick_size, int largest_number) {
  if (KeptPick(pick_size)) {
    config.bytes[kGameSizeOffset + PickIndex(pick_size)] = static_cast<uint8_t>(largest_number);
  }
}

int MinimumPrize(const ConfigRecord& config, int pick_size) {
  return KeptPick(pick_size) ? config.bytes[kMinimumPrizeOffset + PickIndex(pick_size)] : 0;
}

void SetMinimumPrize(ConfigRecord& config, int pick_size, int hits) {
  if (KeptPick(pick_size))
    config.bytes[kMinimumPrizeOffset + PickIndex(pick_size)] = static_cast<uint8_t>(hits);
}

std::string HistoryFileName(const ConfigRecord& config, int pick_size) {
  if (!KeptPick(pick_size)) return {};
  // A capacity of 8 leaves room for the length byte in the 9-byte slot.
  return history::HistoryNameOrNone(
      ShortString(config, NameSlot(kHistoryFileNameOffset, pick_size), kNameSlotSize - 1));
}

void SetHistoryFileName(ConfigRecord& config, int pick_size, std::string_view name) {
  if (KeptPick(pick_size)) {
    PutShortString(config, NameSlot(kHistoryFileNameOffset, pick_size), kNameSlotSize - 1, name);
  }
}

std::string LibraryName(const ConfigRecord& config, int pick_size) {
  if (!KeptPick(pick_size)) return {};
  return ShortString(config, NameSlot(kLibraryNameOffset, pick_size), kNameSlotSize - 1);
}

void SetLibraryName(ConfigRecord& config, int pick_size, std::string_view base_name) {
  if (!KeptPick(pick_size)) return;
  const size_t slot = NameSlot(kLibraryNameOffset, pick_size);
  std::fill_n(&config.bytes[slot], kNameSlotSize, 0);
  PutShortString(config, slot, kNameSlotSize - 1, base_name);
}

ConfigRecord PrepareConfiguration(std::optional<std::span<const uint8_t>> file,
                                  const ConfigSurroundings& surroundings,
                                  const std::vector<std::string>& parameters) {
  ConfigRecord config;
  // These defaults survive only where the file is too short to overwrite them, or where older-file
  // defaults are applied.
  SetDefaultMinimumPrizes(config);
  SetConfigValue(config, ConfigByte::BetNumbersOn, 1);
  SetConfigValue(config, ConfigByte::SumsOff, 1);

  if (file) {
    // At most kConfigSize bytes are copied; a 100-byte file overwrites only bytes 0 to 99.
    std::copy_n(file->begin(), std::min(file->size(), kConfigSize), config.bytes.begin());
    // A zero at byte 80 marks a file written before the newer fields existed.
    if (ConfigValue(config, ConfigByte::ConfigInitialised) == 0) ApplyNewFieldDefaults(config);
  } else {
    // A new file gets the new fields' defaults now, and says so: were it written with byte 80
    // still 0, the next start would take it for an older file and reset what the player set.
    ApplyNewFieldDefaults(config);
    // Without the sibling, the mode and colours come from the screen as it is now; with it,
    // TakeOverSibling sets them below.
    if (surroundings.sibling == nullptr) {
      SetModeAndScheme(config, surroundings.current_mode,
                       surroundings.colour_in_use ? ui::kColourSchemeCO80 : ui::kMonoScheme);
      SetPrintTo(config, kDefaultPrintTo);
    }
  }
  for (int pick = kFirstPick; pick <= kLastPick; ++pick) {
    // A game size of 0 means unset, so each pick size 4 to 7 gets its default.
    if (GameSize(config, pick) == 0) SetGameSize(config, pick, kDefaultGameSize[PickIndex(pick)]);
  }
  // The sibling's screen settings, print destination and game size override what the file held.
  if (surroundings.sibling != nullptr) TakeOverSibling(config, *surroundings.sibling);

  // A mode from the command line overrides the file and the sibling: BW80 (2) gets the mono
  // scheme, CO80 (3) the colour scheme.
  if (surroundings.command_line_mode != 0) {
    SetModeAndScheme(config, surroundings.command_line_mode,
                     surroundings.command_line_mode == 2 ? ui::kMonoScheme : ui::kColourSchemeCO80);
  }
  const int mode = ConfigValue(config, ConfigByte::DisplayMode);
  // Any mode other than 2, 3 or 7 becomes 2 on a colour adapter and 7 otherwise, each with the
  // mono scheme.
  if (mode != 2 && mode != 3 && mode != 7) {
    SetModeAndScheme(config, surroundings.colour_adapter ? 2 : 7, ui::kMonoScheme);
  }
  // Mode 7 is not kept on a colour adapter, even when the file, sibling or fallback chose it.
  if (surroundings.colour_adapter && ConfigValue(config, ConfigByte::DisplayMode) == 7) {
    SetModeAndScheme(config, 2, ui::kMonoScheme);
  }

  // The sibling's current game decides the pick size recorded as the last one used.
  if (surroundings.sibling != nullptr && !surroundings.sibling->game_name.empty()) {
    SetConfigValue(config, ConfigByte::LastPickSize,
                   static_cast<uint8_t>(surroundings.sibling->game_pick_size));
  }
  // PRN= on the command line overrides the destination from the file and the sibling.
  if (auto destination = ParseCommandLine(parameters).print_to) SetPrintTo(config, *destination);
  // An empty destination, for example from "PRN=" with nothing after it, becomes the default.
  if (PrintTo(config).empty()) SetPrintTo(config, kDefaultPrintTo);
  return config;
}

void ReadConfiguration(const std::vector<std::string>& parameters) {
  std::optional<std::vector<uint8_t>> bytes;
  if (auto file = platform::BinaryFile::Open(platform::ResolvePath(kConfigFileName),
                                             platform::BinaryFile::Mode::kRead)) {
    bytes.emplace(kConfigSize);
    // Shrinks to the bytes read, so a short file gives a short span and the record keeps its
    // defaults beyond it.
    bytes->resize(file->ReadAt(0, bytes->data(), kConfigSize));
  }
  const std::optional<HistorySibling> sibling = SiblingSettings();
  ConfigSurroundings surroundings{
      .current_mode = ui::TextMode(),
      .colour_in_use = ui::ColourInUse(),
      .colour_adapter = ui::ColourAdapter(),
      .command_line_mode = ui::ModeGivenOnCommandLine() ? ui::ModeChosenAtStart() : 0,
      .sibling = sibling ? &*sibling : nullptr,
  };
  std::optional<std::span<const uint8_t>> file;
  if (bytes) file = std::span<const uint8_t>(*bytes);
  // Config() is filled before the sibling's configuration is marked and before the screen is set
  // from it.
  Config() = PrepareConfiguration(file, surroundings, parameters);
  // This is true when the sibling is not installed, so no message can appear then.
  const bool marked = !history::HistavoInstalled() || history::MarkSiblingConfig();

  const ConfigRecord& config = Config();
  const int mode = ConfigValue(config, ConfigByte::DisplayMode);
  ui::SetTextMode(mode);
  ui::SetColourScheme(ConfigColourScheme(config));
  // The snow check applies only in modes 2 and 3, and a zero at byte 1 turns it on.
  if (mode == 2 || mode == 3) ui::SetSnowCheck(ConfigValue(config, ConfigByte::NoSnowCheck) == 0);
  ui::SetCursorShape(ui::kHiddenCursor);
  // Told once the screen has its colours; the program goes on without the marker.
  if (!marked) {
    const std::string name = history::kSiblingConfigName;
    // A read-only file is reported apart from other write failures.
    ui::MessageBox(20, platform::IsReadOnlyFile(history::HistoryPath(name))
                           ? name + " is read-only."
                           : "Unable to write " + name + ".");
  }
}

void WriteConfiguration() {
  const std::string path = platform::ResolvePath(kConfigFileName);
  if (platform::SafeReplace(path, Config().bytes)) return;
  // A failed write goes unreported, but a file the player made read-only is named, once.
  StartUpFlags& flags = StartUpState();
  // The flag lives in the shared start-up state, so later failed writes in the same run stay
  // quiet.
  if (!flags.config_read_only_told && platform::IsReadOnlyFile(path)) {
    flags.config_read_only_told = true;
    ui::MessageBox(20, path + " is read-only.");
  }
}

}  // namespace shell
