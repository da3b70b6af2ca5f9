// A clean ui state and a script console for each screen test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/console_screen.h"
#include "platform/script_console.h"
#include "ui/reset.h"
#include "ui/screen.h"

namespace ui_testing {

// The beeps (150 Hz for 75 ms) a script console has sounded.
inline int CountBeeps(const platform::ScriptConsole& console) {
  int beeps = 0;
  for (const platform::ToneRecord& tone : console.Tones())
    beeps += tone == platform::ToneRecord{150, 75};
  return beeps;
}

class UiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ui::ResetUiState();
    platform::ResetClock();
    ui::InitScreen({"CO80"});
  }
  void TearDown() override { platform::ResetClock(); }

  // Screen row (1-based) of the live screen as Unicode text.
  static std::string Row(int row, int first = 1, int count = platform::kScreenColumns) {
    return platform::RowText(platform::Screen(), row, first, count);
  }
  static uint8_t Attr(int column, int row) {
    return platform::AttrAt(platform::Screen(), column, row);
  }
  static uint8_t Char(int column, int row) {
    return platform::CharAt(platform::Screen(), column, row);
  }

  // The same on the frame shown when key `index` was read.
  std::string RowAtKey(size_t index, int row, int first = 1, int count = platform::kScreenColumns) {
    return platform::RowText(script.FrameAtKey(index), row, first, count);
  }
  uint8_t AttrAtKey(size_t index, int column, int row) {
    return platform::AttrAt(script.FrameAtKey(index), column, row);
  }
  uint8_t CharAtKey(size_t index, int column, int row) {
    return platform::CharAt(script.FrameAtKey(index), column, row);
  }
  // Whether `text` stands anywhere on that frame.
  bool ShownAtKey(size_t index, const std::string& text) {
    for (int row = 1; row <= platform::kScreenRows; ++row) {
      if (RowAtKey(index, row).find(text) != std::string::npos) return true;
    }
    return false;
  }

  int Beeps() const { return CountBeeps(script); }

  platform::ScriptConsole script;
};

}  // namespace ui_testing
