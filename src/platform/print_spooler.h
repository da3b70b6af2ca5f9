// The system's print spooler: output for the printer devices goes to `lp` when it exists.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// An executable `lp` lies in one of the directories of PATH.
bool SpoolerInstalled();

// Hands `bytes` to `lp` (found on PATH, started directly, never through a shell) and waits
// for it. The bytes go to the queue named `queue` when the spooler knows such a queue
// (`lpstat -p queue` succeeds), else to its default queue. False when there is no `lp` or it
// could not take the bytes.
bool SendToSpooler(std::span<const uint8_t> bytes, const std::string& queue = {});

}  // namespace platform
