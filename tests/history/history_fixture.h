// The draw history test builders, and a directory that stands as the history directory.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "history/sibling_config.h"
#include "history_files/history_files_fixture.h"
#include "support/temp_dir.h"

namespace history_testing {

// A history directory of its own; every test starts and ends with the history state reset.
class HistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { history::ResetHistory(); }
  void TearDown() override { history::ResetHistory(); }

  // The directory as the /AP= prefix (with its trailing separator).
  std::string Prefix() const { return dir_.path().string() + "/"; }

  testing_support::TempDir dir_;
};

}  // namespace history_testing
