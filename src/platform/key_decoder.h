// Turns the bytes a terminal sends for key presses into the PC key codes the program reads.
//
// Terminals send most keys as escape sequences (xterm, VTE, tmux/screen, rxvt and the Linux
// console each have their own forms), while the Esc key alone sends a single ESC byte, which is
// also the first byte of every sequence. The decoder therefore holds back a lone ESC (or any
// unfinished sequence) until more bytes come or kEscWaitMs pass without any; then a lone ESC is
// the Esc key and an unfinished sequence is dropped. Sequences it does not know are swallowed
// whole, so they never turn into stray characters.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace platform {

// How long an unfinished sequence may wait for its next byte.
constexpr int kEscWaitMs = 35;

struct KeyDecoder {
  std::string pending;           // bytes of a sequence that is not finished yet
  int64_t pending_since_ms = 0;  // arrival time of the newest byte in `pending`
  std::deque<KeyCode> keys;      // decoded keys not yet taken
};

void ResetKeyDecoder(KeyDecoder& decoder);

// Adds bytes read at time `now_ms` (any monotonic clock in milliseconds).
void FeedKeyBytes(KeyDecoder& decoder, std::string_view bytes, int64_t now_ms);

// Settles an unfinished sequence once kEscWaitMs have passed since its newest byte.
void ExpireKeyPrefix(KeyDecoder& decoder, int64_t now_ms);

// True when a decoded key is ready (after settling what has timed out at `now_ms`).
bool KeyReady(KeyDecoder& decoder, int64_t now_ms);

// Takes the next decoded key; -1 when none is ready.
KeyCode TakeKey(KeyDecoder& decoder, int64_t now_ms);

// Milliseconds until an unfinished sequence times out (0 when it already has), or -1 when
// nothing is pending: how long a reader may wait for more input.
int MsUntilKeyTimeout(const KeyDecoder& decoder, int64_t now_ms);

}  // namespace platform
