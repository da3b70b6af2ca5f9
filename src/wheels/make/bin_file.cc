/*
 * Turns the bytes of a BIN file into a Wheel through the shared reader and puts each length
 * verdict into words. ReadBinWheel reads the header and games first and only when that fails tests
 * whether the bytes are text, so a readable BIN file is never called text. The other functions say
 * whether the append tool would skip or refuse a wheel, and EncodeShortFormBin copies the wheel's
 * fields into a header for the shared writer.
 */
#include "wheels/make/bin_file.h"

#include "text/text_format.h"
#include "wheellib/wheel_limits.h"
#include "wheellib/wheel_validity.h"

namespace wheels {

namespace {

// No control character but the blanks and line ends a text has. A BIN wheel always has some: its
// header words hold zero bytes, and its positions are small numbers.
bool IsText(std::span<const uint8_t> bytes) {
  // Empty input counts as not text, so the reader's own error stands.
  if (bytes.empty()) return false;
  for (const uint8_t byte : bytes) {
    const bool blank_or_line_end = byte == '\t' || byte == '\n' || byte == '\r' || byte == '\f';
    // Tab, line feed, carriage return and form feed pass; any other byte below 0x20, or 0x7F,
    // marks the file as not text. Bytes 0x80 and above pass, so UTF-8 text counts as text.
    if ((byte < 0x20 && !blank_or_line_end) || byte == 0x7F) return false;
  }
  return true;
}

BinReadResult ReadHeaderAndGames(std::span<const uint8_t> bytes) {
  BinReadResult result;
  const wheellib::BinFile file = wheellib::ReadBinFile(bytes);
  const wheellib::WheelHeader& header = file.header;
  const std::string size = std::to_string(bytes.size()) + (bytes.size() == 1 ? " byte" : " bytes");
  const std::string games = text::Plural(header.games, "game");
  const std::string pick = std::to_string(header.pick);
  const std::string game_bytes = std::to_string(file.game_bytes);
  // The length verdicts are reported first, each with the sizes that disagree; the other verdicts
  // fall through to the checks below.
  switch (file.verdict) {
    case wheellib::WheelVerdict::kBinTooShort:
      result.error = "the file has " + size + "; a BIN wheel has at least " +
                     std::to_string(wheellib::kBinRecordFormSize) + " (the append tool skips it)";
      return result;
    case wheellib::WheelVerdict::kBinGameBytesOver16Bits:
      result.error = "its " + games + " of " + pick + " take " + game_bytes +
                     " bytes, more than the " + std::to_string(wheellib::kMaxBinGameBytes) +
                     " a short-form BIN file can hold (the append tool skips it)";
      return result;
    case wheellib::WheelVerdict::kBinSizeMismatch:
      result.error = "the file has " + size + ", but its header (" + games + " of " + pick +
                     ") asks for " + std::to_string(file.header_size + file.game_bytes) +
                     " (the append tool skips it)";
      return result;
    case wheellib::WheelVerdict::kTooManyGames:
      result.error = games + ": a wheel has at most " + std::to_string(kMaxGames);
      return result;
    default:
      break;
  }
  // A zero pick or game count is refused before the cut-games check, since either makes the game
  // bytes meaningless.
  if (header.pick == 0 || header.games == 0) {
    result.error = "the header gives a pick size of " + pick + " and " + games;
    return result;
  }
  if (file.verdict == wheellib::WheelVerdict::kGamesCut) {
    result.error = "the games cannot be read in full: " + games + " of " + pick + " need " +
                   game_bytes + " bytes, the file holds " + std::to_string(file.bytes_after_header);
    return result;
  }
  BinWheel bin;
  bin.form = file.form;
  Wheel& w = bin.wheel;
  w.pick_size = header.pick;
  w.power_numbers = header.power;
  w.numbers_used = header.numbers;
  w.win_size = header.win;
  w.right_size = header.right;
  // The positions are copied as read and not checked here.
  w.positions.assign(file.games.begin(), file.games.end());
  bin.stated = header.counts;
  bin.statable = header.statable;
  result.wheel = std::move(bin);
  return result;
}

}  // namespace

BinReadResult ReadBinWheel(std::span<const uint8_t> bytes) {
  BinReadResult result = ReadHeaderAndGames(bytes);
  // The text test runs only when the read failed, and its message replaces the read error.
  if (!result.wheel && IsText(bytes)) {
    result.text = true;
    result.error = "the file is text, not a BIN wheel";
  }
  return result;
}

std::string ShortFormProblem(const Wheel& wheel) {
  // One byte per position on top of the short-form header: per the header's comment, one pick-4
  // game gives 76 + 4 = 80 bytes, below 82, so it is reported.
  const size_t size = wheellib::kBinShortFormSize + wheel.positions.size();
  if (size >= wheellib::kBinRecordFormSize) return "";
  return "its BIN file would have " + std::to_string(size) + " bytes, fewer than the " +
         std::to_string(wheellib::kBinRecordFormSize) +
         " the append tool reads first, so it would be skipped";
}

std::string AppendRefusal(const Wheel& wheel) {
  const wheellib::WheelFields fields = FieldsOf(wheel);
  // The pick size is tested on its own first, so a wrong pick size gets a message naming the range
  // taken rather than the library's general refusal.
  if (wheellib::Breaks(fields, wheellib::WheelVerdict::kWrongBetSize)) {
    return "tavrin adds wheels of " + std::to_string(wheellib::kMinAppendPickSize) + " to " +
           std::to_string(wheellib::kMaxAppendPickSize) + " numbers a game, not " +
           std::to_string(fields.pick);
  }
  const wheellib::WheelVerdict verdict = wheellib::CheckLibraryWheel(fields);
  if (verdict == wheellib::WheelVerdict::kSound) return "";
  return "tavrin will refuse it: the wheel " + wheellib::LibraryRefusalText(verdict);
}

std::vector<uint8_t> EncodeShortFormBin(const Wheel& wheel, const PrizeCounts& counts) {
  wheellib::WheelHeader header;
  header.pick = wheel.pick_size;
  header.power = wheel.power_numbers;
  header.numbers = wheel.numbers_used;
  // The game count is derived from the positions rather than kept in the wheel.
  header.games = wheel.GameCount();
  header.win = wheel.win_size;
  header.right = wheel.right_size;
  header.counts = counts;
  return wheellib::EncodeShortFormBin(header, wheel.positions);
}

}  // namespace wheels
