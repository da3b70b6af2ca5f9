/*
 * Tests the key decoder in three ways: whole byte strings from several terminal families decoded
 * to PC key codes, reads split over time around the Esc wait, and the time left until that wait
 * runs out. One decoder carries bytes held back between reads; FeedKeyBytes adds bytes with their
 * arrival time, and TakeKey returns ready keys until it gives a negative value. The expected codes
 * are the program's PC key codes, for example 200 for Up and 173 for Alt-X.
 */
#include "platform/key_decoder.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "case_name.h"

namespace {

using platform::KeyCode;
using terminal_test::CaseName;

// Feeds `bytes` in one read at time 0, then lets the Esc wait run out.
std::vector<KeyCode> DecodeAll(const std::string& bytes) {
  // A fresh decoder for each call, so no bytes held back by an earlier case can join this one.
  platform::KeyDecoder decoder;
  platform::FeedKeyBytes(decoder, bytes, 0);
  std::vector<KeyCode> keys;
  // Taking at time 1000 rather than 0 lets bytes that wait on the Esc timeout come out, as long as
  // kEscWaitMs is at most 1000.
  for (KeyCode key; (key = platform::TakeKey(decoder, 1000)) >= 0;) keys.push_back(key);
  return keys;
}

// One table row: the exact bytes a terminal sends and every key code expected from them, in order.
// An empty result means the bytes are swallowed whole.
struct SequenceCase {
  const char* family;
  std::string bytes;
  std::vector<KeyCode> keys;
  // gtest prints a failing parameter with PrintTo, so a failure names the family instead of
  // dumping the bytes.
  friend void PrintTo(const SequenceCase& c, std::ostream* out) { *out << c.family; }
};

class KeySequences : public testing::TestWithParam<SequenceCase> {};

TEST_P(KeySequences, DecodeToPcCodes) {
  EXPECT_EQ(DecodeAll(GetParam().bytes), GetParam().keys) << GetParam().family;
}

// Test names come from CaseName applied to each family string, so every family string must give a
// distinct name.
INSTANTIATE_TEST_SUITE_P(
    Families, KeySequences,
    testing::Values(
        // Plain characters and control keys.
        SequenceCase{"text", "a1 Z~", {'a', '1', ' ', 'Z', '~'}},
        SequenceCase{"enter CR or LF", "\r\n", {13, 13}},
        SequenceCase{"backspace 8 or 127", "\x08\x7f", {8, 8}},
        SequenceCase{"tab and ctrl keys", "\t\x0c\x14\x19", {9, 12, 20, 25}},
        SequenceCase{"NUL dropped", std::string("\0a", 2), {'a'}},
        SequenceCase{"utf-8 typed letter as cp437", "\xc3\xa9\xc3\x9c", {0x82, 0x9A}},
        SequenceCase{"utf-8 without cp437 form dropped", "\xe2\x82\xacx", {'x'}},
        SequenceCase{"broken utf-8 dropped", "\xc3(\xff", {'('}},
        // xterm / VTE / tmux: CSI and SS3 forms.
        SequenceCase{"CSI arrows", "\x1b[A\x1b[B\x1b[C\x1b[D", {200, 208, 205, 203}},
        SequenceCase{"SS3 arrows", "\x1bOA\x1bOB\x1bOC\x1bOD", {200, 208, 205, 203}},
        SequenceCase{"CSI home end", "\x1b[H\x1b[F\x1b[1~\x1b[4~", {199, 207, 199, 207}},
        SequenceCase{"SS3 home end", "\x1bOH\x1bOF", {199, 207}},
        SequenceCase{"tilde keys", "\x1b[2~\x1b[3~\x1b[5~\x1b[6~", {210, 211, 201, 209}},
        SequenceCase{"SS3 F1-F4", "\x1bOP\x1bOQ\x1bOR\x1bOS", {187, 188, 189, 190}},
        SequenceCase{"tilde F5-F10",
                     "\x1b[15~\x1b[17~\x1b[18~\x1b[19~\x1b[20~\x1b[21~",
                     {191, 192, 193, 194, 195, 196}},
        SequenceCase{"ctrl modifiers",
                     "\x1b[1;5D\x1b[1;5C\x1b[1;5H\x1b[1;5F\x1b[5;5~\x1b[6;5~",
                     {243, 244, 247, 245, 132, 246}},
        SequenceCase{"shift arrow is the arrow", "\x1b[1;2A", {200}},
        SequenceCase{"shift F1 in CSI form", "\x1b[1;2P", {212}},
        SequenceCase{"alt F10", "\x1b[21;3~", {241}}, SequenceCase{"shift-tab", "\x1b[Z", {143}},
        SequenceCase{"keypad application mode", "\x1bOM\x1bOq\x1bOk", {13, '1', '+'}},
        SequenceCase{"SS3 with modifier", "\x1bO5C", {244}},
        // rxvt.
        SequenceCase{"rxvt home end", "\x1b[7~\x1b[8~", {199, 207}},
        SequenceCase{"rxvt ctrl keys",
                     "\x1b[5^\x1b[6^\x1b[7^\x1b[8^\x1bOd\x1bOc",
                     {132, 246, 247, 245, 243, 244}},
        SequenceCase{"rxvt shift keys", "\x1b[a\x1b[3$\x1b[11$", {200, 211, 212}},
        // Linux console.
        SequenceCase{
            "linux F1-F5", "\x1b[[A\x1b[[B\x1b[[C\x1b[[D\x1b[[E", {187, 188, 189, 190, 191}},
        // Alt-letters as ESC + letter, either case.
        SequenceCase{"alt letters",
                     "\x1bx\x1bu\x1b"
                     "f\x1b"
                     "b\x1bX",
                     {173, 150, 161, 176, 173}},
        SequenceCase{"alt a..z",
                     "\x1b"
                     "a\x1b"
                     "c\x1b"
                     "d\x1b"
                     "e\x1bg\x1bh\x1bi\x1bj\x1bk\x1bl\x1bm\x1bn\x1bo"
                     "\x1bp\x1bq\x1br\x1bs\x1bt\x1bv\x1bw\x1by\x1bz",
                     {158, 174, 160, 146, 162, 163, 151, 164, 165, 166, 178,
                      177, 152, 153, 144, 147, 159, 148, 175, 145, 149, 172}},
        // Keys with no code here and sequences nobody sends are swallowed whole.
        SequenceCase{"unknown tilde number", "\x1b[99~a", {'a'}},
        SequenceCase{"alt arrow has no safe code", "\x1b[1;3B\x1b[6;3~b", {'b'}},
        SequenceCase{"private or sub-parameters", "\x1b[<0;1;2M\x1b[1:2A\x1b[?1;2cq", {'q'}},
        SequenceCase{"alt with a digit",
                     "\x1b"
                     "5x",
                     {'x'}},
        SequenceCase{"sequence broken by a new one", "\x1b[1;\x1b[A", {200}},
        SequenceCase{"esc before a sequence", "\x1b\x1b[B", {27, 208}}),
    [](const auto& test) { return CaseName(test.param.family); });

// Each step feeds some bytes at a time, then takes every key ready at a later time.
struct TimedStep {
  // Bytes fed at fed_at, then every key ready at taken_at. An empty string only moves the clock
  // forward for the take.
  std::string bytes;
  int64_t fed_at;
  int64_t taken_at;
  std::vector<KeyCode> keys;
};

struct TimingCase {
  const char* name;
  std::vector<TimedStep> steps;
  friend void PrintTo(const TimingCase& c, std::ostream* out) { *out << c.name; }
};

class EscTiming : public testing::TestWithParam<TimingCase> {};

// One decoder lives through all the steps, so bytes held back in one step carry into the next. In
// "each byte restarts the wait" the '2' arrives at kWait-1, so a take at 2*kWait-2 is still one
// millisecond before the wait from that byte runs out, and the sequence is finished by the '~' in
// time.
TEST_P(EscTiming, KeysAppearWhenDue) {
  platform::KeyDecoder decoder;
  for (const TimedStep& step : GetParam().steps) {
    platform::FeedKeyBytes(decoder, step.bytes, step.fed_at);
    std::vector<KeyCode> keys;
    // Each step takes keys until none is ready, so a key due later must not appear early. The
    // expected list also checks that nothing is left over at taken_at.
    for (KeyCode key; (key = platform::TakeKey(decoder, step.taken_at)) >= 0;) keys.push_back(key);
    EXPECT_EQ(keys, step.keys) << GetParam().name << " at " << step.taken_at;
  }
}

constexpr int64_t kWait = platform::kEscWaitMs;

INSTANTIATE_TEST_SUITE_P(
    SplitReads, EscTiming,
    testing::Values(
        TimingCase{"lone esc waits, then is Esc",
                   {{"\x1b", 0, kWait - 1, {}}, {"", 0, kWait, {27}}}},
        TimingCase{
            "esc then the rest of the sequence in time",
            {{"\x1b", 0, 5, {}}, {"[", 5, 10, {}}, {"1;5", 10, 12, {}}, {"C", 20, 20, {244}}}},
        TimingCase{"each byte restarts the wait",
                   {{"\x1b[", 0, kWait - 1, {}},
                    {"2", kWait - 1, 2 * kWait - 2, {}},
                    {"~", 2 * kWait - 2, 2 * kWait - 2, {210}}}},
        TimingCase{"late letter after esc is Esc then the letter",
                   {{"\x1b", 0, 1, {}}, {"x", kWait + 10, kWait + 10, {27, 'x'}}}},
        TimingCase{"esc O alone becomes Alt-O", {{"\x1bO", 0, kWait, {152}}}},
        TimingCase{"unfinished CSI is dropped, not typed",
                   {{"\x1b[1;5", 0, kWait, {}}, {"C", kWait, kWait, {'C'}}}},
        TimingCase{"split utf-8 character", {{"\xc3", 0, 1, {}}, {"\xa9", 2, 2, {0x82}}}},
        TimingCase{"keys before a pending esc come at once",
                   {{"ab\x1b", 0, 0, {'a', 'b'}}, {"", 0, kWait, {27}}}}),
    [](const auto& test) { return CaseName(test.param.name); });

// An empty decoder reports -1. For an Esc fed at 100, a query at 110 leaves kWait-10, and a query
// past the deadline gives 0 rather than a negative number.
TEST(KeyDecoder, WaitReportsTimeLeftForPendingBytes) {
  platform::KeyDecoder decoder;
  EXPECT_EQ(platform::MsUntilKeyTimeout(decoder, 0), -1);
  platform::FeedKeyBytes(decoder, "\x1b", 100);
  EXPECT_EQ(platform::MsUntilKeyTimeout(decoder, 110), kWait - 10);
  EXPECT_EQ(platform::MsUntilKeyTimeout(decoder, 100 + kWait + 5), 0);
  EXPECT_TRUE(platform::KeyReady(decoder, 100 + kWait));
  // Here the result is -1 although no key was taken: once KeyReady sees the wait run out, the
  // held-back Esc no longer counts as waiting bytes.
  EXPECT_EQ(platform::MsUntilKeyTimeout(decoder, 100 + kWait), -1);
}

}  // namespace
