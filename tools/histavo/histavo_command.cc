#include "histavo/histavo_command.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

#include "histavo/csv_history.h"
#include "histavo/installed_program.h"
#include "histavo/sibling_setup.h"
#include "history_files/history_file.h"
#include "history_files/history_format.h"
#include "history_files/history_name.h"
#include "platform/files.h"
#include "platform/locked_change.h"
#include "text/command_line.h"
#include "text/text_format.h"

namespace histavo {

namespace {

using history::HistoryHeader;

constexpr const char* kUsage =
    "usage: histavo import FILE.CSV NAME [--pick K] [--highest H] [--description TEXT]\n"
    "                      [--zero] [--keep-order] [--replace]\n"
    "       histavo add NAME DATE N1 .. ND [B1 .. BB] [--highest H]\n"
    "       histavo export NAME\n"
    "       histavo list\n"
    "       histavo setup DIR [--current NAME] [--replace]\n"
    "History files are NAME.SLH in the current directory (NAME: 1-8 letters or digits);\n"
    "dates are YYYY-MM-DD. setup writes DIR/VARN.DEF and installs histavo as DIR/VARN.EXE.\n";

constexpr int kMaxPickSize = history::kMaxNumbersPerDrawing;

// A fault that ends the command with exit code 1.
struct Fault {
  std::string message;
  bool usage = false;
};

Fault UsageFault(std::string message) { return {std::move(message), true}; }

std::string HistoryName(const std::string& text) {
  if (!history::IsHistoryName(text))
    throw Fault{"\"" + text + "\": a history name is 1 to 8 letters or digits"};
  return text::UpperCase(text);
}

std::string FileOf(const std::string& name) { return name + ".SLH"; }

// A file the player made read-only is never replaced.
void RefuseReadOnly(const std::string& path) {
  if (platform::IsReadOnlyFile(path)) throw Fault{path + " is read-only."};
}

std::string UnknownArgument(std::string_view word) {
  return "unknown argument \"" + std::string(word) + "\"";
}

std::string NotAWholeNumber(std::string_view option, std::string_view, uint64_t lowest,
                            uint64_t highest) {
  return std::string(option) + " takes a whole number from " + std::to_string(lowest) + " to " +
         std::to_string(highest);
}

// Flags and options with a value; with `positional`, other words among them too.
text::CommandLine Options(std::span<const std::string> arguments,
                          std::vector<std::string_view> flags, std::vector<std::string_view> valued,
                          bool positional = false) {
  text::CommandLine options(arguments, {std::move(flags), std::move(valued), positional, false,
                                        false, UnknownArgument, NotAWholeNumber});
  if (!options.error().empty()) throw UsageFault(options.error());
  return options;
}

int NumberOption(const text::CommandLine& options, std::string_view option, int lowest,
                 int highest) {
  std::string fault;
  const std::optional<uint64_t> number = options.Number(option, static_cast<uint64_t>(lowest),
                                                        static_cast<uint64_t>(highest), 0, fault);
  if (!number) throw UsageFault(fault);
  return static_cast<int>(*number);
}

void Need(std::span<const std::string> arguments, size_t count) {
  if (arguments.size() < count) throw UsageFault("too few arguments");
}

struct ReadHistory {
  HistoryHeader header;
  std::vector<uint8_t> drawings;  // count × R
  std::vector<uint8_t> trailer;
};

// An older-layout file is rewritten in the current layout when it is read; when that cannot
// be written, the file stays as it was and the user is told.
std::optional<history::OpenedHistory> ReadHeader(const std::string& path, const std::string& file,
                                                 std::ostream& err) {
  std::optional<history::OpenedHistory> opened = history::ReadHistoryHeader(path);
  if (opened && opened->rewrite_failed)
    err << "unable to write " << file << " in the current layout (it stays in the older one)\n";
  return opened;
}

ReadHistory Unpacked(const std::string& name, const std::optional<history::OpenedHistory>& opened) {
  std::optional<history::HistoryDrawings> read;
  if (opened) read = history::ReadDrawings(*opened);
  if (!read) throw Fault{"unable to read " + FileOf(name)};
  read->drawings.resize(static_cast<size_t>(read->header.drawing_count()) *
                        read->header.record_size());
  return {read->header, std::move(read->drawings), std::move(read->trailer)};
}

ReadHistory ReadWhole(const std::string& name, std::ostream& err) {
  return Unpacked(name, ReadHeader(FileOf(name), FileOf(name), err));
}

// The history as it stands under the lock of `change`. An older layout is converted in memory
// only: the change writes the file in the current layout anyway.
ReadHistory ReadHeld(const std::string& name, const platform::LockedChange& change) {
  std::optional<std::vector<uint8_t>> bytes = change.ReadAll();
  std::optional<history::OpenedHistory> opened;
  if (bytes) opened = history::OpenHistoryBytes(std::move(*bytes));
  return Unpacked(name, opened);
}

// The history file `name` held for a change: a program changing it already is waited for, and
// the user told so.
platform::LockedChange HoldHistory(const std::string& name, std::ostream& err) {
  return platform::LockedChange::Wait(
      FileOf(name), [&] { err << platform::WaitingForFileLine(FileOf(name)) << std::endl; });
}

std::string PackingText(const HistoryHeader& header) {
  const uint8_t packing = header.packing();
  if (packing == 0) return "unpacked";
  if ((packing & history::kPackingBitmap) != 0) return "bitmap packing";
  return "fixed-width packing, " + std::to_string(packing & 0x0F) + " bits a number";
}

// The history (and a trailer it had) as the bytes of NAME.SLH; the header gets what they hold.
std::vector<uint8_t> Encoded(const std::string& name, HistoryHeader& header,
                             std::vector<uint8_t> drawings, const std::vector<uint8_t>& trailer) {
  std::optional<std::vector<uint8_t>> image = history::EncodeHistory(header, std::move(drawings));
  if (!image) throw Fault{FileOf(name) + ": the drawings need more than 65,535 bytes"};
  image->insert(image->end(), trailer.begin(), trailer.end());
  return std::move(*image);
}

// Tells what NAME.SLH now holds.
void Report(const std::string& name, const HistoryHeader& header, size_t size, std::ostream& out) {
  out << FileOf(name) << ": " << text::Plural(header.drawing_count(), "drawing") << " of "
      << text::Plural(header.drawn_count(), "number") << " + " << header.bonus_count()
      << " bonus, numbers " << ((header.flags() & history::kFlagNumbersFromZero) != 0 ? 0 : 1)
      << "-" << history::HighestOfLastEntry(header) << ", last "
      << FormatIsoDate(header.last_date()) << ", " << PackingText(header) << " (" << size
      << " bytes)\n";
}

// A history imported without --highest takes the largest number of its file as the game's
// highest, which a short file may hold below the game's own: the player is told, and how to
// give it.
void TellGuessedHighest(const std::string& csv, const HistoryHeader& header, std::ostream& out) {
  out << "The game's highest number was taken as " << history::HighestOfLastEntry(header)
      << ", the largest number in " << csv
      << ".\nIf the game goes higher, import again with --highest H --replace (H = 49 in a 6/49 "
         "game).\n";
}

void Import(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  Need(arguments, 2);
  const std::string& csv = arguments[0];
  const std::string name = HistoryName(arguments[1]);
  const text::CommandLine options =
      Options(arguments.subspan(2), {"--zero", "--keep-order", "--replace"},
              {"--pick", "--highest", "--description"});
  ImportOptions import;
  import.description = options.Value("--description").value_or(name);
  import.numbers_from_zero = options.Has("--zero");
  import.keep_order = options.Has("--keep-order");
  if (options.Value("--pick")) import.pick_size = NumberOption(options, "--pick", 1, kMaxPickSize);
  if (options.Value("--highest"))
    import.highest = NumberOption(options, "--highest", 1, kLargestNumber);
  if (import.description.size() > history::kMaxDescriptionLength)
    throw UsageFault("a description holds at most 29 characters");
  const bool replace = options.Has("--replace");
  const Fault exists{FileOf(name) + " exists already (--replace writes over it)"};
  if (platform::FileExists(FileOf(name)) && !replace) throw exists;
  RefuseReadOnly(FileOf(name));

  const std::optional<platform::BinaryFile> file =
      platform::BinaryFile::Open(platform::ResolvePath(csv), platform::BinaryFile::Mode::kRead);
  if (!file) throw Fault{"unable to read " + csv};
  uint64_t offset = 0;
  ImportResult result = ImportCsv(
      [&](std::span<char> buffer) {
        const size_t got = file->ReadAt(offset, buffer.data(), buffer.size());
        offset += got;
        return got;
      },
      import);
  if (!result.contents) {
    throw Fault{csv + (result.error_line > 0 ? " line " + std::to_string(result.error_line) : "") +
                ": " + result.error};
  }
  HistoryHeader& header = result.contents->header;
  const std::vector<uint8_t> image =
      Encoded(name, header, std::move(result.contents->drawings), {});
  // Under the history's lock, as an add changes it: an add that waits for the import adds to
  // the imported history. A new history takes the name only while it is still free, so of two
  // imports at once without --replace, one fails.
  switch (platform::WriteUnderLock(FileOf(name), image, replace, [&] {
    err << platform::WaitingForFileLine(FileOf(name)) << std::endl;
  })) {
    case platform::LockedWriteResult::kWritten:
      Report(name, header, image.size(), out);
      if (!import.highest) TellGuessedHighest(csv, header, out);
      return;
    case platform::LockedWriteResult::kNameTaken:
      throw exists;
    case platform::LockedWriteResult::kFailed:
      throw Fault{"unable to write " + FileOf(name)};
  }
}

// Raises the highest number of the history's current range to `highest`: its drawings all fit.
void RaiseHighest(const std::string& name, HistoryHeader& header, int highest) {
  const int was = history::HighestOfLastEntry(header);
  if (highest < was) {
    throw Fault{"--highest " + std::to_string(highest) + " is below " + std::to_string(was) +
                ", the highest number of " + FileOf(name) + " (it can only be raised)"};
  }
  const int entry = header.used_range_count();
  header.set_range_entry(entry,
                         {header.range_entry(entry).start_date, static_cast<uint8_t>(highest)});
}

// The fault of a drawing for `add`; a number above the history's highest names the way out.
std::string AddFault(const std::string& name, std::span<const std::string_view> drawn,
                     std::span<const std::string_view> bonus, int lowest, int highest,
                     std::vector<uint8_t>& numbers) {
  const std::string wrong = CheckNumbers(drawn, bonus, lowest, highest, numbers);
  if (wrong.empty()) return wrong;
  std::vector<uint8_t> within_any_game;
  if (!CheckNumbers(drawn, bonus, lowest, kLargestNumber, within_any_game).empty()) return wrong;
  const int above = *std::max_element(within_any_game.begin(), within_any_game.end());
  return "number " + std::to_string(above) + " is above " + std::to_string(highest) +
         ", the highest number of " + FileOf(name) + "; if the game goes up to " +
         std::to_string(above) + ", add the drawing with --highest " + std::to_string(above);
}

void Add(std::span<const std::string> arguments_and_options, std::ostream& out, std::ostream& err) {
  const text::CommandLine options = Options(arguments_and_options, {}, {"--highest"}, true);
  const std::vector<std::string>& positional = options.positional();
  const std::span<const std::string> arguments(positional);
  Need(arguments, 3);
  std::optional<int> highest;
  if (options.Value("--highest")) highest = NumberOption(options, "--highest", 1, kLargestNumber);
  const std::string name = HistoryName(arguments[0]);
  RefuseReadOnly(FileOf(name));
  // Two adds at once: the second waits until the first has written the file, and then reads
  // what the first wrote.
  platform::LockedChange change = HoldHistory(name, err);
  ReadHistory history = ReadHeld(name, change);
  HistoryHeader& header = history.header;
  const int drawn = header.drawn_count();
  const int bonus = header.bonus_count();
  const std::span<const std::string> given = arguments.subspan(2);
  if (given.size() != static_cast<size_t>(drawn + bonus)) {
    throw Fault{FileOf(name) + " drawings have " + text::Plural(drawn, "number") + " and " +
                text::Plural(bonus, "bonus number") + "; " + std::to_string(given.size()) +
                (given.size() == 1 ? " was given" : " were given")};
  }
  const std::optional<text::PackedDate> date = ParseIsoDate(arguments[1]);
  if (!date) throw Fault{"\"" + arguments[1] + "\" is not a date (YYYY-MM-DD)"};
  if (header.drawing_count() > 0 && *date <= header.last_date()) {
    throw Fault{arguments[1] + " is not after the last drawing of " + FileOf(name) + " (" +
                FormatIsoDate(header.last_date()) + ")"};
  }
  if (header.drawing_count() == 0xFFFF) throw Fault{FileOf(name) + " holds 65,535 drawings"};
  const std::vector<std::string_view> texts(given.begin(), given.end());
  const std::span<const std::string_view> numbers_given(texts);
  std::vector<uint8_t> numbers;
  const int lowest = (header.flags() & history::kFlagNumbersFromZero) != 0 ? 0 : 1;
  if (highest) RaiseHighest(name, header, *highest);
  const std::string wrong = AddFault(name, numbers_given.first(static_cast<size_t>(drawn)),
                                     numbers_given.subspan(static_cast<size_t>(drawn)), lowest,
                                     history::HighestOfLastEntry(header), numbers);
  if (!wrong.empty()) throw Fault{wrong};

  uint8_t record[3] = {0, 0, 0};
  history::SetDrawingDate(record, *date);
  history.drawings.insert(history.drawings.end(), record, record + 3);
  history.drawings.insert(history.drawings.end(), numbers.begin(), numbers.end());
  header.set_drawing_count(static_cast<uint16_t>(header.drawing_count() + 1));
  const std::vector<uint8_t> image =
      Encoded(name, header, std::move(history.drawings), history.trailer);
  if (!change.Replace(image)) throw Fault{"unable to write " + FileOf(name)};
  Report(name, header, image.size(), out);
}

void Export(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  Need(arguments, 1);
  if (arguments.size() > 1) throw UsageFault("export takes one name");
  const ReadHistory history = ReadWhole(HistoryName(arguments[0]), err);
  out << ExportCsv(history.header, history.drawings);
}

// The history files matching `pattern`, in order of their names as histavo writes them
// (upper case), whatever case they have on disk.
std::vector<platform::FoundFile> HistoryFiles(const std::string& pattern) {
  std::vector<platform::FoundFile> files = platform::FindFiles(pattern);
  std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) {
    return text::UpperCase(a.name) < text::UpperCase(b.name);
  });
  return files;
}

