// Runs term_probe inside tmux, in a shell with job control, and checks what a player sees: the
// screen's characters and colours, every key arriving as its code, Ctrl-Z and fg, a window too
// small, a larger one with the screen in its middle, ASCII stand-ins outside a UTF-8 locale,
// no colours under NO_COLOR, and the terminal restored on every way out.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "case_name.h"
#include "support/tmux_shell.h"

namespace {

using testing_support::Quote;
using testing_support::ReadFile;
using testing_support::TmuxShell;

const std::string kKeyRowStart = "          KEY ---";

class TerminalInTmux : public testing::Test {
 protected:
  void SetUp() override {
    OpenShell();
    if (!IsSkipped() && !HasFatalFailure()) StartProbe("");
  }

  void OpenShell() {
    if (!testing_support::TmuxInstalled()) GTEST_SKIP() << "tmux is not installed";
    shell_ = std::make_unique<TmuxShell>(dir_);
    ASSERT_TRUE(shell_->WaitForText("$")) << "no shell prompt";
  }

  // Starts the probe with the variable settings `environment` ("NAME=value ...") before it.
  void StartProbe(const std::string& environment) {
    // The probe's pid lands in a file (exec keeps it), for the signal tests.
    shell_->Type("stty -g > before; " + environment + " sh -c 'echo $$ > pid; exec \"$0\"' " +
                 Quote(TERM_PROBE));
    ASSERT_TRUE(shell_->WaitForRow(12, kKeyRowStart)) << "probe did not start";
  }

  pid_t ProbePid() const { return static_cast<pid_t>(std::atoi(ReadFile(dir_ / "pid").c_str())); }

  // After the probe has ended: its exit status, and the terminal as it was before.
  void ExpectEndedAndRestored(int status) {
    // The marker is computed, so that the typed line itself does not match it, and numbered,
    // so that the marker of an earlier run in the same test, still on the screen, does not.
    const std::string run = std::to_string(++runs_);
    shell_->Type("echo STATUS=$?; stty -g > after; echo DONE-$((6*7))-" + run);
    ASSERT_TRUE(shell_->WaitForText("DONE-42-" + run)) << "shell did not come back";
    EXPECT_TRUE(shell_->WaitFor([&](const std::vector<std::string>& rows) {
      return std::find(rows.begin(), rows.end(), "STATUS=" + std::to_string(status)) != rows.end();
    })) << "exit status is not "
        << status;
    EXPECT_EQ(ReadFile(dir_ / "after"), ReadFile(dir_ / "before")) << "terminal modes not restored";
    EXPECT_FALSE(shell_->AlternateScreen());
    const auto rows = shell_->Screen();
    for (const auto& row : rows)
      EXPECT_EQ(row.find("PROBE"), std::string::npos) << "frame left on the screen";
  }

