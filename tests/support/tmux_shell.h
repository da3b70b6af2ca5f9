// A private tmux server with one 80x25 window running an interactive shell in a test's
// directory, for the end-to-end tests: type into it, read the pane, wait for what it shows.
#pragma once

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/temp_dir.h"

namespace testing_support {

inline std::string Quote(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline std::string RunCommand(const std::string& command) {
  std::string output;
  if (FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r")) {
    char buffer[4096];
    size_t count;
    while ((count = fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, count);
    pclose(pipe);
  }
  return output;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline bool TmuxInstalled() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

// One private tmux server with one 80x25 window running an interactive shell in `dir`, in the
// UTF-8 locale C.UTF-8 with colours allowed, whatever the environment of the test.
class TmuxShell {
 public:
  explicit TmuxShell(const testing_support::TempDir& dir) : dir_(dir) {
    static int sessions = 0;
    socket_ = "wheel-e2e-" + std::to_string(getpid()) + "-" + std::to_string(++sessions);
    dir.WriteText("tmux.conf", "set -g status off\n");
    Tmux("new-session -d -x 80 -y 25 -c " + Quote(dir.path().string()) + " " +
         Quote("env -u TMUX -u LC_ALL -u LC_CTYPE -u NO_COLOR LANG=C.UTF-8 PS1='$ ' bash --norc "
               "--noprofile"));
    socket_path_ = Tmux("display -p '#{socket_path}'");
    socket_path_.erase(socket_path_.find_last_not_of('\n') + 1);
  }
  // The server leaves its socket file behind.
  ~TmuxShell() {
    Tmux("kill-server");
    if (!socket_path_.empty()) unlink(socket_path_.c_str());
  }
  TmuxShell(const TmuxShell&) = delete;
  TmuxShell& operator=(const TmuxShell&) = delete;

  std::string Tmux(const std::string& args) const {
    return RunCommand("tmux -L " + socket_ + " -f " + Quote(dir_ / "tmux.conf") + " " + args);
  }

  void Type(const std::string& line) const {
    Tmux("send-keys -l " + Quote(line));
    Tmux("send-keys Enter");
  }
  void Keys(const std::string& keys) const { Tmux("send-keys " + keys); }

  // The rows of the pane (at least 25); with `escapes`, with the SGR codes of the cells.
  std::vector<std::string> Screen(bool escapes = false) const {
    std::vector<std::string> rows;
    std::istringstream text(Tmux(escapes ? "capture-pane -p -e" : "capture-pane -p"));
    for (std::string row; std::getline(text, row);) rows.push_back(row);
    if (rows.size() < 25) rows.resize(25);
    return rows;
  }

  // Polls the pane until `wanted` holds, for up to 30 seconds (the machine is shared).
  bool WaitFor(const std::function<bool(const std::vector<std::string>&)>& wanted) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
      if (wanted(Screen())) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }
  bool WaitForRow(int row, const std::string& text) const {
    return WaitFor([&](const std::vector<std::string>& rows) { return rows[row] == text; });
  }
  bool WaitForText(const std::string& text) const {
    return WaitFor([&](const std::vector<std::string>& rows) {
      for (const auto& row : rows) {
        if (row.find(text) != std::string::npos) return true;
      }
      return false;
    });
  }

  // Waits until the program in the pane has read every byte typed so far.
  bool WaitUntilInputRead() const {
    std::string tty = Tmux("display -p '#{pane_tty}'");
    tty.erase(tty.find_last_not_of('\n') + 1);
    const int fd = open(tty.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    int waiting = -1;
    while ((ioctl(fd, FIONREAD, &waiting) != 0 || waiting > 0) &&
           std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    close(fd);
    return waiting == 0;
  }

  // The pane as one text, a row a line: what a failing check shows.
  std::string Text() const {
    std::string text;
    for (const std::string& row : Screen()) text += row + "\n";
    return text;
  }

  // The first row of the pane that holds `text`, or empty.
  std::string RowWith(const std::string& text) const {
    for (const std::string& row : Screen())
      if (row.find(text) != std::string::npos) return row;
    return {};
  }

  // Leaves varnw from its selection screen: Esc, Y to "Exit Program (Y/N)?", and then the
  // line "EXIT-0" of a varnw started as "varnw ...; echo EXIT-$?". False when either never
  // came.
  bool LeaveVarnw() const {
    Keys("Escape");
    if (!WaitForText("Exit Program (Y/N)?")) return false;
    Keys("y");
    return WaitForText("EXIT-0");
  }

  bool AlternateScreen() const { return Tmux("display -p '#{alternate_on}'") == "1\n"; }

 private:
  const testing_support::TempDir& dir_;
  std::string socket_;
  std::string socket_path_;
};

}  // namespace testing_support
