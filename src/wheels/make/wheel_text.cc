/*
 * Reads and writes a wheel's text form: '#' comment lines, a "wheel K N W M P G" line, a "prizes"
 * line of kPrizeEntries counts, then G lines of one character per position. ParseWheelText is a
 * reader whose state moves only forward, from the wheel line to the prizes to the games; WheelText
 * writes the same order, so its output reads back. WheelTextFileName names the file after the five
 * sizes.
 */
#include "wheels/make/wheel_text.h"

#include "text/text_format.h"
#include "text/whole_number.h"
#include "wheels/make/recipe.h"

namespace wheels {

using text::ParseWholeNumber;

namespace {

// Character i stands for position i + 1: '1' is position 1, 'A' is 10 and 'a' is 36, with 61
// characters in all.
constexpr std::string_view kPositionCharacters =
    "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The numbers after `keyword`, each at most `max`; nullopt when the line is anything else.
std::optional<std::vector<uint64_t>> NumbersAfter(std::string_view line, std::string_view keyword,
                                                  size_t count, uint64_t max) {
  const std::vector<std::string_view> words = Fields(line);
  // The word count must be exact: "wheel 6 49 3 3 0", with five numbers, fails.
  if (words.size() != count + 1 || words[0] != keyword) return std::nullopt;
  std::vector<uint64_t> numbers;
  for (size_t i = 1; i < words.size(); ++i) {
    // A word that ParseWholeNumber rejects makes the whole line fail.
    const auto value = ParseWholeNumber(words[i], max);
    if (!value) return std::nullopt;
    numbers.push_back(*value);
  }
  return numbers;
}

}  // namespace

TextWheelRead ParseWheelText(std::string_view text) {
  TextWheelRead read;
  TextWheel result;
  Wheel& wheel = result.wheel;
  // Blank and '#' lines are skipped in every state.
  enum class Expect { kWheel, kPrizes, kGame } expect = Expect::kWheel;
  uint64_t games = 0;
  int line_number = 0;
  while (!text.empty()) {
    ++line_number;
    std::string_view line = TakeLine(text);
    // The carriage return is stripped so that the length check on game lines reads CRLF files
    // alike.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    if (expect == Expect::kWheel) {
      // Pick size, numbers used and the game count are bounded by a wheel's limits; win, right and
      // power are bounded here only by 65535.
      const auto values = NumbersAfter(line, "wheel", 6, 65535);
      if (!values || (*values)[0] > kMaxPickSize || (*values)[1] > kMaxNumbersUsed ||
          (*values)[5] > static_cast<uint64_t>(kMaxGames)) {
        read.error = where + "expected wheel K N W M P G within a wheel's limits";
        return read;
      }
      wheel.pick_size = static_cast<int>((*values)[0]);
      wheel.numbers_used = static_cast<int>((*values)[1]);
      wheel.win_size = static_cast<int>((*values)[2]);
      wheel.right_size = static_cast<int>((*values)[3]);
      wheel.power_numbers = static_cast<int>((*values)[4]);
      games = (*values)[5];
      expect = Expect::kPrizes;
    } else if (expect == Expect::kPrizes) {
      const auto values = NumbersAfter(line, "prizes", kPrizeEntries, 65535);
      if (!values) {
        read.error = where + "expected prizes and 23 counts 0..65535";
        return read;
      }
      // Each count fits in 16 bits, since every number on the line was bounded by 65535.
      for (int e = 0; e < kPrizeEntries; ++e)
        result.counts[e] = static_cast<uint16_t>((*values)[e]);
      expect = Expect::kGame;
    } else {
      // Checked before the line is read, so a surplus game is reported at its own line.
      if (wheel.GameCount() >= static_cast<int>(games)) {
        read.error = where + "more games than the " + std::to_string(games) + " stated";
        return read;
      }
      // A game has exactly pick-size characters: with a pick of 6, "13579B".
      if (line.size() != static_cast<size_t>(wheel.pick_size)) {
        read.error = where + "a game of " + std::to_string(wheel.pick_size) +
                     " positions, one character each, was expected";
        return read;
      }
      for (char c : line) {
        const size_t position = kPositionCharacters.find(c);
        if (position == std::string_view::npos) {
          read.error =
              where + "'" + text::ShownField(std::string_view(&c, 1)) + "' names no position";
          return read;
        }
        wheel.positions.push_back(static_cast<uint8_t>(position + 1));
      }
    }
  }
  // This also catches text with no wheel or prizes line; G = 1 gives "game does".
  if (expect != Expect::kGame || wheel.GameCount() != static_cast<int>(games)) {
    read.error = "the text ends before its " + std::to_string(games) +
                 (games == 1 ? " game does" : " games do");
    return read;
  }
  read.wheel = std::move(result);
  return read;
}

std::string WheelText(const Wheel& wheel, const PrizeCounts& counts,
                      const std::vector<std::string>& comments) {
  std::string text;
  // The comments go first, where the reader skips them.
  for (const std::string& comment : comments) text += "# " + comment + "\n";
  text += "wheel " + std::to_string(wheel.pick_size) + " " + std::to_string(wheel.numbers_used) +
          " " + std::to_string(wheel.win_size) + " " + std::to_string(wheel.right_size) + " " +
          std::to_string(wheel.power_numbers) + " " + std::to_string(wheel.GameCount()) + "\n";
  text += "prizes";
  for (uint16_t count : counts) text += " " + std::to_string(count);
  text += "\n";
  // The positions are stored flat; a line ends after every pick-size positions, so 12 positions
  // with a pick of 6 make two lines.
  for (size_t i = 0; i < wheel.positions.size(); ++i) {
    text += kPositionCharacters[wheel.positions[i] - 1];
    if ((i + 1) % static_cast<size_t>(wheel.pick_size) == 0) text += "\n";
  }
  return text;
}

// 6 49 3 3 0 gives "6-49-3-3-0.txt", one file for each set of sizes.
std::string WheelTextFileName(const Wheel& wheel) {
  return std::to_string(wheel.pick_size) + "-" + std::to_string(wheel.numbers_used) + "-" +
         std::to_string(wheel.win_size) + "-" + std::to_string(wheel.right_size) + "-" +
         std::to_string(wheel.power_numbers) + ".txt";
}

}  // namespace wheels
