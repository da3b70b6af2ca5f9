/*
 * Converts stored wheel games between arrays of k ascending positions and packed bit blocks. Each
 * decoder first checks the sizes and the room in `out`, and then checks every decoded game.
 * Offsets store each position minus its place, using BitLength(n - k) bits. Bitmaps store n bits
 * per game. Gaps store a base plus each gap's excess over it in 16-bit words. Version 2 stores
 * each position minus one, using BitLength(n - 1) bits. Power positions are never stored, so the
 * helpers here add them to games or strip them in place.
 */
#include "wheellib/codec.h"

#include <algorithm>

#include "wheellib/bit_stream.h"
#include "wheellib/combinations.h"

namespace wheellib {

namespace {

// Rounds up: 13 bits need (13 + 7) / 8 = 2 bytes.
uint64_t CeilDiv(uint64_t a, uint64_t b) { return (a + b - 1) / b; }

// Shape checks shared by the decoders: sizes that make a wheel, and room for its games.
bool ShapeFits(int n, int k, int games, std::span<uint8_t> out) {
  // Positions are single bytes, so n stops at 255; the product is taken in 64 bits so that games x
  // k cannot overflow an int.
  return k >= 1 && n >= k && n <= 255 && games >= 0 &&
         static_cast<uint64_t>(games) * static_cast<uint64_t>(k) <= out.size();
}

// A decoded game must be k strictly ascending positions from 1..n.
bool IsValidGame(const uint8_t* game, int n, int k) {
  // Starting from 0 makes 1 the smallest allowed first position, and the strict comparison rejects
  // repeated positions.
  int previous = 0;
  for (int j = 0; j < k; ++j) {
    if (game[j] <= previous || game[j] > n) return false;
    previous = game[j];
  }
  return true;
}

}  // namespace

int BitLength(uint32_t x) {
  int length = 0;
  while (x != 0) {
    ++length;
    x >>= 1;
  }
  return length;
}

// Position j of an ascending game lies in j..n - k + j, so its offset fits in 0..n - k. For n = 49
// and k = 6 that gives 6 bits, and 10 games need 360 bits, or 45 bytes.
size_t OffsetsSize(int n, int k, int games) {
  if (n < k || k < 1 || games < 0) return 0;
  uint64_t bits = static_cast<uint64_t>(games) * static_cast<uint64_t>(k) *
                  static_cast<uint64_t>(BitLength(static_cast<uint32_t>(n - k)));
  return static_cast<size_t>(CeilDiv(bits, 8));
}

// For n = 49 and 10 games: 490 bits, rounded up to 62 bytes.
size_t BitmapsSize(int n, int games) {
  if (n < 0 || games < 0) return 0;
  return static_cast<size_t>(CeilDiv(static_cast<uint64_t>(games) * static_cast<uint64_t>(n), 8));
}

bool DecodeOffsets(std::span<const uint8_t> block, int n, int k, int games,
                   std::span<uint8_t> out) {
  if (!ShapeFits(n, k, games, out) || block.size() < OffsetsSize(n, k, games)) return false;
  // When n equals k the width is 0, no bits are read, and every game decodes as 1..k.
  int width = BitLength(static_cast<uint32_t>(n - k));
  size_t bit = 0;
  for (int t = 0; t < games; ++t) {
    uint8_t* game = &out[static_cast<size_t>(t) * k];
    for (int j = 1; j <= k; ++j) {
      uint32_t v = ReadBits<BitOrder::kByteHighFirst>(block.data(), bit, width);
      bit += static_cast<size_t>(width);
      // The sum is clamped before it is narrowed to a byte, so it never wraps to a small position.
      game[j - 1] = static_cast<uint8_t>(std::min<uint32_t>(v + j, 255));
    }
    if (!IsValidGame(game, n, k)) return false;
  }
  return true;
}

bool DecodeBitmaps(std::span<const uint8_t> block, int n, int k, int games,
                   std::span<uint8_t> out) {
  if (!ShapeFits(n, k, games, out) || block.size() < BitmapsSize(n, games)) return false;
  size_t bit = 0;
  for (int t = 0; t < games; ++t) {
    uint8_t* game = &out[static_cast<size_t>(t) * k];
    int written = 0;
    for (int i = 1; i <= n; ++i, ++bit) {
      // Bit i of a game's n bits stands for position i, so positions come out ascending. The games
      // follow one another with no padding.
      if (ReadBits<BitOrder::kByteLowFirst>(block.data(), bit, 1) == 0) continue;
      if (written == k) return false;  // more than k numbers in one game
      game[written++] = static_cast<uint8_t>(i);
    }
    if (written != k) return false;
  }
  return true;
}

bool DecodeGaps(std::span<const uint8_t> block, int n, int k, int games, std::span<uint8_t> out) {
  if (!ShapeFits(n, k, games, out) || block.size() < 3) return false;
  // The block starts with the width byte and then the base (the smallest gap) as a little-endian
  // word. The gap stream begins at byte 3.
  int width = block[0];
  uint32_t base = static_cast<uint32_t>(block[1] | (block[2] << 8));
  // Gaps lie in 1..65,535, so their differences never need more than 16 bits.
  if (width > 16) return false;
  uint64_t stream_bits = static_cast<uint64_t>(games) * static_cast<uint64_t>(width);
  if (block.size() < 3 + 2 * CeilDiv(stream_bits, 16)) return false;

  // The combination before the first has index -1; each gap advances the index. The games
  // are found from their indices, not by stepping through the combinations between them.
  const uint64_t total = Binomial(n, k);
  // Starting at -1 lets a first gap of 1 land on index 0. For example, base 3, width 2 and stored
  // values 0 and 2 give gaps 3 and 5, which lead to indices 2 and 7.
  int64_t index = -1;
  size_t bit = 0;
  for (int t = 0; t < games; ++t) {
    uint32_t skip = ReadBits<BitOrder::kWordHighFirst>(block.data() + 3, bit, width) + base;
    bit += static_cast<size_t>(width);
    index += skip;
    // A first gap of 0 leaves the index at -1, which this check rejects.
    if (index < 0 || static_cast<uint64_t>(index) >= total) return false;  // past the last
    CombinationAt(static_cast<uint64_t>(index), n, k, &out[static_cast<size_t>(t) * k]);
  }
  return true;
}

bool DecodeVersion2(std::span<const uint8_t> block, int n, int k, int games,
                    std::span<uint8_t> out) {
  if (!ShapeFits(n, k, games, out)) return false;
  // Each position minus one lies in 0..n - 1; for n = 49 that takes 6 bits.
  int width = BitLength(static_cast<uint32_t>(n - 1));
  uint64_t bits =
      static_cast<uint64_t>(games) * static_cast<uint64_t>(k) * static_cast<uint64_t>(width);
  if (block.size() < CeilDiv(bits, 8)) return false;
  size_t bit = 0;
  for (int t = 0; t < games; ++t) {
    uint8_t* game = &out[static_cast<size_t>(t) * k];
    for (int j = 0; j < k; ++j) {
      uint32_t v = ReadBits<BitOrder::kByteHighFirst>(block.data(), bit, width);
      bit += static_cast<size_t>(width);
      game[j] = static_cast<uint8_t>(std::min<uint32_t>(v + 1, 255));
    }
    if (!IsValidGame(game, n, k)) return false;
  }
  return true;
}

std::optional<size_t> GenerateFullWheel(std::span<uint8_t> out, int pick, int numbers, int power) {
  int k = pick - power;
  int n = numbers - power;
  if (power < 0 || k < 0 || n < k || numbers > 255 || pick < 1) return std::nullopt;
  uint64_t count = Binomial(n, k);
  // Dividing the room avoids multiplying count by pick, and a count saturated by Binomial fails
  // here too.
  if (count > out.size() / static_cast<size_t>(pick)) return std::nullopt;
  uint8_t stored[256];
  for (int j = 0; j < k; ++j) stored[j] = static_cast<uint8_t>(j + 1);
  // With pick 6, numbers 49 and power 1 there are binomial(48, 5) = 1,712,304 games; the first is
  // 1..6 and the second is 1,2,3,4,5,7.
  for (uint64_t t = 0; t < count; ++t) {
    uint8_t* game = &out[t * static_cast<size_t>(pick)];
    for (int j = 0; j < power; ++j) game[j] = static_cast<uint8_t>(j + 1);
    for (int j = 0; j < k; ++j) game[power + j] = static_cast<uint8_t>(stored[j] + power);
    // The loop runs exactly count times, so the final false return is not needed to stop it.
    NextCombination(stored, n, k);
  }
  return static_cast<size_t>(count);
}

// Game t moves from t x k to t x pick. For example, stored 1,2 and 2,3 with pick 3 and power 1
// become 1,2,3 and 1,3,4.
void AddPowerPositions(std::span<uint8_t> buffer, int games, int pick, int power) {
  if (power <= 0 || games <= 0) return;
  int k = pick - power;
  // An undersized buffer is left untouched.
  if (k < 0 || static_cast<uint64_t>(games) * static_cast<uint64_t>(pick) > buffer.size()) return;
  // From the last game to the first, and within a game from its last byte to its first, so
  // that no stored byte is overwritten before it is read.
  for (int t = games - 1; t >= 0; --t) {
    const size_t from = static_cast<size_t>(t) * k;
    const size_t to = static_cast<size_t>(t) * pick;
    for (int j = k - 1; j >= 0; --j) {
      buffer[to + power + j] = static_cast<uint8_t>(buffer[from + j] + power);
    }
    for (int j = power - 1; j >= 0; --j) buffer[to + j] = static_cast<uint8_t>(j + 1);
  }
}

// Game t moves from t x pick + power to t x k, which is never a later byte.
void StripPowerPositions(std::span<uint8_t> buffer, int games, int pick, int power) {
  if (power <= 0 || games <= 0) return;
  int k = pick - power;
  if (k < 0 || static_cast<uint64_t>(games) * static_cast<uint64_t>(pick) > buffer.size()) return;
  // From the first game to the last: every byte moves to the same place or before it.
  for (int t = 0; t < games; ++t) {
    const size_t from = static_cast<size_t>(t) * pick + power;
    const size_t to = static_cast<size_t>(t) * k;
    for (int j = 0; j < k; ++j) buffer[to + j] = static_cast<uint8_t>(buffer[from + j] - power);
  }
}

std::vector<uint8_t> EncodeOffsets(std::span<const uint8_t> games_data, int n, int k, int games) {
  std::vector<uint8_t> out(OffsetsSize(n, k, games), 0);
  // This also returns when n equals k: the width is 0, nothing is stored, and the decoder rebuilds
  // 1..k.
  if (out.empty()) return out;
  int width = BitLength(static_cast<uint32_t>(n - k));
  size_t bit = 0;
  for (size_t t = 0; t < static_cast<size_t>(games); ++t) {
    for (int j = 1; j <= k; ++j) {
      // Subtracts each position's place: the game 3,5 stores 2 and 3.
      uint32_t value = static_cast<uint32_t>(games_data[t * k + j - 1] - j);
      WriteBits<BitOrder::kByteHighFirst>(out.data(), bit, value, width);
      bit += static_cast<size_t>(width);
    }
  }
  return out;
}

std::vector<uint8_t> EncodeBitmaps(std::span<const uint8_t> games_data, int n, int k, int games) {
  std::vector<uint8_t> out(BitmapsSize(n, games), 0);
  size_t origin = 0;
  // Each game takes n bits, starting where the previous one ended.
  for (size_t t = 0; t < static_cast<size_t>(games); ++t, origin += static_cast<size_t>(n)) {
    for (int j = 0; j < k; ++j) {
      int a = games_data[t * k + j];
      if (a < 1 || a > n) continue;  // not a position of this wheel
      WriteBits<BitOrder::kByteLowFirst>(out.data(), origin + a - 1, 1, 1);
    }
  }
  return out;
}

std::optional<std::vector<uint8_t>> EncodeGaps(std::span<const uint8_t> games_data, int n, int k,
                                               int games) {
  if (k < 1 || n < k || games < 0 ||
      games_data.size() < static_cast<size_t>(games) * static_cast<size_t>(k)) {
    return std::nullopt;
  }
  std::vector<uint32_t> gaps(static_cast<size_t>(games));
  int64_t previous = -1;
  for (size_t t = 0; t < gaps.size(); ++t) {
    // The combination index comes from combinatorial ranks, not from stepping through the
    // combinations before it.
    uint64_t index = CombinationIndex(&games_data[t * k], n, k);
    // Rejects repeated and descending games, since each gap must be at least 1.
    if (index == kNotACombination || static_cast<int64_t>(index) <= previous) {
      return std::nullopt;  // stepping on from the previous game would never meet this one
    }
    // The first gap is index + 1, because previous starts at -1.
    uint64_t gap = index - static_cast<uint64_t>(previous);
    // Limiting each gap to 65,535 lets the base fit in the two bytes written below.
    if (gap > kMaxGapsGap) return std::nullopt;
    gaps[t] = static_cast<uint32_t>(gap);
    previous = static_cast<int64_t>(index);
  }
  // With gaps 3, 5 and 4 the base is 3, the width is BitLength(2) = 2 and the stored values are 0,
  // 2 and 1, which is 6 bits in one word, so the block is 5 bytes. With no games the block is just
  // the 3 header bytes.
  uint32_t smallest = gaps.empty() ? 1 : *std::min_element(gaps.begin(), gaps.end());
  uint32_t largest = gaps.empty() ? 1 : *std::max_element(gaps.begin(), gaps.end());
  // Equal gaps leave no width by the bit-length rule; one bit per game is stored then.
  int width = std::max(1, BitLength(largest - smallest));
  size_t words = static_cast<size_t>(CeilDiv(static_cast<uint64_t>(games) * width, 16));
  std::vector<uint8_t> out(3 + 2 * words, 0);
  out[0] = static_cast<uint8_t>(width);
  out[1] = static_cast<uint8_t>(smallest);
  out[2] = static_cast<uint8_t>(smallest >> 8);
  size_t bit = 0;
  for (uint32_t gap : gaps) {
    WriteBits<BitOrder::kWordHighFirst>(out.data() + 3, bit, gap - smallest, width);
    bit += static_cast<size_t>(width);
  }
  return out;
}

}  // namespace wheellib
