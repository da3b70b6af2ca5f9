#include "history_files/history_file.h"

#include <algorithm>
#include <chrono>
#include <span>

#include "history_files/history_format.h"
#include "history_files/history_packing.h"
#include "platform/locked_change.h"

namespace history {

namespace {

// Reads `count` bytes at `offset` of the opened file, or of its bytes in memory.
size_t ReadFrom(const OpenedHistory& opened, uint64_t offset, uint8_t* out, size_t count) {
  if (opened.file) return opened.file->ReadAt(offset, out, count);
  if (offset >= opened.bytes.size()) return 0;
  const size_t available = std::min<size_t>(count, opened.bytes.size() - offset);
  std::copy_n(opened.bytes.begin() + static_cast<ptrdiff_t>(offset), available, out);
  return available;
}

uint64_t SizeOf(const OpenedHistory& opened) {
  return opened.file ? opened.file->Size() : opened.bytes.size();
}

}  // namespace

std::optional<OpenedHistory> OpenHistoryBytes(std::vector<uint8_t> bytes) {
  if (bytes.size() < kOlderHeaderSize) return std::nullopt;
  OpenedHistory opened;
  std::copy_n(bytes.begin(), std::min(bytes.size(), kHistoryHeaderSize),
              opened.header.bytes.begin());
  if (opened.header.HasSignature()) {
    if (!UsableHeader(opened.header)) return std::nullopt;
    opened.bytes = std::move(bytes);
    return opened;
  }
  std::optional<HistoryContents> contents = ConvertOlderLayout(bytes);
  if (!contents) return std::nullopt;
  opened.header = contents->header;
  std::optional<std::vector<uint8_t>> image =
      EncodeHistory(opened.header, std::move(contents->drawings));
  if (!image) return std::nullopt;
  opened.bytes = std::move(*image);
  opened.converted = true;
  return opened;
}

namespace {

std::optional<OpenedHistory> OpenWhole(const platform::BinaryFile& file) {
  std::vector<uint8_t> bytes(file.Size());
  bytes.resize(file.ReadAt(0, bytes.data(), bytes.size()));
  std::optional<OpenedHistory> opened = OpenHistoryBytes(std::move(bytes));
  if (opened) opened->time_stamp = file.TimeStamp();
  return opened;
}

// An older layout: converted from the whole file, and written back in the new one under the
// file's lock, from what the file holds under it, so that a history another program changed
// meanwhile (a drawing added) is never replaced by the older drawings. While another program
// holds the file, it is converted in memory only and rewritten another time.
std::optional<OpenedHistory> ConvertOlderFile(const std::string& resolved) {
  platform::LockedChange change =
      platform::LockedChange::WaitAtMost(resolved, std::chrono::milliseconds(0));
  const std::optional<platform::BinaryFile> file =
      change.ready() ? change.OpenForReading()
                     : platform::BinaryFile::Open(resolved, platform::BinaryFile::Mode::kRead);
  if (!file) return std::nullopt;
  std::optional<OpenedHistory> opened = OpenWhole(*file);
  if (!opened || !change.ready()) return opened;
  if (!opened->converted) {
    // Rewritten by another program before the lock came: read as any current file is.
    change.Release();
    return ReadHistoryHeader(resolved);
  }
  if (change.Replace(opened->bytes)) {
    if (auto rewritten = change.OpenForReading()) opened->time_stamp = rewritten->TimeStamp();
  } else {
    opened->rewrite_failed = true;
  }
  return opened;
}

}  // namespace

std::optional<OpenedHistory> ReadHistoryHeader(const std::string& path) {
  const std::string resolved = platform::ResolvePath(path);
  auto file = platform::BinaryFile::Open(resolved, platform::BinaryFile::Mode::kRead);
  if (!file) return std::nullopt;
  std::vector<uint8_t> header(kHistoryHeaderSize);
  header.resize(file->ReadAt(0, header.data(), header.size()));
  if (header.size() < kOlderHeaderSize) return std::nullopt;
  if (!HistoryHeader::SignatureAt(header)) {
    file.reset();
    return ConvertOlderFile(resolved);
  }
  std::optional<OpenedHistory> opened = OpenHistoryBytes(std::move(header));
  if (!opened) return std::nullopt;
  opened->bytes.clear();
  opened->time_stamp = file->TimeStamp();
  opened->file = std::move(file);
  return opened;
}

std::optional<HistoryDrawings> ReadDrawings(const OpenedHistory& opened) {
  HistoryDrawings read;
  read.header = opened.header;
  const HistoryHeader& header = read.header;
  const int count = header.drawing_count();
  const size_t size = header.record_size();
  const size_t data_size = header.data_size();
  read.drawings.assign((static_cast<size_t>(count) + 1) * size, 0);
  std::span<uint8_t> buffer(read.drawings);

  // The count must be what the data holds, no more and no less.
  if (ExpectedDataSize(header) != std::optional<size_t>(data_size)) return std::nullopt;
  if (count > 0) {
    const uint8_t packing = header.packing();
    // Packed data goes to the end of the buffer (one byte short of it) and is unpacked from
    // there to the start.
    const size_t room = packing == 0 ? buffer.size() : buffer.size() - 1;
    if (data_size > room) return std::nullopt;
    const size_t at = packing == 0 ? 0 : room - data_size;
    if (ReadFrom(opened, kHistoryHeaderSize, &buffer[at], data_size) != data_size)
      return std::nullopt;
    if (packing != 0) {
      const PackingLayout layout = LayoutOf(header);
      if ((packing & kPackingBitmap) != 0) {
        UnpackBitmap(buffer, at, data_size, layout, header.first_date());
      } else {
        UnpackFixed(buffer, at, data_size, layout, header.first_date());
      }
    }
    std::fill(buffer.begin() + static_cast<ptrdiff_t>(count * size), buffer.end(), 0);
  }
  TrimRangeTable(read.header);
  if (!DrawingsFitHeader(read.header, read.drawings)) return std::nullopt;

  if (SizeOf(opened) == kHistoryHeaderSize + data_size + kTrailerSize) {
    read.trailer.resize(kTrailerSize);
    if (ReadFrom(opened, kHistoryHeaderSize + data_size, read.trailer.data(), kTrailerSize) !=
        kTrailerSize)
      return std::nullopt;
  }
  return read;
}

bool WriteHistory(const std::string& path, HistoryHeader& header, std::vector<uint8_t> drawings) {
  std::optional<std::vector<uint8_t>> image = EncodeHistory(header, std::move(drawings));
  return image && platform::SafeReplace(path, *image);
}

}  // namespace history