std::string Padded(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

void List(std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  if (!arguments.empty()) throw UsageFault("list takes no arguments");
  const std::vector<platform::FoundFile> files = HistoryFiles("*.SLH");
  if (files.empty()) {
    out << "No history files (*.SLH) in this directory; histavo import makes one from a CSV "
           "file.\n";
  }
  for (const platform::FoundFile& file : files) {
    const std::string name = text::UpperCase(file.name.substr(0, file.name.size() - 4));
    const std::optional<history::OpenedHistory> opened = ReadHeader(file.path, file.name, err);
    if (!opened) {
      out << Padded(name, 9) << "(unable to read " << file.name << ")\n";
      continue;
    }
    const HistoryHeader& header = opened->header;
    // Drawn + bonus numbers, the numbers of the game, the last date, the drawings.
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%2d+%-2d %d-%-3d %s %5d %s", header.drawn_count(),
                  header.bonus_count(),
                  (header.flags() & history::kFlagNumbersFromZero) != 0 ? 0 : 1,
                  history::CurrentHighestNumber(header), FormatIsoDate(header.last_date()).c_str(),
                  header.drawing_count(), header.drawing_count() == 1 ? "drawing" : "drawings");
    out << Padded(name, 9) << Padded(text::ShownField(header.description()), 30) << numbers << "\n";
  }
}

