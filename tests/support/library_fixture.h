// A test that runs in a fresh directory holding the libraries it writes, with the library
// state reset before and after.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/library_builder.h"
#include "support/temp_dir.h"
#include "wheellib/library.h"

namespace testing_support {

// Identifier of pick size k, P power numbers, N numbers used, G games, win w with m right.
constexpr wheellib::WheelId Id(int k, int p, int n, int g, int w, int m) {
  return wheellib::MakeWheelId(k, p, n, g, w, m);
}

// A wheel with no stored games and an empty prize table: enough for the index.
inline FixtureWheel Bare(wheellib::WheelId id) {
  FixtureWheel wheel;
  wheel.id = id;
  return wheel;
}

inline FixtureLibrary LibraryOf(std::vector<FixtureWheel> wheels, uint8_t pick_size = 6) {
  std::sort(wheels.begin(), wheels.end(),
            [](const FixtureWheel& a, const FixtureWheel& b) { return a.id < b.id; });
  FixtureLibrary library;
  library.wheels = std::move(wheels);
  library.pick_size = pick_size;
  return library;
}

// A fresh current directory for the libraries a test writes, with the library state reset
// on the way in and out.
class LibraryDirectory {
 public:
  LibraryDirectory() : previous_directory_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
    wheellib::ResetLibrary();
  }
  ~LibraryDirectory() {
    wheellib::ResetLibrary();
    std::filesystem::current_path(previous_directory_);
  }
  LibraryDirectory(const LibraryDirectory&) = delete;
  LibraryDirectory& operator=(const LibraryDirectory&) = delete;

  void Write(const std::string& file_name, const FixtureLibrary& library) {
    dir_.Write(file_name, BuildLibraryBytes(library));
  }
  // Writes the library as TEST.WLB and opens it.
  void Open(const FixtureLibrary& library) {
    Write("TEST.WLB", library);
    ASSERT_TRUE(wheellib::OpenLibrary("TEST"))
        << wheellib::LibraryErrorMessage(wheellib::Library().error);
  }
  TempDir& dir() { return dir_; }

 private:
  TempDir dir_;
  std::filesystem::path previous_directory_;
};

class LibraryTest : public ::testing::Test {
 protected:
  void Write(const std::string& file_name, const FixtureLibrary& library) {
    directory_.Write(file_name, library);
  }
  void Open(const FixtureLibrary& library) { directory_.Open(library); }

 private:
  LibraryDirectory directory_;

 protected:
  TempDir& dir_ = directory_.dir();
};

}  // namespace testing_support
