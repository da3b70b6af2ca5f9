#include "platform/terminal_options.h"

#include <langinfo.h>
#include <locale.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>

namespace platform {

namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable reads as empty, the same as one set to an empty string.
  return value ? value : "";
}

// The Linux console and plain VT terminals do not know DECSCUSR.
bool TerminalKnowsCursorStyle(std::string_view term) {
  return !(term.empty() || term.starts_with("linux") || term.starts_with("vt") || term == "dumb");
}

bool NameSaysUtf8(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return name.find("utf-8") != std::string::npos || name.find("utf8") != std::string::npos;
}

}  // namespace

TerminalEnvironment EnvironmentNow() {
  return {Variable("TERM"), Variable("LC_ALL"), Variable("LC_CTYPE"), Variable("LANG"),
          Variable("NO_COLOR")};
}

bool LocaleIsUtf8(const TerminalEnvironment& environment) {
  // The first non-empty of LC_ALL, LC_CTYPE and LANG decides, the order in which they override one
  // another for the character type.
  const std::string& name = !environment.lc_all.empty()     ? environment.lc_all
                            : !environment.lc_ctype.empty() ? environment.lc_ctype
                                                            : environment.lang;
  if (name.empty()) return false;  // the C locale, whose character set is ASCII
  // A locale the system knows decides by its codeset; an unknown name falls back to a text match,
  // so an uninstalled "en_US.utf8" still counts as UTF-8.
  if (locale_t locale = newlocale(LC_CTYPE_MASK, name.c_str(), locale_t{})) {
    const bool utf8 = std::string_view(nl_langinfo_l(CODESET, locale)) == "UTF-8";
    freelocale(locale);
    return utf8;
  }
  return NameSaysUtf8(name);
}

RenderOptions TerminalRenderOptions(const TerminalEnvironment& environment) {
  RenderOptions options;
  options.cursor_style = TerminalKnowsCursorStyle(environment.term);
  options.ascii = !LocaleIsUtf8(environment);
  options.monochrome = !environment.no_color.empty();
  return options;
}

}  // namespace platform
