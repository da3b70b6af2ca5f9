// Where the bytes of the report being printed go:
// - a named file, through a replacement: the new report (after a copy of the old bytes when
//   appending) is written beside it, and takes its place only when Close finds it complete, so
//   the old file stays whole whatever happens before;
// - a private temporary file for the Windows print program, which stays after Close until the
//   next open or DiscardTemporary;
// - a buffer for the print spooler, which takes the whole report when it is closed.
// A write error is remembered, and every later write is skipped, so that a report can be
// cancelled cleanly.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace print {

class PrinterFile {
 public:
  // False when the replacement cannot be begun (or the old bytes cannot be copied into it).
  bool Replace(const std::string& path);
  bool Append(const std::string& path);
  // A new private file in the temporary directory, named after `prefix`.
  bool CreateTemporary(const std::string& prefix);
  // The report is kept until Close and then handed to the spooler's queue `queue`.
  void OpenForSpooler(const std::string& queue);

  void Write(std::string_view text);
  bool WriteFailed() const { return write_failed_; }

  // Writes what is left and puts the report in place (closes the temporary file), or hands it
  // to the spooler. False on a write error, now or before, when the report could not take the
  // old file's place, or when the spooler did not take it.
  bool Close();

  // The temporary file's path, from CreateTemporary until it is discarded; empty without one.
  std::string TemporaryPath() const;
  void DiscardTemporary() { temporary_.reset(); }

 private:
  enum class Kind { kClosed, kFile, kSpooler };
  void Reset();
  platform::BinaryFile& Target();
  void Flush();

  Kind kind_ = Kind::kClosed;
  std::unique_ptr<platform::ReplacementFile> replacement_;
  std::unique_ptr<platform::TemporaryFile> temporary_;
  uint64_t offset_ = 0;
  std::string pending_;  // not yet written to the file; the whole report for the spooler
  std::string queue_;
  bool write_failed_ = false;
};

}  // namespace print
