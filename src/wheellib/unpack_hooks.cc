/*
 * Holds one set of unpack hooks; each SetUnpackHooks call replaces the whole set.
 */
#include "wheellib/unpack_hooks.h"

namespace wheellib {

namespace {

UnpackHooks g_hooks;

}  // namespace

void SetUnpackHooks(const UnpackHooks& hooks) { g_hooks = hooks; }

const UnpackHooks& InstalledUnpackHooks() { return g_hooks; }

}  // namespace wheellib
