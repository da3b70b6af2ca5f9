/*
 * Serves keys from a queue and records the frame on show at each read, the tones played and the
 * suspends and resumes, while the free helpers read cells of a frame by 1-based screen
 * coordinates.
 */
#include "platform/script_console.h"

#include <csignal>

#include "platform/console_screen.h"
#include "platform/cp437.h"
#include "platform/end_request.h"

namespace platform {

ScriptConsole::ScriptConsole(std::vector<KeyCode> keys) : keys_(keys.begin(), keys.end()) {
  SetConsoleBackend(this);
}

ScriptConsole::~ScriptConsole() {
  // Clears the backend only while it is still this one, so destroying an older console after a
  // newer one took over leaves the newer one in place.
  if (CurrentConsoleBackend() == this) SetConsoleBackend(nullptr);
}

void ScriptConsole::AddKeys(const std::vector<KeyCode>& keys) {
  keys_.insert(keys_.end(), keys.begin(), keys.end());
}

void ScriptConsole::Show(const Frame& frame) { last_shown_ = frame; }

KeyCode ScriptConsole::ReadKey() {
  if (keys_.empty()) throw ScriptKeysExhausted();
  // Recorded before the key is taken, so FrameAtKey(i) is the screen that was waiting for key i.
  frames_at_keys_.push_back(last_shown_);
  KeyCode key = keys_.front();
  keys_.pop_front();
  if (key == kEndRequestKeyCode) RequestEnd(SIGTERM);
  return key;
}

void ScriptConsole::Tone(int hertz, int milliseconds) { tones_.push_back({hertz, milliseconds}); }

namespace {
bool OnScreen(int column, int row) {
  return column >= 1 && column <= kScreenColumns && row >= 1 && row <= kScreenRows;
}
}  // namespace

std::string RowText(const Frame& frame, int row, int first, int count) {
  std::string text;
  // Cells off the 80x25 screen are skipped, so RowText(f, 1, 79, 5) yields only columns 79 and 80.
  for (int column = first; column < first + count; ++column) {
    if (OnScreen(column, row)) text += Cp437ToUtf8(frame.at(row - 1, column - 1).ch);
  }
  return text;
}

uint8_t AttrAt(const Frame& frame, int column, int row) {
  return OnScreen(column, row) ? frame.at(row - 1, column - 1).attr : 0;
}

uint8_t CharAt(const Frame& frame, int column, int row) {
  return OnScreen(column, row) ? frame.at(row - 1, column - 1).ch : 0;
}

}  // namespace platform
