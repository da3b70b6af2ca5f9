// Test names made from case descriptions, so that a failing table row names itself.
#pragma once

#include <cctype>
#include <string>

namespace terminal_test {

inline std::string CaseName(const char* text) {
  std::string name;
  for (const char* c = text; *c; ++c)
    name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
  return name;
}

}  // namespace terminal_test
