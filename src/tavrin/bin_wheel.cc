/*
 * Checks one BIN wheel file and turns it into a directory record with its stored games.
 * ReadBinWheel checks, in a fixed order, the size, the header form, the game count, the game bytes
 * and the pick size, then the checked identifier and CheckWheel. It then strips the power
 * positions through StoredGamesOf and packs the prize table. Each failure returns a BinWheel
 * carrying only its verdict, so the order of the checks decides the verdict a file with several
 * faults gets.
 */
#include "tavrin/bin_wheel.h"

#include <optional>

#include "wheellib/wheel_header.h"
#include "wheellib/wheel_validity.h"

using wheellib::CheckedWheelId;
using wheellib::CheckWheel;
using wheellib::HasRecordFormHeader;
using wheellib::kBinRecordFormSize;
using wheellib::kBinShortFormSize;
using wheellib::PackPrizeTable;
using wheellib::ReadShortFormHeader;
using wheellib::ReadVersion2Header;
using wheellib::WheelFault;
using wheellib::WheelHeader;

namespace {

constexpr int kMaxGames = 16383;

// The product wraps at 16 bits, as the header's size field does: pick 7 with 10000 games gives
// 70000, taken as 4464.
uint16_t ProductIn16Bits(int a, int b) { return static_cast<uint16_t>(a * b); }

// Drops the power positions of each game and shifts the others down by P, checking that
// what remains is k' ascending positions from 1..N'.
std::optional<std::vector<uint8_t>> StoredGamesOf(std::span<const uint8_t> games,
                                                  const WheelHeader& h) {
  int stored_pick = h.pick - h.power;
  int stored_numbers = h.numbers - h.power;
  std::vector<uint8_t> stored;
  stored.reserve(static_cast<size_t>(h.games) * static_cast<size_t>(stored_pick));
  for (int g = 0; g < h.games; ++g) {
    // Each game occupies pick bytes in the file, and its first power bytes are skipped.
    const uint8_t* game = &games[static_cast<size_t>(g) * static_cast<size_t>(h.pick)];
    int previous = 0;
    for (int j = h.power; j < h.pick; ++j) {
      // With P = 1, byte 5 becomes position 4. Because previous starts at 0, positions must be at
      // least 1 and strictly rising, which rejects repeats.
      int position = game[j] - h.power;
      if (position <= previous || position > stored_numbers) return std::nullopt;
      stored.push_back(static_cast<uint8_t>(position));
      previous = position;
    }
  }
  return stored;
}

BinWheel Verdict(BinVerdict verdict) {
  BinWheel wheel;
  wheel.verdict = verdict;
  return wheel;
}

}  // namespace

BinWheel ReadBinWheel(std::span<const uint8_t> file) {
  if (file.size() < kBinRecordFormSize || file.size() > kLargestBinFile) {
    return Verdict(BinVerdict::kIgnored);
  }
  WheelHeader header;
  size_t games_offset;
  if (HasRecordFormHeader(file)) {
    header = ReadVersion2Header(file.first<kBinRecordFormSize>());
    games_offset = kBinRecordFormSize;
  } else {
    header = ReadShortFormHeader(file.first<kBinShortFormSize>());
    games_offset = kBinShortFormSize;
    // Only the short form must match its size exactly; a record-form file may carry bytes after
    // its games.
    if (file.size() - kBinShortFormSize != ProductIn16Bits(header.pick, header.games)) {
      return Verdict(BinVerdict::kIgnored);
    }
  }
  // This is checked before the game bytes, so a file with too many games gets this verdict rather
  // than kDefective.
  if (header.games > kMaxGames) return Verdict(BinVerdict::kTooManyGames);
  size_t game_bytes = static_cast<size_t>(header.pick) * static_cast<size_t>(header.games);
  if (file.size() - games_offset < game_bytes) return Verdict(BinVerdict::kDefective);
  if (header.pick < 3 || header.pick > 7) return Verdict(BinVerdict::kWrongBetSize);

  auto id = CheckedWheelId(header);
  if (!id) return Verdict(BinVerdict::kDefective);
  BinWheel wheel;
  // A full wheel wins with k right out of k picked.
  wheel.full_wheel = header.win == header.pick && header.right == header.pick;
  // Its games are generated on unpacking, so a full wheel's count must be all the combinations.
  switch (CheckWheel(*id, wheel.full_wheel)) {
    case WheelFault::kNone:
      break;
    case WheelFault::kTooManyNumbers:
      return Verdict(BinVerdict::kTooManyNumbers);
    default:
      return Verdict(BinVerdict::kDefective);
  }
  // A full wheel keeps stored_games empty, since its games are made on unpacking.
  if (!wheel.full_wheel) {
    auto stored = StoredGamesOf(file.subspan(games_offset, game_bytes), header);
    if (!stored) return Verdict(BinVerdict::kDefective);
    wheel.stored_games = std::move(*stored);
  }

  wheel.record.set_id(*id);
  // A prize table that cannot be packed makes the wheel defective; the identifier already set is
  // discarded with it.
  if (!PackPrizeTable(header.counts, wheel.record.prize_table())) {
    return Verdict(BinVerdict::kDefective);
  }
  wheel.verdict = BinVerdict::kValid;
  return wheel;
}
