// The one-line summary of a saved wheel, shown by the saved wheels screen and printed in the
// list of saved wheels, under the heading kSavedWheelsHeading:
//   record number 1-4, mark 7, saved date 9-16, guarantee 18-20, system number 21-25, numbers
//   used 26-28, games 29-38 (the power-number count in 31), reference from 41.
#pragma once

#include <cstdint>
#include <string>

#include "tickets/wheel_record.h"

namespace wincheck {

inline constexpr const char* kSavedWheelsHeading =
    " REC#     SAVED  WIN  SYS WS  P   BETS  REFERENCE";
// What the screen shows in the mark column of a marked record; the printed list puts "X".
inline constexpr char kScreenMark = static_cast<char>(0xFE);

// Record `number` of the table.
std::string FormatSavedWheelLine(int number, char mark = kScreenMark);
// The same for a record given with its number.
std::string FormatSavedWheelLine(int number, const tickets::WheelRecord& record,
                                 char mark = kScreenMark);

}  // namespace wincheck
