/*
 * Sorts fixed-size records in place by a key field. SortRecords decodes the key spec into a
 * KeyOrder, checks that every record and the key lie within the buffer, and runs Sorter over them.
 * Sorter moves whole records by swapping their bytes and asks KeyOrder for every comparison.
 * KeyOrder compares plain keys byte by byte, optionally from the last byte and case-folded, and
 * compares short strings by their characters and length byte. The result is negated for a
 * descending sort.
 */
#include "ui/record_sort.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "ui/keys.h"

namespace ui {

namespace {
struct KeyOrder {
  int offset;
  int length;  // bytes of a plain key; room for a short string's characters
  uint16_t spec;

  bool Has(uint16_t flag) const { return (spec & flag) != 0; }
  uint8_t Fold(uint8_t byte) const { return Has(kKeyIgnoreCase) ? UpCase(byte) : byte; }

  int CompareRuns(const uint8_t* a, const uint8_t* b, int count, bool from_last) const {
    for (int i = 0; i < count; ++i) {
      // Least-significant-first keys let the last byte decide first, which orders unsigned
      // little-endian numbers by value.
      int at = from_last ? count - 1 - i : i;
      uint8_t x = Fold(a[at]);
      uint8_t y = Fold(b[at]);
      if (x != y) return x > y ? 1 : -1;
    }
    return 0;
  }

  int Ascending(const uint8_t* a_record, const uint8_t* b_record) const {
    const uint8_t* a = a_record + offset;
    const uint8_t* b = b_record + offset;
    if (Has(kKeyShortString)) {
      // A length byte that claims more than the record holds is cut to the record.
      int a_length = std::min<int>(a[0], length);
      int b_length = std::min<int>(b[0], length);
      int result = CompareRuns(a + 1, b + 1, std::min(a_length, b_length), false);
      // When the common part is equal, the shorter string sorts first: "AB" before "ABC".
      if (result != 0 || a_length == b_length) return result;
      return a_length > b_length ? 1 : -1;
    }
    return CompareRuns(a, b, length, Has(kKeyLeastSignificantFirst));
  }

  int Compare(const uint8_t* a, const uint8_t* b) const {
    int result = Ascending(a, b);
    return Has(kKeyDescending) ? -result : result;
  }
};

class Sorter {
 public:
  Sorter(uint8_t* base, int size, KeyOrder order)
      : base_(base), size_(size), order_(order), pivot_(size) {}

  void Sort(int lo, int hi) {
    while (lo < hi) {
      int mid = lo + (hi - lo) / 2;
      if (Less(mid, lo)) Swap(mid, lo);
      if (Less(hi, lo)) Swap(hi, lo);
      if (Less(hi, mid)) Swap(hi, mid);
      // The pivot is copied out because the swaps during partitioning move the record at mid.
      std::copy(At(mid), At(mid) + size_, pivot_.begin());
      int i = lo;
      int j = hi;
      while (i <= j) {
        while (order_.Compare(At(i), pivot_.data()) < 0) ++i;
        while (order_.Compare(At(j), pivot_.data()) > 0) --j;
        if (i <= j) Swap(i++, j--);
      }
      // Recurse into the smaller part, loop over the larger: the stack stays shallow.
      if (j - lo < hi - i) {
        Sort(lo, j);
        lo = i;
      } else {
        Sort(i, hi);
        hi = j;
      }
    }
  }

 private:
  // The index is widened to size_t before the multiply, so index * size does not overflow int.
  uint8_t* At(int index) { return base_ + static_cast<size_t>(index) * size_; }
  bool Less(int a, int b) { return order_.Compare(At(a), At(b)) < 0; }
  void Swap(int a, int b) {
    if (a != b) std::swap_ranges(At(a), At(a) + size_, At(b));
  }

  uint8_t* base_;
  int size_;
  KeyOrder order_;
  std::vector<uint8_t> pivot_;
};
}  // namespace

void SortRecords(std::span<uint8_t> records, int count, int record_size, int key_offset,
                 uint16_t key_spec) {
  // Zero or one record is already in order; no checks are made then.
  if (count <= 1) return;
  // The low byte is the plain key length. For a short string it is replaced by every byte after
  // the length byte up to the record's end; e.g. record size 20 and offset 4 give 15 characters.
  KeyOrder order{key_offset, key_spec & 0xFF, key_spec};
  int length_byte = 0;
  if (order.Has(kKeyShortString)) {
    order.length = record_size - key_offset - 1;
    length_byte = 1;
  }
  // For example, 10 records of 8 bytes with offset 2 and spec 0x0104 use key bytes 2..5 and need
  // 80 bytes in the span.
  if (record_size < 1 || key_offset < 0 || order.length < 0 ||
      key_offset + length_byte + order.length > record_size ||
      static_cast<size_t>(count) * static_cast<size_t>(record_size) > records.size()) {
    throw std::invalid_argument("SortRecords: records or key do not fit");
  }
  Sorter(records.data(), record_size, order).Sort(0, count - 1);
}

}  // namespace ui
