#include "tools/append/bin_wheel.h"

#include <array>
#include <optional>

#include "wheellib/combinations.h"
#include "wheellib/wheel_id.h"

namespace {

constexpr size_t kRecordFormSize = kVersion2RecordSize;  // 82
constexpr size_t kShortFormSize = 76;
constexpr int kMaxGames = 16383;

// The fields of a BIN header in the short form's terms; reserved bytes are not kept.
struct BinHeader {
  int pick = 0;     // k, power numbers included
  int power = 0;    // P
  int numbers = 0;  // N
  int games = 0;    // G
  int win = 0;      // w
  int right = 0;    // m
  // The 30 prize words T1..T30 of the short form: prize_words[i - 1] is T(i).
  std::array<uint16_t, 30> prize_words{};
};

uint16_t ProductIn16Bits(int a, int b) { return static_cast<uint16_t>(a * b); }

BinHeader HeaderFromRecordForm(std::span<const uint8_t> record) {
  BinHeader header;
  header.pick = record[6];
  header.numbers = record[7];
  header.games = GetWord(&record[8]);
  header.power = record[21] >> 6;
  header.win = (record[21] >> 3) & 7;
  header.right = record[21] & 7;
  auto minimum = [&](int r, int h) {
    return Version2PrizeWord(record.data(), Version2Prize::kMinimum, r, h).value_or(0);
  };
  auto maximum = [&](int r, int h) {
    return Version2PrizeWord(record.data(), Version2Prize::kMaximum, r, h).value_or(0);
  };
  int k = header.pick;
  int t = 0;  // T1..T10 minimum counts, T20..T29 maximum counts
  for (int r = k; r >= k - 3; --r) {
    for (int h = r; h >= k - 3; --h) {
      header.prize_words[t] = minimum(r, h);
      header.prize_words[19 + t] = maximum(r, h);
      ++t;
    }
  }
  // Below pick size 7, row 7 of the maximum counts holds the without-jackpot counts.
  if (k < 7) {
    for (int i = 0; i < 4; ++i) header.prize_words[15 + i] = maximum(7, k - i);
  }
  return header;
}

BinHeader HeaderFromShortForm(std::span<const uint8_t> bytes) {
  BinHeader header;
  header.numbers = bytes[1];
  header.pick = bytes[3] >> 4;
  header.power = bytes[3] & 15;
  header.games = GetWord(&bytes[4]);
  header.win = bytes[6] >> 4;
  header.right = bytes[6] & 15;
  for (size_t i = 0; i < header.prize_words.size(); ++i) {
    header.prize_words[i] = GetWord(&bytes[15 + 2 * i]);
  }
  return header;
}

// The identifier of the header's wheel, unless a field does not fit its place in it (an
// identifier that names a different wheel than its games would corrupt the library).
std::optional<WheelId> IdentifierOf(const BinHeader& h) {
  WheelId id = MakeWheelId(h.pick, h.power, h.numbers, h.games, h.win, h.right);
  bool fits = PickSizeOf(id) == h.pick && PowerNumbersOf(id) == h.power &&
              NumbersUsedOf(id) == h.numbers && GamesOf(id) == h.games &&
              WinSizeOf(id) == h.win && RightSizeOf(id) == h.right;
  if (!fits) return std::nullopt;
  return id;
}

// Drops the power positions of each game and shifts the others down by P, checking that
// what remains is k' ascending positions from 1..N'.
std::optional<std::vector<uint8_t>> StoredGamesOf(std::span<const uint8_t> games,
                                                  const BinHeader& h) {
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

BinWheel Verdict(BinVerdict verdict) {
  BinWheel wheel;
  wheel.verdict = verdict;
  return wheel;
}

}  // namespace

BinWheel ReadBinWheel(std::span<const uint8_t> file) {
  if (file.size() < kRecordFormSize || file.size() > kLargestBinFile) {
    return Verdict(BinVerdict::kIgnored);
  }
  BinHeader header;
  size_t games_offset;
  if (file[0] < 32 &&
      file.size() - kRecordFormSize == ProductIn16Bits(file[6], GetWord(&file[8]))) {
    header = HeaderFromRecordForm(file.first(kRecordFormSize));
    games_offset = kRecordFormSize;
  } else {
    header = HeaderFromShortForm(file.first(kShortFormSize));
    games_offset = kShortFormSize;
    if (file.size() - kShortFormSize != ProductIn16Bits(header.pick, header.games)) {
      return Verdict(BinVerdict::kIgnored);
    }
  }
  if (header.games > kMaxGames) return Verdict(BinVerdict::kTooManyGames);
  size_t game_bytes = static_cast<size_t>(header.pick) * static_cast<size_t>(header.games);
  if (file.size() - games_offset < game_bytes) return Verdict(BinVerdict::kDefective);
  if (header.pick < 3 || header.pick > 7) return Verdict(BinVerdict::kWrongBetSize);

  auto id = IdentifierOf(header);
  int stored_pick = header.pick - header.power;
  int stored_numbers = header.numbers - header.power;
  if (!id || stored_pick < 1 || stored_numbers < stored_pick) {
    return Verdict(BinVerdict::kDefective);
  }
  BinWheel wheel;
  wheel.full_wheel = header.win == header.pick && header.right == header.pick;
  if (wheel.full_wheel) {
    // Its games are generated on unpacking, so their count must be all the combinations.
    if (Binomial(stored_numbers, stored_pick) != static_cast<uint64_t>(header.games)) {
      return Verdict(BinVerdict::kDefective);
    }
  } else {
    auto stored = StoredGamesOf(file.subspan(games_offset, game_bytes), header);
    if (!stored) return Verdict(BinVerdict::kDefective);
    wheel.stored_games = std::move(*stored);
  }

  PrizeCounts counts{};
  const auto& t = header.prize_words;
  for (int i = 0; i < 10; ++i) counts[i] = t[i];            // T1..T10
  for (int i = 0; i < 3; ++i) counts[10 + i] = t[16 + i];   // T17..T19
  for (int i = 0; i < 10; ++i) counts[13 + i] = t[19 + i];  // T20..T29
  wheel.record.set_id(*id);
  if (!PackPrizeTable(counts, wheel.record.prize_table())) return Verdict(BinVerdict::kDefective);
  wheel.verdict = BinVerdict::kValid;
  return wheel;
}
