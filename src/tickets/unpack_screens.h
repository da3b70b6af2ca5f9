// The screens of wheel unpacking: the "One Moment Please ..." window while index gaps are
// decoded, and the message box of a wheel that cannot be unpacked.
#pragma once

namespace tickets {

// Plugs the two screens into the wheel library's unpacking.
void InstallUnpackScreens();

}  // namespace tickets