std::string InDirectory(const std::string& directory, const std::string& name) {
  return directory.ends_with('/') ? directory + name : directory + "/" + name;
}

// The first history file of `directory` by name whose name histavo could have given it.
std::string FirstHistoryIn(const std::string& directory) {
  for (const platform::FoundFile& file : HistoryFiles(InDirectory(directory, "*.SLH"))) {
    const std::string name = file.name.substr(0, file.name.size() - 4);
    try {
      return HistoryName(name);
    } catch (const Fault&) {
    }
  }
  return {};
}

// A file of a set-up is never written through a symbolic link: it would land wherever the
// link leads, outside the directory.
void RefuseLink(const std::string& path) {
  std::error_code error;
  if (std::filesystem::is_symlink(platform::ResolvePath(path), error)) {
    throw Fault{path + " is a symbolic link; setup writes no file through a link"};
  }
}

// Writes a file of the set-up whole, over an existing one only when `may_replace`: a file
// another program makes meanwhile is not written over then either.
void WriteSetupFile(const std::string& path, std::span<const uint8_t> bytes, bool may_replace,
                    const Fault& exists) {
  switch (platform::WriteUnderLock(path, bytes, may_replace, {})) {
    case platform::LockedWriteResult::kWritten:
      return;
    case platform::LockedWriteResult::kNameTaken:
      throw exists;
    case platform::LockedWriteResult::kFailed:
      throw Fault{"unable to write " + path};
  }
}

