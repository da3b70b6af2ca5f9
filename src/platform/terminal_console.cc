#include "platform/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console_screen.h"
#include "platform/end_request.h"
#include "platform/key_decoder.h"
#include "platform/program_end.h"
#include "platform/terminal_control.h"
#include "platform/terminal_options.h"
#include "platform/terminal_renderer.h"

namespace platform {

namespace {

int64_t NowMs() {
  timespec now;
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

class TerminalBackend final : public ConsoleBackend {
 public:
  explicit TerminalBackend(const RenderOptions& options) : options_(options) { CheckSize(); }
  ~TerminalBackend() override { CloseTerminalSession(); }
  TerminalBackend(const TerminalBackend&) = delete;
  TerminalBackend& operator=(const TerminalBackend&) = delete;

  void Show(const Frame& frame) override {
    HandleEvents();
    wanted_ = frame;
    have_frame_ = true;
    Draw();
  }

  KeyCode ReadKey() override {
    for (;;) {
      HandleEvents();
      if (EndRequested()) return kEndRequestKeyCode;
      const int64_t now = NowMs();
      if (too_small_) {
        // While the window is too small every key is dropped but Alt-X, so that the program
        // can still be ended in order.
        while (KeyReady(decoder_, now)) {
          if (TakeKey(decoder_, now) == kAltXKeyCode) return kAltXKeyCode;
        }
      } else if (KeyReady(decoder_, now)) {
        return TakeKey(decoder_, now);
      }
      WaitForInput(MsUntilKeyTimeout(decoder_, now));
    }
  }

  bool KeyWaiting() override {
    HandleEvents();
    WaitForInput(0);
    return EndRequested() || (!too_small_ && KeyReady(decoder_, NowMs()));
  }

  // A terminal has no tone generator; its bell is the nearest thing.
  void Tone(int, int) override { Write("\a"); }

  void Suspend() override {
    GiveBackTerminal();
    shown_valid_ = false;
  }

  void Resume() override {
    TakeBackTerminal();
    shown_valid_ = false;
    message_shown_ = false;
    CheckSize();
    Draw();
  }

 private:
  // False when the bytes did not all reach the terminal, which then needs a full redraw.
  bool Write(std::string_view bytes) {
    return WriteAllBytes(STDOUT_FILENO, bytes.data(), bytes.size());
  }

  // Brings the screen up to date: the changes since the last frame, all of it after a resize
  // or a stop, or the size message while the window is too small.
  void Draw() {
    if (too_small_) {
      if (!message_shown_) ShowSizeMessage();
      return;
    }
    if (!have_frame_) return;
    shown_valid_ = Write(RenderFrame(shown_valid_ ? &shown_ : nullptr, wanted_, options_));
    shown_ = wanted_;
  }

  void HandleEvents() {
    const TerminalEvents events = TakeTerminalEvents();
    if (!events.resized && !events.retaken) return;
    shown_valid_ = false;
    message_shown_ = false;
    CheckSize();
    Draw();
  }

  void CheckSize() {
    winsize size = {};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_col == 0 || size.ws_row == 0) {
      too_small_ = false;  // size unknown: assume the terminal is big enough
      return;
    }
    columns_ = size.ws_col;
    rows_ = size.ws_row;
    too_small_ = columns_ < kScreenColumns || rows_ < kScreenRows;
    if (too_small_) ResetKeyDecoder(decoder_);
    // A larger terminal shows the screen in its middle.
    options_.origin_row = too_small_ ? 0 : (rows_ - kScreenRows) / 2;
    options_.origin_col = too_small_ ? 0 : (columns_ - kScreenColumns) / 2;
  }

  void ShowSizeMessage() {
    Write("\x1b[0m\x1b[?25l\x1b[H\x1b[2J" + TooSmallMessage(columns_, rows_));
    message_shown_ = true;
    shown_valid_ = false;
  }

  // Waits up to `timeout_ms` (-1: no limit) for key bytes or a signal, and feeds what came to
  // the decoder.
  void WaitForInput(int timeout_ms) {
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {TerminalWakeFd(), POLLIN, 0}};
    if (poll(fds, 2, timeout_ms) <= 0 ||
        !(fds[0].revents & (POLLIN | POLLHUP | POLLERR | POLLNVAL)))
      return;
    char bytes[256];
    const ssize_t count = read(STDIN_FILENO, bytes, sizeof bytes);
    if (count > 0) {
      FeedKeyBytes(decoder_, std::string_view(bytes, static_cast<size_t>(count)), NowMs());
      return;
    }
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    // The terminal went away (with or without a hang-up signal): nothing more can be read.
    if (!EndingInOrder() || !RequestEnd(0)) EndAtOnce();
  }

  RenderOptions options_;
  KeyDecoder decoder_;
  Frame wanted_;  // the frame the program last asked to show
  Frame shown_;   // the frame the terminal shows, when shown_valid_
  bool have_frame_ = false;
  bool shown_valid_ = false;
  bool too_small_ = false;
  bool message_shown_ = false;
  int columns_ = 0;
  int rows_ = 0;
};

}  // namespace

void RestoreTerminal() { GiveBackTerminal(); }

std::string TooSmallMessage(int columns, int rows) {
  const std::string sentences[] = {
      "The window is " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
      "This program needs at least " + std::to_string(kScreenColumns) + " x " +
          std::to_string(kScreenRows) + ".",
      "Please make the window larger.",
      "Alt-X ends the program.",
  };
  const size_t width = static_cast<size_t>(std::max(columns, 1));
  std::vector<std::string> lines;
  for (const std::string& sentence : sentences) {
    std::string line;
    size_t at = 0;
    while (at < sentence.size()) {
      const size_t end = std::min(sentence.find(' ', at), sentence.size());
      const std::string word = sentence.substr(at, std::min(end - at, width));
      at = end + 1;
      if (!line.empty() && line.size() + 1 + word.size() > width) {
        lines.push_back(line);
        line.clear();
      }
      line += (line.empty() ? "" : " ") + word;
    }
    lines.push_back(line);
  }
  lines.resize(std::min(lines.size(), static_cast<size_t>(std::max(rows, 1))));
  std::string text;
  for (const std::string& line : lines) text += (text.empty() ? "" : "\r\n") + line;
  return text;
}

std::unique_ptr<ConsoleBackend> OpenTerminalConsole(std::string& why_not) {
  const RenderOptions options = TerminalRenderOptions(EnvironmentNow());
  if (!OpenTerminalSession(STDIN_FILENO, STDOUT_FILENO, options.cursor_style, why_not))
    return nullptr;
  return std::make_unique<TerminalBackend>(options);
}

int RunOnTerminal(std::string_view program, std::string_view after_error,
                  const std::function<void()>& body) {
  const std::string name(program);
  std::string why_not;
  std::unique_ptr<ConsoleBackend> console = OpenTerminalConsole(why_not);
  if (!console) {
    std::fprintf(stderr, "%s: %s\n", name.c_str(), why_not.c_str());
    return 1;
  }
  SetConsoleBackend(console.get());
  auto report = [&](const char* what) {
    SetConsoleBackend(nullptr);
    RestoreTerminal();
    std::fprintf(stderr, "%s: run-time error: %s\n", name.c_str(), what);
    if (!after_error.empty()) std::fprintf(stderr, "%s\n", std::string(after_error).c_str());
    return 1;
  };
  try {
    body();
  } catch (const std::exception& error) {
    return report(error.what());
  } catch (...) {
    return report("unknown error");
  }
  SetConsoleBackend(nullptr);
  return 0;
}

}  // namespace platform
