// Feeds arbitrary bytes to the key decoder in reads of arbitrary sizes and gaps. Each read is
// one byte of length (low 5 bits) and gap (high 3 bits, in steps of 10 ms), then its bytes.
// Every key must be a code the program can receive, the held-back bytes must stay short, and
// once input stops everything must settle.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "platform/key_decoder.h"

namespace {
void Require(bool condition) {
  if (!condition) std::abort();
}

void TakeAll(platform::KeyDecoder& decoder, int64_t now) {
  for (platform::KeyCode key; (key = platform::TakeKey(decoder, now)) >= 0;)
    Require(key >= 1 && key <= 255);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  platform::KeyDecoder decoder;
  int64_t now = 0;
  size_t at = 0;
  while (at < size) {
    const uint8_t header = data[at++];
    const size_t length = header & 0x1F;
    now += (header >> 5) * 10;
    const size_t take = length < size - at ? length : size - at;
    platform::FeedKeyBytes(decoder,
                           std::string_view(reinterpret_cast<const char*>(data + at), take), now);
    at += take;
    Require(decoder.pending.size() <= 32);
    const int wait = platform::MsUntilKeyTimeout(decoder, now);
    Require(wait >= -1 && wait <= platform::kEscWaitMs);
    TakeAll(decoder, now);
  }
  TakeAll(decoder, now + platform::kEscWaitMs);
  Require(decoder.pending.empty());
  return 0;
}
