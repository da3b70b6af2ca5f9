#include "wheellib/appended_wheel.h"

#include <optional>

#include "wheellib/bin_file.h"
#include "wheellib/wheel_header.h"

namespace wheellib {

namespace {

// Drops the power positions of each game and shifts the others down by P, checking that
// what remains is k' ascending positions from 1..N'.
std::optional<std::vector<uint8_t>> StoredGamesOf(std::span<const uint8_t> games,
                                                  const WheelHeader& h) {
  int stored_pick = h.pick - h.power;
  int stored_numbers = h.numbers - h.power;
  std::vector<uint8_t> stored;
  stored.reserve(static_cast<size_t>(h.games) * static_cast<size_t>(stored_pick));
  for (int g = 0; g < h.games; ++g) {
    const uint8_t* game = &games[static_cast<size_t>(g) * static_cast<size_t>(h.pick)];
    int previous = 0;
    for (int j = h.power; j < h.pick; ++j) {
      int position = game[j] - h.power;
      if (position <= previous || position > stored_numbers) return std::nullopt;
      stored.push_back(static_cast<uint8_t>(position));
      previous = position;
    }
  }
  return stored;
}

AppendedWheel Verdict(WheelVerdict verdict) {
  AppendedWheel wheel;
  wheel.verdict = verdict;
  return wheel;
}

}  // namespace

AppendedWheel ReadAppendedWheel(std::span<const uint8_t> bytes) {
  const BinFile file = ReadBinFile(bytes);
  if (file.verdict != WheelVerdict::kSound) return Verdict(file.verdict);
  const WheelHeader& header = file.header;
  if (Breaks(header, WheelVerdict::kWrongBetSize)) {
    return Verdict(WheelVerdict::kWrongBetSize);
  }
  const std::optional<WheelId> id = CheckedWheelId(header);
  if (!id) return Verdict(WheelVerdict::kNotAnIdentifier);
  AppendedWheel wheel;
  wheel.full_wheel = header.full_wheel;
  // Its games are generated on unpacking, so a full wheel's count must be all the combinations.
  const WheelVerdict held = CheckLibraryWheel(FieldsOf(*id, wheel.full_wheel));
  if (held != WheelVerdict::kSound) return Verdict(held);
  if (!wheel.full_wheel) {
    auto stored = StoredGamesOf(file.games, header);
    if (!stored) return Verdict(WheelVerdict::kGamesOutOfOrder);
    wheel.stored_games = std::move(*stored);
  }

  wheel.record.set_id(*id);
  if (!PackPrizeTable(header.counts, wheel.record.prize_table())) {
    return Verdict(WheelVerdict::kPrizeTableTooLarge);
  }
  wheel.verdict = WheelVerdict::kSound;
  return wheel;
}

}  // namespace wheellib