// The largest VARN.EXE looked into to tell whether it is a histavo program.
constexpr uint64_t kLargestProgramLookedAt = 256ull << 20;

bool IsOurProgram(const std::string& path, std::span<const uint8_t> running) {
  const std::optional<uint64_t> size = platform::FileSize(path);
  if (!size || *size > kLargestProgramLookedAt) return false;
  const std::optional<std::vector<uint8_t>> installed = platform::ReadWholeFile(path);
  return installed && IsHistavoProgram(*installed, running);
}

void Setup(std::span<const std::string> arguments, const std::string& program_path,
           std::ostream& out) {
  Need(arguments, 1);
  const std::string& directory = arguments[0];
  const text::CommandLine options = Options(arguments.subspan(1), {"--replace"}, {"--current"});
  const bool replace = options.Has("--replace");
  std::error_code error;
  if (!std::filesystem::is_directory(platform::ResolvePath(directory), error))
    throw Fault{directory + " is not a directory"};
  const std::string config_path = InDirectory(directory, history::kSiblingConfigName);
  const std::string program = InDirectory(directory, history::kSiblingProgramName);
  RefuseLink(config_path);
  RefuseLink(program);
  const Fault config_exists{config_path + " exists already (--replace writes over it)"};
  if (platform::FileExists(config_path) && !replace) throw config_exists;
  RefuseReadOnly(config_path);
  const std::string current = options.Value("--current") ? HistoryName(*options.Value("--current"))
                                                         : FirstHistoryIn(directory);

  // The program first: VARN.DEF, which a later setup replaces only when asked to, is written
  // last, so a first setup that fails leaves none and can simply be run again. A VARN.EXE of
  // another program is kept as a VARN.DEF is; one of histavo's own is brought up to date.
  RefuseReadOnly(program);
  const std::optional<std::vector<uint8_t>> self = platform::ReadWholeFile(program_path);
  if (!self) throw Fault{"unable to read " + program_path};
  const Fault program_exists{program +
                             " exists already and is not histavo (--replace writes over it)"};
  const bool ours = platform::NameTaken(program) && IsOurProgram(program, *self);
  if (platform::NameTaken(program) && !ours && !replace) throw program_exists;
  WriteSetupFile(program, *self, replace || ours, program_exists);
  std::filesystem::permissions(
      platform::ResolvePath(program),
      std::filesystem::perms::owner_all | std::filesystem::perms::group_read |
          std::filesystem::perms::group_exec | std::filesystem::perms::others_read |
          std::filesystem::perms::others_exec,
      error);
  if (error) throw Fault{"unable to make " + program + " executable"};

  const history::SiblingConfigRecord config = NewSiblingConfig(current);
  WriteSetupFile(config_path, config.bytes, replace, config_exists);
  out << config_path << " written: current history "
      << (current.empty() ? std::string("(none)") : current) << ", printer "
      << history::SiblingPrinterName(config) << "\n";
  out << program << " installed\n";
}

}  // namespace

