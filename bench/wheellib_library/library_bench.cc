// Opening a library with the largest directory the format allows, and selecting every one of
// its wheels in turn.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <stdexcept>

#include "library_builder.h"
#include "support/temp_dir.h"
#include "wheellib/library.h"

using wheellib::GetWord;
using wheellib::Library;
using wheellib::MakeWheelId;
using wheellib::OpenLibrary;
using wheellib::PrizeCounts;
using wheellib::ResetLibrary;
using wheellib::SelectWheel;
using wheellib::WheelIdAt;

namespace {

using testing_support::FixtureLibrary;
using testing_support::FixtureWheel;

constexpr int kWheels = 1236;
// Records kept in full take 54 directory bytes, the others 52: this many full ones bring the
// directory to 65,534 bytes, one short of what its 16-bit size can say.
constexpr int kFullRecords = 631;

// Prize tables whose packed bits end in the last byte of the record, or in its third-last.
PrizeCounts Prizes(bool full_record) {
  PrizeCounts counts{};
  const int large = full_record ? 22 : 21;  // values of 14 bits each
  for (int i = 0; i < large; ++i) counts[i] = 4095;
  return counts;
}

FixtureLibrary LargestLibrary() {
  FixtureLibrary library;
  for (int numbers = 10; library.wheels.size() < kWheels; ++numbers) {
    for (int games = 1; games <= 40 && library.wheels.size() < kWheels; ++games) {
      FixtureWheel wheel;
      wheel.id = MakeWheelId(6, 0, numbers, games, 3, 4);
      wheel.prizes = Prizes(static_cast<int>(library.wheels.size()) < kFullRecords);
      library.wheels.push_back(wheel);
    }
  }
  return library;
}

// Writes the library into a fresh directory and works there.
class LargestLibraryFile {
 public:
  LargestLibraryFile() : previous_(std::filesystem::current_path()) {
    const testing_support::Bytes bytes = BuildLibraryBytes(LargestLibrary());
    if (GetWord(&bytes[6]) != 65534) throw std::logic_error("directory is not the largest");
    dir_.Write("LARGEST.WLB", bytes);
    std::filesystem::current_path(dir_.path());
  }
  ~LargestLibraryFile() {
    ResetLibrary();
    std::filesystem::current_path(previous_);
  }

 private:
  testing_support::TempDir dir_;
  std::filesystem::path previous_;
};

void BM_OpenLargestLibrary(benchmark::State& state) {
  LargestLibraryFile file;
  for (auto _ : state) {
    if (!OpenLibrary("LARGEST")) state.SkipWithError("open failed");
    benchmark::DoNotOptimize(Library().index.group_count);
  }
}
BENCHMARK(BM_OpenLargestLibrary)->Unit(benchmark::kMicrosecond);

void BM_SelectEveryWheelByIdentifier(benchmark::State& state) {
  LargestLibraryFile file;
  if (!OpenLibrary("LARGEST")) state.SkipWithError("open failed");
  for (auto _ : state) {
    for (int position = 1; position <= Library().wheel_count; ++position) {
      SelectWheel(WheelIdAt(position));
      benchmark::DoNotOptimize(Library().current.prize_counts);
    }
  }
  state.SetItemsProcessed(state.iterations() * Library().wheel_count);
}
BENCHMARK(BM_SelectEveryWheelByIdentifier)->Unit(benchmark::kMicrosecond);

}  // namespace
