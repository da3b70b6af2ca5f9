// The console backend for tests: keys come from a list, and what was shown can be read back.
//
// Every key read records the frame that was on show at that moment, so a test can look at a
// dialogue while it waits for its keys. When the list runs out, ReadKey throws
// ScriptKeysExhausted: a screen that wants more keys than the test gave ends the test instead
// of hanging it. kEndRequestKeyCode in the list stands for SIGTERM arriving while the program
// waits for that key.
#pragma once

#include <deque>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/console.h"

namespace platform {

class ScriptKeysExhausted : public std::runtime_error {
 public:
  ScriptKeysExhausted() : std::runtime_error("the script has no more keys") {}
};

struct ToneRecord {
  int hertz = 0;
  int milliseconds = 0;
  bool operator==(const ToneRecord&) const = default;
};

class ScriptConsole : public ConsoleBackend {
 public:
  // Installs itself as the backend in use; removes itself again when destroyed.
  explicit ScriptConsole(std::vector<KeyCode> keys = {});
  ~ScriptConsole() override;
  ScriptConsole(const ScriptConsole&) = delete;
  ScriptConsole& operator=(const ScriptConsole&) = delete;

  void AddKeys(const std::vector<KeyCode>& keys);

  void Show(const Frame& frame) override;
  KeyCode ReadKey() override;
  // A key counts as waiting whenever the script still holds one.
  bool KeyWaiting() override { return !keys_.empty(); }
  void Tone(int hertz, int milliseconds) override;
  void Suspend() override { ++suspends_; }
  void Resume() override { ++resumes_; }

  // The frame on show when key `index` (from 0) was read.
  const Frame& FrameAtKey(size_t index) const { return frames_at_keys_.at(index); }
  size_t KeysRead() const { return frames_at_keys_.size(); }
  size_t KeysLeft() const { return keys_.size(); }
  const Frame& LastShown() const { return last_shown_; }
  const std::vector<ToneRecord>& Tones() const { return tones_; }
  int Suspends() const { return suspends_; }
  int Resumes() const { return resumes_; }

 private:
  std::deque<KeyCode> keys_;
  Frame last_shown_;
  std::vector<Frame> frames_at_keys_;
  std::vector<ToneRecord> tones_;
  int suspends_ = 0;
  int resumes_ = 0;
};

// Screen row `row` (1..25, as the screen rows are numbered on screen) as Unicode text, all 80
// cells; `first` and `count` (1-based column, cells) cut a part of it.
std::string RowText(const Frame& frame, int row, int first = 1, int count = kScreenColumns);
// The attribute of the cell at screen column `column`, row `row` (both 1-based).
uint8_t AttrAt(const Frame& frame, int column, int row);
// The code-page-437 byte of that cell.
uint8_t CharAt(const Frame& frame, int column, int row);

}  // namespace platform