std::string HelpText() {
  return std::string(
             "histavo keeps the draw history files (*.SLH) that VARNW reads: it imports and\n"
             "exports them as CSV, adds drawings, lists them, and sets up a directory so that\n"
             "VARNW finds it as its draw history program.\n\n") +
         kUsage +
         "\n"
         "  histavo --help       shows this text\n"
         "  histavo --version    shows the version\n"
         "\n"
         "See histavo(1) and slh(5).\n";
}

int RunHistavo(const std::vector<std::string>& arguments, const std::string& program_path,
               std::ostream& out, std::ostream& err) {
  try {
    // What a killed histavo left beside the history files here.
    platform::RemoveLeftoverTemporaries("", {"*.SLH"});
    if (arguments.empty()) throw UsageFault("");
    const std::string& command = arguments[0];
    const std::span<const std::string> rest = std::span(arguments).subspan(1);
    if (command == "import") {
      Import(rest, out, err);
    } else if (command == "add") {
      Add(rest, out, err);
    } else if (command == "export") {
      Export(rest, out, err);
    } else if (command == "list") {
      List(rest, out, err);
    } else if (command == "setup") {
      Setup(rest, program_path, out);
    } else {
      throw UsageFault("unknown command \"" + command + "\"");
    }
  } catch (const Fault& fault) {
    if (!fault.message.empty()) err << fault.message << "\n";
    if (fault.usage) out << kUsage;
    return 1;
  }
  return 0;
}

}  // namespace histavo
