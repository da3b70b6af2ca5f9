// Helpers for the library tool tests: bytes written as readable hex, files laid out field by
// field, and running a tool's executable.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace tool_test {

using Bytes = std::vector<uint8_t>;

// "0A 03 c0" -> {0x0A, 0x03, 0xC0}; spaces and line breaks are only for reading.
inline Bytes Hex(const std::string& text) {
  Bytes bytes;
  std::istringstream in(text);
  std::string pair;
  while (in >> pair) bytes.push_back(static_cast<uint8_t>(std::stoul(pair, nullptr, 16)));
  return bytes;
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

inline void Put16(Bytes& bytes, size_t offset, uint16_t value) {
  bytes[offset] = static_cast<uint8_t>(value);
  bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

inline void Put32(Bytes& bytes, size_t offset, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

// A 91-byte library header: title key 0 and the plain title "TEST"; `version` goes to bytes
// 8-9 as one word.
inline Bytes Header(uint16_t wheels, uint32_t directory_offset, uint16_t directory_size,
                    uint16_t version, uint8_t pick_size) {
  Bytes header(91, 0);
  Put16(header, 0, wheels);
  Put32(header, 2, directory_offset);
  Put16(header, 6, directory_size);
  Put16(header, 8, version);
  header[14 + 36] = 4;
  header[14 + 37] = 'T', header[14 + 38] = 'E', header[14 + 39] = 'S', header[14 + 40] = 'T';
  header[90] = pick_size;
  return header;
}

struct ToolRun {
  int exit_code = -1;
  std::string output;
};

// Runs a tool of the build in `directory` with `arguments` (passed through the shell, so quote
// them as needed) and `input` on its standard input; `shell_setup` (such as "ulimit -f 2;")
// runs in the same shell first.
inline ToolRun RunTool(const std::string& tool, const std::string& directory,
                       const std::string& arguments, const std::string& input = "",
                       const std::string& shell_setup = "") {
  const char* build = std::getenv("WHEEL_BINARY_DIR");
  std::string command = "cd '" + directory + "' && " + shell_setup + " printf '%s' '" + input +
                        "' | '" + std::string(build ? build : ".") + "/bin/" + tool + "' " +
                        arguments;
  ToolRun run;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  std::array<char, 4096> buffer;
  size_t got;
  while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
    run.output.append(buffer.data(), got);
  }
  int status = ::pclose(pipe);
  run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

}  // namespace tool_test
