#include "print/printer_file.h"

#include <span>

#include "platform/print_spooler.h"

namespace print {

namespace {
constexpr size_t kFlushSize = 8192;
}  // namespace

bool PrinterFile::Create(const std::string& path) {
  *this = PrinterFile{};
  file_ = platform::BinaryFile::Open(path, platform::BinaryFile::Mode::kCreate);
  if (!file_) return false;
  kind_ = Kind::kFile;
  return true;
}

bool PrinterFile::Append(const std::string& path) {
  *this = PrinterFile{};
  file_ = platform::BinaryFile::Open(path, platform::BinaryFile::Mode::kReadWrite);
  if (!file_) return false;
  kind_ = Kind::kFile;
  offset_ = file_->Size();
  return true;
}

void PrinterFile::OpenForSpooler(const std::string& queue) {
  *this = PrinterFile{};
  kind_ = Kind::kSpooler;
  queue_ = queue;
}

void PrinterFile::Write(std::string_view text) {
  if (kind_ == Kind::kClosed || write_failed_) return;
  pending_ += text;
  if (kind_ == Kind::kFile && pending_.size() >= kFlushSize) Flush();
}

void PrinterFile::Flush() {
  if (pending_.empty() || write_failed_) return;
  if (file_->WriteAt(offset_, pending_.data(), pending_.size())) {
    offset_ += pending_.size();
  } else {
    write_failed_ = true;
  }
  pending_.clear();
}

bool PrinterFile::Close() {
  bool ok = true;
  if (kind_ == Kind::kFile) {
    Flush();
    ok = !write_failed_;
  } else if (kind_ == Kind::kSpooler) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(pending_.data());
    ok = platform::SendToSpooler(std::span<const uint8_t>(bytes, pending_.size()), queue_);
  }
  *this = PrinterFile{};
  return ok;
}

}  // namespace print
