#include "platform/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_dir.h"

using platform::BinaryFile;
using testing_support::TempDir;

namespace {

std::vector<std::string> NamesOf(const std::vector<platform::FoundFile>& files) {
  std::vector<std::string> names;
  for (const auto& f : files) names.push_back(f.name);
  return names;
}

TEST(Wildcard, MatchesLikeDosIgnoringCase) {
  struct Case {
    const char* pattern;
    const char* name;
    bool matches;
  } cases[] = {
      {"*.WLB", "pick6.wlb", true},     {"*.WLB", "pick6.wlbx", false},
      {"5*.BIN", "53012.bin", true},    {"5*.BIN", "63012.BIN", false},
      {"?3012.BIN", "53012.BIN", true}, {"?3012.BIN", "3012.BIN", false},
      {"*.*", "README", true},          {"*", "a.b", true},
      {"VARNW.DEF", "varnw.def", true}, {"*.wlb", ".WLB", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MatchesWildcard(c.pattern, c.name), c.matches)
        << c.pattern << " vs " << c.name;
  }
}

TEST(FindFiles, FindsOrdinaryFilesOnlySortedAndCaseBlind) {
  TempDir dir;
  dir.WriteText("b.wlb", "x");
  dir.WriteText("A.WLB", "yy");
  dir.WriteText("c.txt", "z");
  dir.WriteText(".hidden.wlb", "h");
  std::filesystem::create_directory(dir.path() / "d.wlb");

  auto found = platform::FindFiles(dir / "*.wlb");
  EXPECT_EQ(NamesOf(found), (std::vector<std::string>{"A.WLB", "b.wlb"}));
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0].size, 2u);
  EXPECT_EQ(found[0].path, dir / "A.WLB");
  EXPECT_NE(found[0].time_stamp, 0u);

  // The directory part is looked up without regard to case too.
  std::filesystem::create_directory(dir.path() / "Libs");
  dir.WriteText("Libs/x.WLB", "1");
  auto in_libs = platform::FindFiles(dir / "LIBS/*.wlb");
  EXPECT_EQ(NamesOf(in_libs), std::vector<std::string>{"x.WLB"});
  ASSERT_EQ(in_libs.size(), 1u);
  EXPECT_EQ(in_libs[0].path, dir / "Libs/x.WLB");  // a path that opens as it stands
  EXPECT_TRUE(platform::FindFiles(dir / "missing/*.wlb").empty());
}

TEST(ResolvePath, FindsExistingNamesIgnoringCaseAndKeepsNewNames) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "Sub");
  dir.WriteText("Sub/varnw.def", "cfg");
  EXPECT_EQ(platform::ResolvePath(dir / "SUB/VARNW.DEF"), dir / "Sub/varnw.def");
  EXPECT_EQ(platform::ResolvePath(dir / "SUB/NEW.CKF"), dir / "SUB/NEW.CKF");
  EXPECT_TRUE(platform::FileExists(dir / "sub/VARNW.def"));
  EXPECT_FALSE(platform::FileExists(dir / "Sub"));
  EXPECT_EQ(platform::FileSize(dir / "SUB/VARNW.DEF"), 3u);
  EXPECT_FALSE(platform::FileSize(dir / "nothing").has_value());
}

TEST(BinaryFile, ReadsShortAtEndAndWritesAtOffsets) {
  TempDir dir;
  auto file = BinaryFile::Open(dir / "f.bin", BinaryFile::Mode::kCreate);
  ASSERT_TRUE(file);
  const uint8_t bytes[] = {1, 2, 3, 4};
  ASSERT_TRUE(file->WriteAt(2, bytes, sizeof bytes));
  EXPECT_EQ(file->Size(), 6u);
  uint8_t back[10] = {};
  EXPECT_EQ(file->ReadAt(1, back, sizeof back), 5u);
  EXPECT_EQ(back[0], 0);
  EXPECT_EQ(back[1], 1);
  EXPECT_EQ(back[4], 4);
  EXPECT_EQ(file->ReadAt(100, back, 4), 0u);
  EXPECT_FALSE(BinaryFile::Open(dir / "none.bin", BinaryFile::Mode::kRead));
  EXPECT_FALSE(BinaryFile::Open(dir.path().string(), BinaryFile::Mode::kRead));
}

TEST(SafeReplace, ReplacesWholeAndLeavesNoTemporaryFiles) {
  TempDir dir;
  dir.Write("LIB.WLB", {9, 9, 9});
  ASSERT_TRUE(platform::SafeReplace(dir / "lib.wlb", std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(dir.Read("LIB.WLB"), (std::vector<uint8_t>{1, 2}));
  EXPECT_FALSE(dir.Exists("lib.wlb"));  // the existing name was kept
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST(SafeReplace, AbandonedReplacementLeavesTheTargetAsItWas) {
  TempDir dir;
  dir.Write("A.CKF", {5, 6, 7});
  {
    auto replacement = platform::ReplacementFile::Begin(dir / "A.CKF");
    ASSERT_TRUE(replacement);
    ASSERT_TRUE(replacement->file().WriteAt(0, std::vector<uint8_t>{1}));
    EXPECT_TRUE(std::filesystem::exists(replacement->temporary_path()));
  }  // no commit
  EXPECT_EQ(dir.Read("A.CKF"), (std::vector<uint8_t>{5, 6, 7}));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()),
                          std::filesystem::directory_iterator()),
            1);
  // A directory that cannot take the temporary file fails without harm.
  EXPECT_FALSE(platform::SafeReplace(dir / "no/such/dir/X", std::vector<uint8_t>{1}));
}

TEST(PackDosDateTime, PacksDateHighAndTimeLow) {
  EXPECT_EQ(platform::PackDosDateTime(2000, 1, 31, 13, 45, 59),
            ((20u * 512 + 1 * 32 + 31) << 16) | (13u * 2048 + 45 * 32 + 29));
  EXPECT_EQ(platform::PackDosDateTime(1970, 1, 1, 0, 0, 0), 0u);
}

}  // namespace
