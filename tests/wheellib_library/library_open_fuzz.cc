// Opens the input as a wheel library, then selects and unpacks every wheel, as stored and as
// a power variant, and builds every group's matrix. An unpacked wheel must hold only games
// of its power positions followed by ascending positions up to its numbers used.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>

#include "fuzz/fuzz_files.h"
#include "wheellib/library.h"

using wheellib::BuildGroupMatrix;
using wheellib::CurrentWheel;
using wheellib::GroupMatrix;
using wheellib::kPowerVariantOffset;
using wheellib::Library;
using wheellib::OpenLibrary;
using wheellib::ResetLibrary;
using wheellib::SelectWheel;
using wheellib::SelectWheelAt;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelBuffer;
using wheellib::WheelId;
using wheellib::WheelIdAt;

namespace {

void CheckUnpackedWheel() {
  const CurrentWheel& wheel = Library().current;
  if (!wheel.unpacked) return;
  const auto buffer = WheelBuffer();
  const size_t k = static_cast<size_t>(wheel.pick_size);
  if (static_cast<size_t>(wheel.games) * k > buffer.size()) std::abort();
  for (size_t game = 0; game < static_cast<size_t>(wheel.games); ++game) {
    int previous = 0;
    for (size_t j = 0; j < k; ++j) {
      const int position = buffer[game * k + j];
      const bool power_place = j < static_cast<size_t>(wheel.power_numbers);
      if (power_place ? position != static_cast<int>(j) + 1
                      : (position <= previous || position > wheel.numbers_used)) {
        std::fprintf(stderr, "wheel %s game %zu holds %d\n", wheel.text.c_str(), game + 1,
                     position);
        std::abort();
      }
      previous = position;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path previous = std::filesystem::current_path();
  // The input is written there as FUZZ.WLB: libraries are named as files of the current
  // directory.
  static const fuzzing::WorkDirectory work("wlbfuzz");
  std::filesystem::current_path(work.path());
  fuzzing::WriteFile("FUZZ.WLB", std::span(data, size));
  ResetLibrary();
  if (OpenLibrary("FUZZ")) {
    for (int position = 1; position <= Library().wheel_count; ++position) {
      for (bool real : {true, false}) {
        SelectWheelAt(position, real);
        UnpackCurrentWheel();
        CheckUnpackedWheel();
      }
      const WheelId id = WheelIdAt(position);
      SelectWheel(id);
      SelectWheel(id + kPowerVariantOffset);
    }
    GroupMatrix matrix;
    for (int group = 0; group <= Library().index.group_count + 1; ++group) {
      BuildGroupMatrix(group, matrix);
    }
  }
  ResetLibrary();
  std::filesystem::current_path(previous);
  return 0;
}