  testing_support::TempDir dir_;
  std::unique_ptr<TmuxShell> shell_;
  int runs_ = 0;  // probe runs ended so far
};

TEST_F(TerminalInTmux, ShowsTheScreenAndDeliversKeys) {
  const auto rows = shell_->Screen();
  const std::string rule = [] {
    std::string line;
    for (int i = 0; i < 38; ++i) line += "\u2550";
    return line;
  }();
  EXPECT_EQ(rows[2], "          \u2554" + rule.substr(0, 11 * 3) +
                         "\u00bb\u00bb\u00bb PROBE \u00ab\u00ab\u00ab" + rule.substr(0, 14 * 3) +
                         "\u2557");
  EXPECT_EQ(rows[4], "          \u2551 \u2591\u2591\u2592\u2592\u2593\u2593\u2588\u2588 \u25a0" +
                         std::string(27, ' ') + "\u2551");
  EXPECT_EQ(rows[8], "          \u255a" + rule + "\u255d");
  EXPECT_EQ(rows[24], "F1-Help  Alt-X-Exit");
  EXPECT_TRUE(shell_->AlternateScreen());

  // Colours: yellow on blue for the frame, blinking chevrons, black on grey for the highlight.
  const auto coloured = shell_->Screen(true);
  EXPECT_NE(coloured[3].find("\x1b[93m\u2551"), std::string::npos) << coloured[3];
  EXPECT_NE(coloured[2].find("\x1b[5m\u00bb\u00bb\u00bb"), std::string::npos) << coloured[2];
  EXPECT_NE(coloured[6].find("\x1b[30m\x1b[47m HIGHLIGHT "), std::string::npos) << coloured[6];

  shell_->Keys("F1");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 187"));
  shell_->Keys("Up");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 200"));
  shell_->Keys("Escape");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 27"));
  shell_->Keys("BSpace");
  EXPECT_TRUE(shell_->WaitForRow(13, "          KEYS 187 200 27 8"));
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

TEST_F(TerminalInTmux, CtrlZAndFgGiveTheTerminalBackAndTakeItAgain) {
  shell_->Keys("F1");
  ASSERT_TRUE(shell_->WaitForRow(12, "          KEY 187"));
  shell_->Keys("C-z");
  ASSERT_TRUE(shell_->WaitForText("Stopped"));
  EXPECT_FALSE(shell_->AlternateScreen());
  shell_->Type("stty -g > stopped; echo STOPPED-$((6*7))");
  ASSERT_TRUE(shell_->WaitForText("STOPPED-42"));
  EXPECT_EQ(ReadFile(dir_ / "stopped"), ReadFile(dir_ / "before"));

  shell_->Type("fg");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 187")) << "screen not drawn again after fg";
  EXPECT_TRUE(shell_->AlternateScreen());
  shell_->Keys("Right");
  EXPECT_TRUE(shell_->WaitForRow(13, "          KEYS 187 205"));
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

TEST_F(TerminalInTmux, SuspendHandsTheTerminalToAChildAndResumeRedraws) {
  shell_->Keys("s");
  ASSERT_TRUE(shell_->WaitForRow(12, "          KEY 115"));
  EXPECT_EQ(ReadFile(dir_ / "suspended"), ReadFile(dir_ / "before"))
      << "child did not get the terminal as it was";
  // Taking the alternate screen again blanks it: the frame is there only when drawn anew.
  EXPECT_TRUE(shell_->WaitForText("PROBE")) << "screen not drawn again after Resume";
  EXPECT_TRUE(shell_->AlternateScreen());
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

TEST_F(TerminalInTmux, RunTimeErrorReportIsReadOnTheRestoredTerminal) {
  shell_->Keys("e");
  ExpectEndedAndRestored(1);
  EXPECT_TRUE(shell_->WaitForText("term_probe: run-time error: on purpose"));
}

TEST_F(TerminalInTmux, LargerWindowShowsTheScreenInItsMiddle) {
  shell_->Tmux("resize-window -x 100 -y 30");
  // 20 columns and 5 rows more: the frame moves 10 columns right and 2 rows down.
  const std::string margin(10, ' ');
  ASSERT_TRUE(shell_->WaitForRow(14, margin + kKeyRowStart)) << "screen not centred";
  const auto rows = shell_->Screen();
  for (int row : {0, 1, 27, 28, 29}) EXPECT_EQ(rows[row], "") << "row " << row << " not cleared";
  EXPECT_TRUE(rows[4].starts_with(margin + "          \u2554\u2550")) << rows[4];
  EXPECT_TRUE(rows[4].ends_with("\u2557")) << rows[4];
  EXPECT_EQ(rows[26], margin + "F1-Help  Alt-X-Exit");
  shell_->Keys("F2");
  EXPECT_TRUE(shell_->WaitForRow(14, margin + "          KEY 188"));
  shell_->Tmux("resize-window -x 80 -y 25");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 188")) << "screen not back at the top-left";
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

TEST_F(TerminalInTmux, TooSmallWindowShowsAMessageUntilResized) {
  shell_->Tmux("resize-window -x 60 -y 20");
  EXPECT_TRUE(shell_->WaitForRow(1, "This program needs at least 80 x 25."));
  shell_->Keys("q");  // ignored while the window is too small
  ASSERT_TRUE(shell_->WaitUntilInputRead());
  shell_->Tmux("resize-window -x 80 -y 25");
  EXPECT_TRUE(shell_->WaitForRow(12, kKeyRowStart)) << "screen not drawn again";
  shell_->Keys("Down");
  EXPECT_TRUE(shell_->WaitForRow(13, "          KEYS 208"));
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

TEST_F(TerminalInTmux, AltXStillEndsTheProgramWhileTheWindowIsTooSmall) {
  shell_->Tmux("resize-window -x 60 -y 20");
  ASSERT_TRUE(shell_->WaitForRow(1, "This program needs at least 80 x 25."));
  shell_->Keys("q");  // dropped
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
  shell_->Tmux("resize-window -x 80 -y 25");
}

struct EndingCase {
  const char* name;
  std::function<void(TmuxShell&, pid_t)> end;
  int status;
  friend void PrintTo(const EndingCase& c, std::ostream* out) { *out << c.name; }
};

class EndingSignals : public TerminalInTmux, public testing::WithParamInterface<EndingCase> {};

TEST_P(EndingSignals, RestoreTheTerminalAndEndAsTheSignalWould) {
  const pid_t probe = ProbePid();
  ASSERT_GT(probe, 1);
  GetParam().end(*shell_, probe);
  ExpectEndedAndRestored(GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Signals, EndingSignals,
    testing::Values(
        EndingCase{"SIGTERM", [](TmuxShell&, pid_t pid) { kill(pid, SIGTERM); }, 128 + SIGTERM},
        EndingCase{"SIGHUP", [](TmuxShell&, pid_t pid) { kill(pid, SIGHUP); }, 128 + SIGHUP},
        EndingCase{"SIGUSR1", [](TmuxShell&, pid_t pid) { kill(pid, SIGUSR1); }, 128 + SIGUSR1},
        EndingCase{"Ctrl-C", [](TmuxShell& shell, pid_t) { shell.Keys("C-c"); }, 128 + SIGINT},
        EndingCase{"abort", [](TmuxShell& shell, pid_t) { shell.Keys("!"); }, 128 + SIGABRT}),
    [](const auto& test) { return terminal_test::CaseName(test.param.name); });

// The probe started in another environment: the terminal type, the locale, NO_COLOR.
class ProbeEnvironment : public TerminalInTmux {
 protected:
  void SetUp() override { OpenShell(); }
};

struct LocaleCase {
  const char* environment;
  std::function<void(TmuxShell&, pid_t)> end;
  int status;
  friend void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.environment; }
};

class AsciiLocales : public ProbeEnvironment, public testing::WithParamInterface<LocaleCase> {};

// Outside a UTF-8 locale frames, shades, blocks, the square and the chevrons become ASCII, the
// colours stay, and the terminal comes back as it was however the program ends.
TEST_P(AsciiLocales, ShowAsciiStandInsAndRestoreTheTerminal) {
  ASSERT_NO_FATAL_FAILURE(StartProbe(GetParam().environment));
  const auto rows = shell_->Screen();
  EXPECT_EQ(rows[2],
            "          +" + std::string(11, '=') + ">>> PROBE <<<" + std::string(14, '=') + "+");
  EXPECT_EQ(rows[3], "          |" + std::string(38, ' ') + "|");
  EXPECT_EQ(rows[4], "          | ..::#### *" + std::string(27, ' ') + "|");
  EXPECT_EQ(rows[8], "          +" + std::string(38, '=') + "+");
  const auto coloured = shell_->Screen(true);
  EXPECT_NE(coloured[3].find("\x1b[93m|"), std::string::npos) << coloured[3];
  shell_->Keys("Left");
  EXPECT_TRUE(shell_->WaitForRow(12, "          KEY 203"));
  GetParam().end(*shell_, ProbePid());
  ExpectEndedAndRestored(GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Terminals, AsciiLocales,
    testing::Values(
        LocaleCase{"TERM=linux LANG=C", [](TmuxShell& shell, pid_t) { shell.Keys("M-x"); }, 0},
        LocaleCase{"TERM=xterm LANG=C", [](TmuxShell& shell, pid_t) { shell.Keys("M-x"); }, 0},
        LocaleCase{"TERM=linux LC_ALL=C", [](TmuxShell&, pid_t pid) { kill(pid, SIGTERM); },
                   128 + SIGTERM}),
    [](const auto& test) { return terminal_test::CaseName(test.param.environment); });

// The SGR codes of a captured row that set a colour (30-38, 40-48, 90-97, 100-107).
std::vector<int> ColourCodes(const std::string& row) {
  std::vector<int> colours;
  for (size_t at = row.find("\x1b["); at != std::string::npos; at = row.find("\x1b[", at + 1)) {
    const size_t end = row.find('m', at);
    if (end == std::string::npos) break;
    std::string params = row.substr(at + 2, end - at - 2);
    for (size_t start = 0; start <= params.size();) {
      const size_t semi = std::min(params.find(';', start), params.size());
      const int code = std::atoi(params.substr(start, semi - start).c_str());
      if ((code >= 30 && code <= 38) || (code >= 40 && code <= 48) || (code >= 90 && code <= 97) ||
          (code >= 100 && code <= 107)) {
        colours.push_back(code);
      }
      start = semi + 1;
    }
  }
  return colours;
}

// NO_COLOR set: no colour anywhere; the frame bold, the highlight reverse, as on a monochrome
// screen.
TEST_F(ProbeEnvironment, NoColorShowsTheMonochromeRendering) {
  ASSERT_NO_FATAL_FAILURE(StartProbe("NO_COLOR=1"));
  const auto coloured = shell_->Screen(true);
  for (int row = 0; row < 25; ++row)
    EXPECT_EQ(ColourCodes(coloured[row]), std::vector<int>{}) << coloured[row];
  EXPECT_NE(coloured[3].find("\x1b[1m\u2551"), std::string::npos) << coloured[3];
  EXPECT_NE(coloured[6].find("\x1b[7m HIGHLIGHT "), std::string::npos) << coloured[6];
  // The same probe with colours shows them: the check above can fail.
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
  ASSERT_NO_FATAL_FAILURE(StartProbe("NO_COLOR="));
  EXPECT_NE(ColourCodes(shell_->Screen(true)[3]), std::vector<int>{});
  shell_->Keys("M-x");
  ExpectEndedAndRestored(0);
}

}  // namespace
