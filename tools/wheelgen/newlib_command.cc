// wheelgen newlib FILE.WLB --title TEXT --pick K [--key KEY]: a new library with no wheels;
// an existing file is never replaced.
#include <charconv>
#include <cstdio>
#include <string_view>

#include "platform/files.h"
#include "platform/locked_change.h"
#include "wheelgen/wheelgen_commands.h"
#include "wheellib/wheel_limits.h"
#include "wheels/make/empty_library.h"

namespace wheelgen {

namespace {

constexpr uint32_t kDefaultTitleKey = 0x2B7E1516;

// Decimal, or hexadecimal after "0x"; 32 bits.
std::optional<uint32_t> ParseKey(const std::string& text) {
  const bool hex = text.rfind("0x", 0) == 0 || text.rfind("0X", 0) == 0;
  const std::string_view digits = std::string_view(text).substr(hex ? 2 : 0);
  uint32_t value = 0;
  const auto [end, error] =
      std::from_chars(digits.data(), digits.data() + digits.size(), value, hex ? 16 : 10);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

}  // namespace

int NewLibrary(Words words) {
  const text::CommandLine args = ReadWords(words, {"--title", "--pick", "--key"});
  if (!args.error().empty()) return Usage(args.error());
  if (args.positional().size() != 1 || !args.Value("--title") || !args.Value("--pick")) {
    return Usage("newlib needs a file, --title and --pick");
  }
  const std::string& path = args.positional()[0];
  const std::string title = *args.Value("--title");
  std::string error;
  const auto pick =
      args.Number("--pick", wheellib::kMinLibraryPickSize, wheellib::kMaxLibraryPickSize, 0, error);
  const auto key_option = args.Value("--key");
  const auto key = key_option ? ParseKey(*key_option) : std::optional(kDefaultTitleKey);
  if (!pick) return Usage(error);
  if (!key) return Usage("--key '" + *key_option + "' is not a 32-bit number");
  const std::string problem = wheels::EmptyLibraryProblem(title, static_cast<int>(*pick), *key);
  if (!problem.empty()) return Usage(problem);
  // Made only while the name is free: a file another program makes meanwhile stays as it is.
  switch (platform::WriteUnderLock(
      path, wheels::EmptyLibraryBytes(title, static_cast<int>(*pick), *key), false, {})) {
    case platform::LockedWriteResult::kWritten:
      return 0;
    case platform::LockedWriteResult::kNameTaken:
      TellFault(path + " exists; a library is never replaced");
      return 1;
    case platform::LockedWriteResult::kFailed:
      break;
  }
  TellNotWritten(path);
  return 1;
}

}  // namespace wheelgen
