// Every tool that rewrites a file refuses one the player made read-only (mode 0444), whoever
// runs it, root included: it names the file, ends with exit code 1 and leaves every file as it
// was. The programs of the build are run as a player runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "support/temp_dir.h"
#include "support/tool_test_support.h"

namespace {

using Bytes = std::vector<uint8_t>;
using testing_support::TempDir;
using tool_test::RunTool;

std::map<std::string, Bytes> FilesIn(const TempDir& dir) {
  std::map<std::string, Bytes> files;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    const std::string name = entry.path().filename().string();
    files[name] = dir.Read(name);
  }
  return files;
}

TEST(ReadOnlyFiles, AreRefusedByEveryTool) {
  TempDir dir;
  const char* build = std::getenv("WHEEL_BINARY_DIR");
  ASSERT_NE(build, nullptr);
  std::filesystem::copy_file(std::string(build) + "/bin/PICK6.WLB", dir / "PICK6.WLB");
  std::filesystem::copy_file(dir / "PICK6.WLB", dir / "COPY.WLB");
  ASSERT_EQ(RunTool("wheelgen", dir.path().string(), "version3 PICK6.WLB OLD3.WLB").exit_code, 0);
  dir.WriteText("five.csv", "date,n1,n2,n3,n4,n5\n2020-01-01,1,2,3,4,5\n");
  ASSERT_EQ(RunTool("histavo", dir.path().string(), "import five.csv FIVE").exit_code, 0);
  for (const char* name : {"PICK6.WLB", "COPY.WLB", "OLD3.WLB", "FIVE.SLH"}) {
    std::filesystem::permissions(dir / name, std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::group_read |
                                                 std::filesystem::perms::others_read);
  }
  const std::map<std::string, Bytes> before = FilesIn(dir);

  const struct {
    const char* tool;
    const char* arguments;
    const char* input;
    const char* message;
  } cases[] = {
      {"tavrin", "PICK6 '*'", "", "PICK6.WLB is read-only.\n"},
      {"osmera", "OLD3.WLB", "\n", "OLD3.WLB is read-only.\n"},
      {"wheelgen", "version3 PICK6.WLB COPY.WLB", "", "COPY.WLB is read-only.\n"},
      {"histavo", "add FIVE 2021-01-01 1 2 3 4 5", "", "FIVE.SLH is read-only.\n"},
  };
  for (const auto& c : cases) {
    const tool_test::ToolRun run =
        RunTool(c.tool, dir.path().string(), std::string(c.arguments) + " 2>&1", c.input);
    EXPECT_EQ(run.exit_code, 1) << c.tool << ": " << run.output;
    EXPECT_NE(run.output.find(c.message), std::string::npos) << c.tool << ": " << run.output;
    EXPECT_EQ(FilesIn(dir), before) << c.tool;
  }
}

}  // namespace
