/*
 * Reads games from plain text line by line through a block reader and stops at the first fault.
 * Each line is split on separators, every number is checked against N (or kMaxPlayedNumbers when N
 * is 0), and the game is sorted. The first game fixes the pick size, and every later game must
 * match it and hold the power numbers. A repeated game is kept once with a warning, up to
 * kMostWarningsShown, and the rest are counted in one closing warning. The game count is capped by
 * MostGames for the pick size, and N defaults to the largest number seen.
 */
#include "wheels/make/plain_wheel.h"

#include <algorithm>
#include <map>

#include "text/text_format.h"
#include "text/whole_number.h"

namespace wheels {

using text::ParseWholeNumber;

namespace {

// Because the dash separates numbers, "1-2-3" reads as three numbers and "-5" reads as 5; no sign
// ever reaches ReadGame.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == ';' || c == '-' || c == '\r';
}

// Splits the line into runs of non-separators, so "1, 2;3" gives "1", "2" and "3", and empty runs
// between separators are dropped.
std::vector<std::string_view> Numbers(std::string_view line) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

std::string Count(size_t count, const char* word) {
  return std::to_string(count) + " " + word + (count == 1 ? "" : "s");
}

// The game of one line, ascending; the fault in words when it has one.
std::string ReadGame(const std::vector<std::string_view>& words, int highest,
                     std::vector<uint8_t>& game) {
  for (std::string_view word : words) {
    // Only digits pass, so "+3", "3.0" or a '#' inside a line is refused here as not a number.
    if (!std::all_of(word.begin(), word.end(), [](char c) { return c >= '0' && c <= '9'; })) {
      return "'" + text::ShownField(word) + "' is not a number";
    }
    // A value above `highest` makes ParseWholeNumber return nothing, and 0 fails the `< 1` test.
    // Both give the same "outside" message.
    const auto value = ParseWholeNumber(word, static_cast<uint64_t>(highest));
    if (!value || *value < 1) {
      return text::ShownField(word) + " is outside 1.." + std::to_string(highest);
    }
    game.push_back(static_cast<uint8_t>(*value));
  }
  // Sorting makes any repeat adjacent, so adjacent_find finds it, and it leaves the game ascending
  // as the wheel stores it.
  std::sort(game.begin(), game.end());
  const auto twice = std::adjacent_find(game.begin(), game.end());
  if (twice != game.end()) return std::to_string(*twice) + " appears twice in the game";
  return "";
}

std::string GameSizeProblem(int size, int power_numbers) {
  if (size < wheellib::kMinAppendPickSize || size > wheellib::kMaxAppendPickSize) {
    return "a game of " + Count(static_cast<size_t>(size), "number") +
           "; a library holds games of " + std::to_string(wheellib::kMinAppendPickSize) + " to " +
           std::to_string(wheellib::kMaxAppendPickSize);
  }
  // A game needs at least one number besides its power numbers.
  if (power_numbers >= size) {
    return "a game of " + std::to_string(size) + " cannot hold more than its " +
           Count(static_cast<size_t>(power_numbers), "power number");
  }
  return "";
}

}  // namespace

PlainWheelRead ReadPlainWheel(std::string_view text, const PlainWheelSettings& settings) {
  return ReadPlainWheel(text::WholeText(text), settings);
}

