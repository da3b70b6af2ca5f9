/*
 * Reads keys for the whole UI and keeps the shared keyboard state in one static record: the last
 * real key, whether it was Esc, the field terminators and the active function keys. GetKey folds
 * two-byte extended keys into one code, runs the Alt-X and Ctrl-L hooks, and records the key. It
 * then reports any terminator, Esc or active function key as Enter, so input loops end on one
 * value while LastKey and EscPressed tell the real key.
 */
#include "ui/keyboard.h"

#include <bitset>

#include "platform/console_screen.h"
#include "platform/end_request.h"
#include "platform/print_spooler.h"
#include "ui/keys.h"

namespace ui {

namespace {
// The 16 codes 184..199 map to bits 0..15 of a FunctionKeySet.
constexpr uint8_t kFirstFunctionKeyCode = 184;
constexpr uint8_t kLastFunctionKeyCode = 199;

void FormFeedToSpooler() {
  const uint8_t form_feed = 0x0C;
  platform::SendToSpooler({&form_feed, 1});
}

std::bitset<256> InitialFieldTerminators() {
  std::bitset<256> keys;
  for (uint8_t key : {kEnterKey, kCtrlPgUp, kAltU, kAltF, kAltB, kF10, kUpKey, kPgUpKey, kDownKey,
                      kPgDnKey, kCtrlLeft, kCtrlRight, kCtrlEnd, kCtrlPgDn, kCtrlHome}) {
    keys.set(key);
  }
  return keys;
}

struct KeyboardRecord {
  uint8_t last_key = 0;
  bool esc_pressed = false;
  std::bitset<256> field_terminators = InitialFieldTerminators();
  FunctionKeySet active_function_keys = 0;
  ShutdownProcedure shutdown_hook = nullptr;
  FormFeedSender form_feed_sender = FormFeedToSpooler;
};

KeyboardRecord& Record() {
  static KeyboardRecord record;
  return record;
}

uint8_t ReadKeyByte() { return static_cast<uint8_t>(platform::ReadKey() & 0xFF); }

// An end requested from outside (a signal) ends the program as Alt-X does.
void RunShutdownHook() {
  if (Record().shutdown_hook != nullptr) Record().shutdown_hook();
}
}  // namespace

uint8_t GetKey() {
  KeyboardRecord& r = Record();
  uint8_t code = ReadKeyByte();
  // A backend may also deliver an extended key the PC way: a zero, then the scan code.
  if (code == 0) code = ReadKeyByte() | 0x80;
  // If the hook returns, the key is still recorded and handled like any other.
  if (code == kAltX && r.shutdown_hook != nullptr) r.shutdown_hook();
  if (code == kCtrlL && r.form_feed_sender != nullptr) r.form_feed_sender();
  // Every key rewrites the Esc flag, so it reflects only the latest key.
  r.esc_pressed = code == kEscKey;
  r.last_key = code;
  if (r.field_terminators.test(code) || r.esc_pressed || IsActiveFunctionKey(code)) {
    return kEnterKey;
  }
  return code;
}

void Beep() { platform::Tone(150, 75); }

uint8_t LastKey() { return Record().last_key; }
void SetLastKey(uint8_t key) { Record().last_key = key; }
bool EscPressed() { return Record().esc_pressed; }
void SetEscPressed(bool pressed) { Record().esc_pressed = pressed; }

void AddFieldTerminator(uint8_t key) { Record().field_terminators.set(key); }

FunctionKeySet ActiveFunctionKeys() { return Record().active_function_keys; }
void SetActiveFunctionKeys(FunctionKeySet keys) { Record().active_function_keys = keys; }

void AddActiveFunctionKey(uint8_t key) {
  if (key < kFirstFunctionKeyCode || key > kLastFunctionKeyCode) return;
  // Code 186 sets bit 2; codes outside the range are ignored.
  Record().active_function_keys |= static_cast<FunctionKeySet>(1u << (key - kFirstFunctionKeyCode));
}

bool IsActiveFunctionKey(uint8_t key) {
  if (key < kFirstFunctionKeyCode || key > kLastFunctionKeyCode) return false;
  return (Record().active_function_keys >> (key - kFirstFunctionKeyCode)) & 1u;
}

void SetShutdownHook(ShutdownProcedure hook) {
  Record().shutdown_hook = hook;
  // Ends requested from outside are routed to the same hook as Alt-X.
  platform::SetEndRequestHandler(RunShutdownHook);
}
void SetFormFeedSender(FormFeedSender sender) { Record().form_feed_sender = sender; }

void ResetKeyboard() {
  // Restores the initial terminators, no active function keys, no shutdown hook and the spooler
  // form feed.
  Record() = KeyboardRecord{};
  platform::ResetEndRequest();
}

}  // namespace ui
