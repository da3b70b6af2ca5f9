// A small program for the end-to-end test: shows a screen through the terminal backend and
// writes the code of every key it reads on row 13 ("KEY 187") and the codes so far on row 14.
// Alt-X ends it through exit(), as the program's own shutdown does; '!' aborts it; 'e' ends it
// as a run-time error report does (the terminal given back, then the report on standard error);
// 's' hands the terminal to a child program that records the terminal modes in the file
// "suspended".
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "platform/console.h"
#include "platform/terminal_console.h"

namespace {

std::unique_ptr<platform::ConsoleBackend> console;

void Put(platform::Frame& frame, int row, int col, std::string_view text, uint8_t attr) {
  for (char c : text) {
    if (col < platform::kScreenColumns) frame.at(row, col++) = {static_cast<uint8_t>(c), attr};
  }
}

platform::Frame StartFrame() {
  platform::Frame frame;
  for (auto& cell : frame.cells) cell = {' ', 0x1B};
  // A double frame with a title between chevrons, the shades, block and square inside.
  const int top = 2, bottom = 8, left = 10, right = 49;
  for (int col = left + 1; col < right; ++col) {
    frame.at(top, col) = {0xCD, 0x1E};
    frame.at(bottom, col) = {0xCD, 0x1E};
  }
  for (int row = top + 1; row < bottom; ++row) {
    frame.at(row, left) = {0xBA, 0x1E};
    frame.at(row, right) = {0xBA, 0x1E};
  }
  frame.at(top, left) = {0xC9, 0x1E};
  frame.at(top, right) = {0xBB, 0x1E};
  frame.at(bottom, left) = {0xC8, 0x1E};
  frame.at(bottom, right) = {0xBC, 0x1E};
  Put(frame, top, 22, "\xAF\xAF\xAF PROBE \xAE\xAE\xAE", 0x9E);
  Put(frame, 4, 12, "\xB0\xB0\xB1\xB1\xB2\xB2\xDB\xDB \xFE", 0x1E);
  Put(frame, 6, 12, " HIGHLIGHT ", 0x70);
  Put(frame, 12, 10, "KEY ---", 0x1B);
  Put(frame, 13, 10, "KEYS", 0x1B);
  Put(frame, 24, 0, "F1-", 0x17);
  Put(frame, 24, 3, "Help  Alt-X-Exit", 0x1B);
  frame.cursor_row = 12;
  frame.cursor_col = 18;
  return frame;
}

}  // namespace

int main() {
  std::string why_not;
  console = platform::OpenTerminalConsole(why_not);
  if (!console) {
    std::fprintf(stderr, "%s\n", why_not.c_str());
    return 2;
  }
  platform::Frame frame = StartFrame();
  std::string history = "KEYS";
  for (;;) {
    console->Show(frame);
    const platform::KeyCode key = console->ReadKey();
    if (key == '!') std::abort();
    if (key == 'e') {
      platform::RestoreTerminal();
      std::fputs("term_probe: run-time error: on purpose\n", stderr);
      return 1;
    }
    if (key == 173) std::exit(0);
    if (key == 's') {
      console->Suspend();
      const int status = std::system("stty -g > suspended");
      console->Resume();
      if (status != 0) return 3;
    }
    char text[16];
    std::snprintf(text, sizeof text, "KEY %-3d", key);
    Put(frame, 12, 10, text, 0x1B);
    history += " " + std::to_string(key);
    Put(frame, 13, 10, history, 0x1B);
  }
}
