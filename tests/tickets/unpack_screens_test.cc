/*
 * Checks the screens tickets::InstallUnpackScreens adds to wheel unpacking: a progress window
 * while a stored wheel is decoded, and a message box when unpacking fails. Each test opens a
 * library holding one stored wheel, selects it and unpacks it, then reads the frames the script
 * console recorded.
 */
#include "tickets/unpack_screens.h"

#include "support/library_fixture.h"
#include "ui/keys.h"
#include "ui/ui_fixture.h"
#include "ui/windows.h"
#include "wheellib/unpack_hooks.h"

using wheellib::Library;
using wheellib::SelectWheel;
using wheellib::SetUnpackHooks;
using wheellib::UnpackCurrentWheel;
using wheellib::WheelId;

namespace {

using testing_support::Id;
using testing_support::StoredWheel;

class UnpackScreensTest : public ui_testing::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // The screens are installed after the UI fixture is ready, so their windows draw on its
    // console.
    tickets::InstallUnpackScreens();
  }
  void TearDown() override {
    // The hooks are cleared before the UI fixture is torn down, so no later test unpacks with
    // these screens.
    SetUnpackHooks({});
    UiTest::TearDown();
  }

  testing_support::LibraryDirectory library_;
};

TEST_F(UnpackScreensTest, IndexGapsShowTheProgressWindowWhileDecoding) {
  const WheelId gaps = Id(6, 0, 8, 2, 5, 6);
  library_.Open(
      testing_support::LibraryOf({StoredWheel(gaps, 3, {{1, 2, 3, 4, 5, 6}, {3, 4, 5, 6, 7, 8}})}));
  SelectWheel(gaps);
  UnpackCurrentWheel();
  ASSERT_TRUE(Library().current.unpacked);

  // What the player saw while the wheel was decoded.
  const platform::Frame& shown = script.LastShown();
  // Inside the frame the window is columns 26-64 (39 wide); texts start at (39 + 3 - length) div 2.
  EXPECT_EQ(platform::RowText(shown, 17, 25, 41), "│         One Moment Please ...         │");
  EXPECT_EQ(platform::RowText(shown, 19, 26, 39), "          Un-Compressing Wheel         ");
  // Column 30 of row 17 lies inside the title text, which is drawn in the highlight colour.
  EXPECT_EQ(platform::AttrAt(shown, 30, 17), ui::Colour(ui::kHighlightColour));
  // ... and it is gone afterwards.
  EXPECT_EQ(ui::OpenWindowCount(), 0);
  // After the unpacking, the window's cells on row 17 are blank again.
  EXPECT_EQ(Row(17, 25, 41), std::string(41, ' '));
}

TEST_F(UnpackScreensTest, AFailedUnpackingIsReportedInAMessageBox) {
  const WheelId offsets = Id(6, 0, 8, 1, 6, 6);
  auto wheel = StoredWheel(offsets, 1, {{1, 2, 3, 4, 5, 6}});
  wheel.crc = 0x1234;  // not the CRC of its block
  library_.Open(testing_support::LibraryOf({wheel}));
  // Enter is queued before the unpacking, so the message box has a key to close it. KeysRead then
  // shows that the box read exactly that one key.
  script.AddKeys({ui::kEnterKey});
  SelectWheel(offsets);
  UnpackCurrentWheel();
  EXPECT_FALSE(Library().current.unpacked);
  ASSERT_EQ(script.KeysRead(), 1u);
  bool found = false;
  // The box's row is not fixed, so rows 18-24 of the frame shown at the first key are searched for
  // the report.
  for (int row = 18; row <= 24; ++row) {
    found |= RowAtKey(0, row).find("WLB Disk Error (9) Wheel is damaged or altered.") !=
             std::string::npos;
  }
  EXPECT_TRUE(found);
}

}  // namespace
