// The limits of a wheel: what the library format can hold, and the narrower rules of the
// programs that play a library's wheels and add wheels to it. Every check and every message
// that names a limit takes it from here (the checks themselves are in wheel_validity.h).
#pragma once

#include <algorithm>

namespace wheellib {

// What the format holds. The identifier keeps k - 3 in three bits, P in two, N - 3 in seven,
// G in fourteen, and k + 1 - w and m - w in three bits each; a BIN header keeps m in four bits;
// a wheel's games, G x k position bytes, are unpacked into one memory block.
inline constexpr int kMinPickSize = 3;
inline constexpr int kMaxPickSize = 10;
inline constexpr int kMaxPowerNumbers = 3;
inline constexpr int kMaxNumbersUsed = 130;
inline constexpr int kMaxGames = 16383;
inline constexpr int kMaxUnpackedBytes = 65520;
inline constexpr int kMaxWinBelowPick = 6;   // w >= k - 6
inline constexpr int kMaxRightAboveWin = 7;  // m <= w + 7
inline constexpr int kMaxRightSize = 15;

// The most games a wheel of `pick` numbers a game may have: at most kMaxGames, and its games
// within kMaxUnpackedBytes.
constexpr int MostGames(int pick) { return std::min(kMaxGames, kMaxUnpackedBytes / pick); }

// What a library holds for its players: a player enters at most 100 numbers (the wheel record
// and the numbers entry have that many places), so no wheel of a library uses more.
inline constexpr int kMaxPlayedNumbers = 100;

// The pick sizes of the libraries the suite plays, one edition each (Four to Seven).
inline constexpr int kMinLibraryPickSize = 4;
inline constexpr int kMaxLibraryPickSize = 7;

// The pick sizes the library append tool adds; it refuses the others as of the wrong bet size.
inline constexpr int kMinAppendPickSize = kMinPickSize;
inline constexpr int kMaxAppendPickSize = 7;

}  // namespace wheellib
