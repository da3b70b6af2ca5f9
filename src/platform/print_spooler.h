// The system's print spooler: output for the printer devices goes to `lp` when it exists.
#pragma once

#include <cstdint>
#include <span>

namespace platform {

// Hands `bytes` to `lp` (found on PATH, started directly, never through a shell) and waits
// for it. False when there is no `lp` or it could not take the bytes.
bool SendToSpooler(std::span<const uint8_t> bytes);

}  // namespace platform
