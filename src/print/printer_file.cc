/*
 * Sends report bytes to one of three targets, chosen by the last open call: a replacement file, a
 * temporary file, or a memory buffer for the spooler. Write collects text in pending_. For a file
 * it writes the text at offset_ once 8192 bytes have gathered. Every open begins with Reset, so
 * only one target is active at a time. After the first failed write, later writes are dropped.
 */
#include "print/printer_file.h"

#include <algorithm>
#include <span>
#include <vector>

#include "platform/print_spooler.h"

namespace print {

namespace {
constexpr size_t kFlushSize = 8192;
constexpr size_t kCopyBlockSize = 64 * 1024;

// Copies the whole of `source` to the start of `target`; its size, or nullopt on a failure.
std::optional<uint64_t> CopyWholeFile(const std::string& source, platform::BinaryFile& target) {
  const auto old = platform::BinaryFile::Open(source, platform::BinaryFile::Mode::kRead);
  // A name that leads to no file (a link to nothing) has nothing to copy; a file that is there
  // but cannot be read fails.
  if (!old) return platform::FileSize(source) ? std::nullopt : std::optional<uint64_t>(0);
  std::vector<uint8_t> block(kCopyBlockSize);
  uint64_t at = 0;
  // Copies in 64 KiB blocks at matching offsets until a read returns 0. at ends as the number of
  // bytes copied; 100000 bytes take two blocks and give 100000.
  for (size_t got; (got = old->ReadAt(at, block.data(), block.size())) > 0; at += got) {
    if (!target.WriteAt(at, block.data(), got)) return std::nullopt;
  }
  return at;
}
}  // namespace

void PrinterFile::Reset() {
  kind_ = Kind::kClosed;
  replacement_.reset();
  temporary_.reset();
  offset_ = 0;
  pending_.clear();
  queue_.clear();
  write_failed_ = false;
}

bool PrinterFile::Replace(const std::string& path) {
  Reset();
  auto replacement = platform::ReplacementFile::Begin(path);
  if (!replacement) return false;
  replacement_ = std::make_unique<platform::ReplacementFile>(std::move(*replacement));
  kind_ = Kind::kFile;
  return true;
}

bool PrinterFile::Append(const std::string& path) {
  if (!Replace(path)) return false;
  // The old bytes go to the start of the replacement, and offset_ puts new text after them. The
  // old file itself stays untouched until Commit.
  const std::optional<uint64_t> old_size = CopyWholeFile(path, replacement_->file());
  if (!old_size) {
    Reset();
    return false;
  }
  offset_ = *old_size;
  return true;
}

bool PrinterFile::CreateTemporary(const std::string& prefix) {
  Reset();
  auto temporary = platform::TemporaryFile::Create(prefix);
  if (!temporary) return false;
  temporary_ = std::make_unique<platform::TemporaryFile>(std::move(*temporary));
  kind_ = Kind::kFile;
  return true;
}

void PrinterFile::OpenForSpooler(const std::string& queue) {
  Reset();
  kind_ = Kind::kSpooler;
  queue_ = queue;
}

platform::BinaryFile& PrinterFile::Target() {
  return replacement_ ? replacement_->file() : temporary_->file();
}

void PrinterFile::Write(std::string_view text) {
  if (kind_ == Kind::kClosed || write_failed_) return;
  pending_ += text;
  // Only files flush at kFlushSize; spooler text stays in pending_ until Close.
  if (kind_ == Kind::kFile && pending_.size() >= kFlushSize) Flush();
}

void PrinterFile::Flush() {
  if (pending_.empty() || write_failed_) return;
  if (Target().WriteAt(offset_, pending_.data(), pending_.size())) {
    offset_ += pending_.size();
  } else {
    write_failed_ = true;
  }
  // pending_ is cleared even when the write fails, so that text is dropped, not retried.
  pending_.clear();
}

bool PrinterFile::Close() {
  bool ok = true;
  if (kind_ == Kind::kFile) {
    Flush();
    ok = !write_failed_;
    if (replacement_) ok = ok && replacement_->Commit();
    if (temporary_) temporary_->Close();
  } else if (kind_ == Kind::kSpooler) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pending_.data());
    ok = platform::SendToSpooler(std::span<const uint8_t>(bytes, pending_.size()), queue_);
  }
  // The temporary file is kept out of Reset, so TemporaryPath still works for the hand-over after
  // Close.
  auto temporary = std::move(temporary_);
  Reset();
  temporary_ = std::move(temporary);
  return ok;
}

std::string PrinterFile::TemporaryPath() const { return temporary_ ? temporary_->path() : ""; }

}  // namespace print
