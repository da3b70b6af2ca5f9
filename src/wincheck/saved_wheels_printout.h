// The printed list of saved wheels, and the keys of the saved wheels screen that print and
// check.
#pragma once

namespace wincheck {

// Asks what to print when there are more than 30 records (the last full page, all, only the
// marked or only the unmarked ones), opens the printer through the short settings screen and
// prints the list.
void PrintSavedWheels();

// Lets P/F2 of the saved wheels screen print the list (as the report " WHEELS SAVED FOR WIN
// CHECK "), C/F7 check the marked wheels and Enter/V/F4 show a saved wheel on `show_wheel`, the
// wheel screen.
void ConnectSavedWheelsKeys(void (*show_wheel)());

}  // namespace wincheck
