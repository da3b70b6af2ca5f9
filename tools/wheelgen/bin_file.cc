/*
 * Reads and writes BIN wheel files. ReadBinWheel tells the record form from the short form by the
 * first byte and the game-byte count. It then reads the dimensions and the games, followed by the
 * stated prize counts from that form's own layout. EncodeShortFormBin writes only the short form,
 * and ShortFormProblem reports when such a file would be too small for the append tool.
 * ShortWordOf places prize entries in the short form for both reading and writing.
 */
#include "wheelgen/bin_file.h"

namespace wheelgen {

namespace {

constexpr size_t kShortPrizeWords = 15;   // offset of T1 in the short form
constexpr size_t kMaxGamesField = 16383;

// Short-form prize word T<t> (1-based) for each library entry.
int ShortWordOf(int entry) {
  // For example, entry 0 is T1, the first without-jackpot entry is T17 and the first maximum entry
  // is T20.
  if (entry < kWithoutJackpotStart) return entry + 1;               // T1..T10
  if (entry < kMaximumStart) return 17 + entry - kWithoutJackpotStart;  // T17..T19
  return 20 + entry - kMaximumStart;                                 // T20..T29
}

void ReadShortCounts(std::span<const uint8_t> bytes, BinWheel& out) {
  for (int e = 0; e < kPrizeEntries; ++e) {
    // Word T<t> sits at byte 15 + 2*(t-1), so T17 is at byte 47; every short-form entry is
    // statable.
    out.stated[e] = GetWord(&bytes[kShortPrizeWords + 2 * (ShortWordOf(e) - 1)]);
    out.statable[e] = true;
  }
}

void ReadRecordCounts(std::span<const uint8_t> bytes, BinWheel& out) {
  const int k = out.wheel.pick_size;
  // An entry with no word in the record layout is marked not statable, with 0 stated.
  auto take = [&](int entry, Version2Prize kind, int r, int h) {
    std::optional<uint16_t> word = Version2PrizeWord(bytes.data(), kind, r, h);
    out.statable[entry] = word.has_value();
    out.stated[entry] = word.value_or(0);
  };
  for (int row = 0; row < 4; ++row) {
    // A triangle of 10 cells. For k = 6, row 0 takes 6 right with 6, 5, 4, 3 hit, and row 3 takes
    // 3 right with 3 hit.
    for (int column = 0; column <= 3 - row; ++column) {
      const int r = k - row;
      const int entry = MinimumEntry(row, column);
      take(entry, Version2Prize::kMinimum, r, r - column);
      take(kMaximumStart + entry, Version2Prize::kMaximum, r, r - column);
    }
  }
  // Below pick 7 the maximum row for 7 correct holds the without-jackpot counts instead.
  for (int i = 0; i < 3; ++i) {
    if (k < 7) {
      // For k = 6 the three entries take 5, 4 and 3 hit from the 7-correct maximum row.
      take(kWithoutJackpotStart + i, Version2Prize::kMaximum, 7, k - 1 - i);
    } else {
      out.statable[kWithoutJackpotStart + i] = false;
      out.stated[kWithoutJackpotStart + i] = 0;
    }
  }
}

}  // namespace

BinReadResult ReadBinWheel(std::span<const uint8_t> bytes) {
  BinReadResult result;
  const size_t size = bytes.size();
  if (size < kRecordHeaderSize) {
    result.error = "the file has " + std::to_string(size) +
                   " bytes; a BIN wheel has at least 82 (the append tool skips it)";
    return result;
  }
  BinWheel bin;
  Wheel& w = bin.wheel;
  // The append tool compares the game bytes with k x G taken in 16 bits.
  const bool record = bytes[0] < 32 && size - kRecordHeaderSize ==
                                           static_cast<uint16_t>(bytes[6] * GetWord(&bytes[8]));
  size_t games_at = 0;
  size_t games = 0;
  if (record) {
    bin.form = BinForm::kRecord;
    w.pick_size = bytes[6];
    w.numbers_used = bytes[7];
    games = GetWord(&bytes[8]);
    // Byte 21 packs power in its top two bits, win in the next three and right in the low three;
    // the short form uses nibbles instead.
    w.power_numbers = bytes[21] >> 6;
    w.win_size = (bytes[21] >> 3) & 7;
    w.right_size = bytes[21] & 7;
    games_at = kRecordHeaderSize;
  } else {
    bin.form = BinForm::kShort;
    w.pick_size = bytes[3] >> 4;
    w.power_numbers = bytes[3] & 15;
    w.numbers_used = bytes[1];
    games = GetWord(&bytes[4]);
    w.win_size = bytes[6] >> 4;
    w.right_size = bytes[6] & 15;
    games_at = kShortHeaderSize;
    // The short form makes the same 16-bit comparison, but a mismatch here is an error rather than
    // a switch to the other form.
    if (size - kShortHeaderSize != static_cast<uint16_t>(w.pick_size * games)) {
      result.error = "the file has " + std::to_string(size) + " bytes, but its header (" +
                     std::to_string(games) + " games of " + std::to_string(w.pick_size) +
                     ") asks for " + std::to_string(kShortHeaderSize + w.pick_size * games) +
                     " (the append tool skips it)";
      return result;
    }
  }
  if (games > kMaxGamesField) {
    result.error = std::to_string(games) + " games: a wheel has at most 16383";
    return result;
  }
  const size_t game_bytes = static_cast<size_t>(w.pick_size) * games;
  if (w.pick_size == 0 || games == 0) {
    result.error = "the header gives a pick size of " + std::to_string(w.pick_size) + " and " +
                   std::to_string(games) + " games";
    return result;
  }
  // Both size tests compare modulo 65536, so a file can pass them and still hold fewer bytes than
  // k×G; this check catches that.
  if (size - games_at < game_bytes) {
    result.error = "the games cannot be read in full: " + std::to_string(games) + " games of " +
                   std::to_string(w.pick_size) + " need " + std::to_string(game_bytes) +
                   " bytes, the file holds " + std::to_string(size - games_at);
    return result;
  }
  w.positions.assign(bytes.begin() + games_at, bytes.begin() + games_at + game_bytes);
  if (record) {
    ReadRecordCounts(bytes, bin);
  } else {
    ReadShortCounts(bytes, bin);
  }
  result.wheel = std::move(bin);
  return result;
}

std::string ShortFormProblem(const Wheel& wheel) {
  const size_t size = kShortHeaderSize + wheel.positions.size();
  // An empty string means the short form is large enough.
  if (size >= kRecordHeaderSize) return "";
  return "its BIN file would have " + std::to_string(size) +
         " bytes, fewer than the 82 the append tool reads first, so it would be skipped";
}

std::vector<uint8_t> EncodeShortFormBin(const Wheel& wheel, const PrizeCounts& counts) {
  std::vector<uint8_t> bytes(kShortHeaderSize, 0);
  bytes[0] = 'W';
  bytes[1] = static_cast<uint8_t>(wheel.numbers_used);
  // Pick goes in the high nibble and power in the low one: pick 6 with 1 power number gives 97.
  bytes[3] = static_cast<uint8_t>(wheel.pick_size * 16 + wheel.power_numbers);
  PutWord(&bytes[4], static_cast<uint16_t>(wheel.GameCount()));
  bytes[6] = static_cast<uint8_t>(wheel.win_size * 16 + wheel.right_size);
  for (int e = 0; e < kPrizeEntries; ++e) {
    PutWord(&bytes[kShortPrizeWords + 2 * (ShortWordOf(e) - 1)], counts[e]);
  }
  bytes.insert(bytes.end(), wheel.positions.begin(), wheel.positions.end());
  return bytes;
}

}  // namespace wheelgen
