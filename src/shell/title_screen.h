// The title screen shown at start, and the two-row header of every screen.
#pragma once

namespace shell {

// The three banners, the library's title and the release; waits for Enter. Esc there ends
// the program with exit code 0 (without writing anything).
void TitleScreen();
// The two header rows of every screen; leaves the window at rows 3-24.
void ScreenHeader();

}  // namespace shell
