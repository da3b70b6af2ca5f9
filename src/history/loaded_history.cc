/*
 * Holds the process-wide draw-history state: the history directory, the current game taken from
 * the last header read, and the drawings of one loaded file. OpenAndSetGame is the common path. It
 * reads a header, warns when the file could not be rewritten in the current layout, and updates
 * the current game, telling the observer. LoadHistory clears the loaded record and the game name
 * first and may then read the drawings, which GetDrawing copies out one record at a time.
 */
#include "history/loaded_history.h"

#include <algorithm>

#include "history_files/history_file.h"
#include "platform/files.h"
#include "ui/dialogs.h"

namespace history {

namespace {

constexpr size_t kMaxDirectoryLength = 79;
constexpr size_t kMaxGameNameLength = 14;
constexpr int kMessageRow = 20;

struct LoadedState {
  std::string directory;
  CurrentGameRecord game;
  LoadedHistoryRecord loaded;
};

LoadedState& State() {
  static LoadedState state;
  return state;
}

GameReadObserver& Observer() {
  static GameReadObserver observer = nullptr;
  return observer;
}

void SetCurrentGame(std::string_view name, const HistoryHeader& header) {
  CurrentGameRecord& game = State().game;
  // Names longer than 14 characters are cut.
  game.name = std::string(name.substr(0, kMaxGameNameLength));
  game.pick_size = header.pick_size();
  game.drawn_count = header.drawn_count();
  game.bonus_count = header.bonus_count();
  game.highest_number = CurrentHighestNumber(header);
  // For 6 drawn numbers and 1 bonus number this gives 7 numbers per drawing and a record size of
  // 10.
  game.numbers_per_drawing = game.drawn_count + game.bonus_count;
  game.record_size = game.numbers_per_drawing + 3;
  game.numbers_start_at_zero = (header.flags() & kFlagNumbersFromZero) != 0;
  // The observer is called only after every field is set.
  if (Observer() != nullptr) Observer()(game);
}

std::optional<OpenedHistory> OpenAndSetGame(std::string_view name) {
  std::optional<OpenedHistory> opened = ReadHistoryHeader(HistoryFilePath(name));
  // nullopt means the header could not be read, and the current game is left untouched.
  if (!opened) return opened;
  // The file stays in the older layout; its drawings are read from memory this time.
  if (opened->rewrite_failed) {
    const std::string file = std::string(name) + ".SLH";
    // The message depends on whether the file is read-only.
    ui::MessageBox(kMessageRow, platform::IsReadOnlyFile(HistoryFilePath(name))
                                    ? file + " is read-only."
                                    : "Unable to write " + file + " in the current layout.");
  }
  SetCurrentGame(name, opened->header);
  return opened;
}

}  // namespace

const std::string& HistoryDirectory() { return State().directory; }

void SetHistoryDirectory(std::string_view directory) {
  State().directory = std::string(directory.substr(0, kMaxDirectoryLength));
}

std::string HistoryPath(std::string_view name) {
  // The directory and the name are joined with nothing between them. The directory part is
  // resolved on its own and given a trailing '/', then the whole path is resolved; with an empty
  // directory only the name is resolved.
  platform::PathParts parts = platform::SplitPath(HistoryDirectory() + std::string(name));
  if (!parts.directory.empty()) {
    std::string directory = platform::ResolvePath(parts.directory);
    if (directory.back() != '/') directory += '/';
    parts.directory = directory;
  }
  return platform::ResolvePath(parts.directory + parts.name);
}

std::string HistoryFilePath(std::string_view name) {
  return HistoryPath(std::string(name) + ".SLH");
}

const CurrentGameRecord& CurrentGame() { return State().game; }
const LoadedHistoryRecord& LoadedHistory() { return State().loaded; }

HeaderRead OpenHistoryHeader(std::string_view name) {
  std::optional<OpenedHistory> opened = OpenAndSetGame(name);
  if (!opened) return {};
  return {opened->header.version(), opened->header, opened->time_stamp};
}

bool LoadHistory(std::string_view name, bool with_drawings) {
  LoadedState& state = State();
  // Cleared before reading, so a failure leaves nothing loaded. When the header opens but has
  // version 0, the game is still set from it and false is returned.
  state.loaded = {};
  state.game.name.clear();
  std::optional<OpenedHistory> opened = OpenAndSetGame(name);
  if (!opened || opened->header.version() == 0) return false;
  state.loaded.header = opened->header;
  // A header-only load, or a file without drawings, succeeds with no drawings, so
  // LoadedDrawingCount returns 0.
  if (!with_drawings || opened->header.drawing_count() == 0) return true;
  std::optional<HistoryDrawings> read = ReadDrawings(*opened);
  if (!read) {
    // When reading the drawings fails, the header is dropped as well.
    state.loaded.header = {};
    return false;
  }
  state.loaded.header = read->header;
  state.loaded.drawings = std::move(read->drawings);
  state.loaded.trailer = std::move(read->trailer);
  return true;
}

std::string UnableToReadMessage(std::string_view name) {
  return "Unable to read " + std::string(name) + ".SLH.";
}

DrawingArea GetDrawing(int index) {
  DrawingArea area{};
  const LoadedHistoryRecord& loaded = LoadedHistory();
  const size_t size = loaded.header.record_size();
  // An index from 1 to the count whose record fits both the area and the loaded bytes is copied.
  // With R = 10, index 3 copies bytes 20 to 29.
  if (index < 1 || index > LoadedDrawingCount() || size > area.size() ||
      static_cast<size_t>(index) * size > loaded.drawings.size()) {
    return area;
  }
  std::copy_n(loaded.drawings.begin() + static_cast<ptrdiff_t>((index - 1) * size), size,
              area.begin());
  return area;
}

int LoadedDrawingCount() {
  const LoadedHistoryRecord& loaded = LoadedHistory();
  // The header's count is used only when drawings are loaded, so a header-only load counts 0.
  if (loaded.drawings.empty()) return 0;
  return loaded.header.drawing_count();
}

void SetGameReadObserver(GameReadObserver observer) { Observer() = observer; }

void ResetLoadedHistory() { State() = LoadedState{}; }

}  // namespace history
