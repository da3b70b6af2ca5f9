/*
 * Chooses a wheel's storage method by encoding sizes. Index gaps are tried only when the
 * combination count allows them; otherwise offsets are used when smaller than bitmaps, else
 * bitmaps.
 */
#include "wheellib/game_storage.h"

#include "wheellib/codec.h"
#include "wheellib/combinations.h"

namespace wheellib {

StoredBlock StoreGames(std::span<const uint8_t> games, int numbers, int pick, int game_count) {
  size_t offsets_size = OffsetsSize(numbers, pick, game_count);
  size_t bitmaps_size = BitmapsSize(numbers, game_count);
  if (Binomial(numbers, pick) <= kGapsCombinationLimit) {
    auto gaps = EncodeGaps(games, numbers, pick, game_count);
    // Gaps are taken when shorter than either other block, not only when shorter than both.
    if (gaps && (gaps->size() < offsets_size || gaps->size() < bitmaps_size)) {
      return {3, std::move(*gaps)};
    }
  }
  // When offsets and bitmaps are the same size, bitmaps are used.
  if (offsets_size < bitmaps_size) {
    return {1, EncodeOffsets(games, numbers, pick, game_count)};
  }
  return {2, EncodeBitmaps(games, numbers, pick, game_count)};
}

}  // namespace wheellib