PlainWheelRead ReadPlainWheel(const text::ReadBlock& read_block,
                              const PlainWheelSettings& settings) {
  PlainWheelRead read;
  // With no N given, numbers are checked only against the largest any wheel may use. N is set from
  // the games at the end.
  const int highest =
      settings.numbers_used > 0 ? settings.numbers_used : wheellib::kMaxPlayedNumbers;
  const int p = settings.power_numbers;
  Wheel wheel;
  wheel.power_numbers = p;
  // Maps each game, already sorted, to the line it was first read on, so "3 1 2" and "1 2 3" count
  // as the same game.
  std::map<std::vector<uint8_t>, int> line_of_game;
  size_t most_games = 0;
  int largest = 0;
  int line_number = 0;
  size_t repeats = 0;
  text::BlockLines lines(read_block, kMaxPlainLineLength);
  for (std::string read_line;;) {
    const text::BlockLines::Next next = lines.NextLine(read_line);
    if (next == text::BlockLines::Next::kEnd) break;
    ++line_number;
    if (next == text::BlockLines::Next::kTooLong) {
      read.error = "line " + std::to_string(line_number) + ": longer than " +
                   std::to_string(kMaxPlainLineLength) + " characters, more than a game can be";
      return read;
    }
    std::string_view line = read_line;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";  // as some editors begin a file
    // A byte order mark is stripped only at the start of the first line.
    if (line_number == 1 && line.starts_with(kByteOrderMark))
      line.remove_prefix(kByteOrderMark.size());
    const size_t first = line.find_first_not_of(" \t\r");
    // A line counts as a comment only when '#' is its first non-blank character.
    if (first == std::string_view::npos || line[first] == '#') continue;
    const std::vector<std::string_view> words = Numbers(line);
    // A line of separators alone, such as ",,,", is skipped like a blank one.
    if (words.empty()) continue;
    const std::string where = "line " + std::to_string(line_number) + ": ";
    std::vector<uint8_t> game;
    std::string problem = ReadGame(words, highest, game);
    const int size = static_cast<int>(game.size());
    // Only the first game is held to the library's size range; later games are only compared with
    // its size. `most_games` is fixed by that first size.
    if (problem.empty() && wheel.pick_size == 0) {
      problem = GameSizeProblem(size, p);
      wheel.pick_size = size;
      most_games = static_cast<size_t>(wheellib::MostGames(size));
    } else if (problem.empty() && size != wheel.pick_size) {
      problem =
          Count(game.size(), "number") + ", the first game has " + std::to_string(wheel.pick_size);
    }
    // The game is sorted, distinct and starts at 1 or more, so power numbers 1..P must be exactly
    // its first P entries. With P = 2, "1 2 7 ..." passes and "1 3 7 ..." fails at power 2.
    for (int power = 1; problem.empty() && power <= p; ++power) {
      if (game[power - 1] != power) {
        problem = "the power number " + std::to_string(power) + " is not in the game (--power " +
                  std::to_string(p) + " puts 1.." + std::to_string(p) + " in every game)";
      }
    }
    if (!problem.empty()) {
      read.error = where + problem;
      return read;
    }
    const auto [seen, added] = line_of_game.emplace(game, line_number);
    if (!added) {
      if (++repeats <= kMostWarningsShown) {
        read.warnings.push_back(where + "the same game as line " + std::to_string(seen->second) +
                                ", kept once");
      }
      continue;
    }
    // The count is tested before the new game is added, so reading fails on the first new game
    // beyond `most_games`.
    if (static_cast<size_t>(wheel.GameCount()) >= most_games) {
      read.error = where + "more than " + std::to_string(most_games) + " games; a wheel of " +
                   std::to_string(wheel.pick_size) + " numbers a game holds at most " +
                   std::to_string(most_games);
      return read;
    }
    wheel.positions.insert(wheel.positions.end(), game.begin(), game.end());
    // The game is sorted, so its last number is its largest.
    largest = std::max<int>(largest, game.back());
  }
  if (repeats > kMostWarningsShown) {
    read.warnings.push_back(std::to_string(repeats - kMostWarningsShown) +
                            " more lines repeat an earlier game, each kept once");
  }
  // The line count in the message covers every line read, blank and comment lines included.
  if (wheel.GameCount() == 0) {
    read.error =
        "no games (" + Count(static_cast<size_t>(line_number), "line") + ", none of them a game)";
    return read;
  }
  wheel.numbers_used = settings.numbers_used > 0 ? settings.numbers_used : largest;
  read.wheel = std::move(wheel);
  return read;
}

}  // namespace wheels
