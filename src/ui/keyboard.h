// The single key reader and the key state every dialogue tests: LastKey, EscPressed, the keys
// that end fields (FieldTerminators) and the function keys the status line made live.
#pragma once

#include <cstdint>

namespace ui {

// A set over the codes 184..199 (bit n stands for code 184 + n); F1..F10 are 187..196.
using FunctionKeySet = uint16_t;

// Reads one key. Alt-X calls the shutdown hook when one is installed; Ctrl-L sends a form
// feed to the printer. Returns 13 for Enter, Esc, a field terminator and a live function
// key; LastKey() then tells which key it was.
uint8_t GetKey();

// A 150 Hz tone for 75 ms: an invalid key or an out-of-range value.
void Beep();

uint8_t LastKey();
void SetLastKey(uint8_t key);
bool EscPressed();
void SetEscPressed(bool pressed);

void AddFieldTerminator(uint8_t key);

FunctionKeySet ActiveFunctionKeys();
void SetActiveFunctionKeys(FunctionKeySet keys);
// Makes `key` live; codes outside 184..199 cannot be members and are ignored.
void AddActiveFunctionKey(uint8_t key);
bool IsActiveFunctionKey(uint8_t key);

using ShutdownProcedure = void (*)();
// Installs the procedure Alt-X calls (nullptr: Alt-X is an ordinary key). It is also what an
// end requested from outside runs (platform/end_request.h); without it the program ends at once.
void SetShutdownHook(ShutdownProcedure hook);

// What Ctrl-L calls to feed a sheet out of the printer. By default a form feed goes to the
// system's print spooler; printing may install its own sender.
using FormFeedSender = void (*)();
void SetFormFeedSender(FormFeedSender sender);

// The key state of program start: no key read, the initial terminators, no live function
// keys, no shutdown hook, the spooler's form feed, no end requested.
void ResetKeyboard();

}  // namespace ui
