// Decoders and encoders of the stored games of a wheel.
//
// A stored game holds k ascending positions from 1..n (the stored dimensions: power positions
// are never stored). Four methods exist: 0 the full wheel (nothing stored), 1 position offsets,
// 2 bitmaps, 3 gaps between lexicographic indices; version-2 libraries have a fifth layout.
// Every decoder checks the block is long enough for `games` games and that every decoded game
// is k strictly ascending positions from 1..n; it returns false otherwise, leaving what it
// decoded so far in `out`. `out` must hold games * k bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace wheellib {

constexpr int kMaxGapsGap = 65535;

bool DecodeOffsets(std::span<const uint8_t> block, int n, int k, int games, std::span<uint8_t> out);
bool DecodeBitmaps(std::span<const uint8_t> block, int n, int k, int games, std::span<uint8_t> out);
bool DecodeGaps(std::span<const uint8_t> block, int n, int k, int games, std::span<uint8_t> out);
bool DecodeVersion2(std::span<const uint8_t> block, int n, int k, int games,
                    std::span<uint8_t> out);

// The full wheel of `pick` positions from 1..numbers whose first `power` places hold 1..power:
// binomial(numbers - power, pick - power) games in lexicographic order. Returns the number of
// games written, or nullopt (nothing written) when they do not fit `out` or the sizes make no
// wheel.
std::optional<size_t> GenerateFullWheel(std::span<uint8_t> out, int pick, int numbers, int power);

// Widens `games` stored games of pick - power bytes to `pick` bytes in place: 1..power first,
// then each stored position + power. `buffer` must hold games * pick bytes.
void AddPowerPositions(std::span<uint8_t> buffer, int games, int pick, int power);
// The reverse: narrows `games` games of `pick` bytes in place to their last pick - power
// bytes, each reduced by power, packed one after another from the start of `buffer`.
void StripPowerPositions(std::span<uint8_t> buffer, int games, int pick, int power);

// Bit length of x > 0 (1 -> 1, 2..3 -> 2, 4..7 -> 3); 0 for 0.
int BitLength(uint32_t x);

size_t OffsetsSize(int n, int k, int games);
std::vector<uint8_t> EncodeOffsets(std::span<const uint8_t> games_data, int n, int k, int games);
size_t BitmapsSize(int n, int games);
std::vector<uint8_t> EncodeBitmaps(std::span<const uint8_t> games_data, int n, int k, int games);
// nullopt when the games are not in strictly ascending lexicographic order of valid
// combinations, or when a gap exceeds 65,535.
std::optional<std::vector<uint8_t>> EncodeGaps(std::span<const uint8_t> games_data, int n, int k,
                                               int games);

}  // namespace wheellib
