// Where the bytes of the report being printed go: a file (created anew or appended to), or a
// buffer for the print spooler that takes the whole report when it is closed. A write error
// is remembered, and every later write is skipped, so that a report can be cancelled cleanly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace print {

class PrinterFile {
 public:
  // False when the file cannot be created (or opened for writing at its end).
  bool Create(const std::string& path);
  bool Append(const std::string& path);
  // The report is kept until Close and then handed to the spooler's queue `queue`.
  void OpenForSpooler(const std::string& queue);

  void Write(std::string_view text);
  bool WriteFailed() const { return write_failed_; }

  // Writes what is left and closes the file, or hands the report to the spooler. False on a
  // write error, now or before, or when the spooler did not take the report.
  bool Close();
  bool IsOpen() const { return kind_ != Kind::kClosed; }

 private:
  enum class Kind { kClosed, kFile, kSpooler };
  void Flush();

  Kind kind_ = Kind::kClosed;
  std::optional<platform::BinaryFile> file_;
  uint64_t offset_ = 0;
  std::string pending_;  // not yet written to the file; the whole report for the spooler
  std::string queue_;
  bool write_failed_ = false;
};

}  // namespace print
