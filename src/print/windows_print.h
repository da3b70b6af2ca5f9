// Handing a finished report to the Windows print program KORPRINT.EXE, and telling the player
// where the report went when the program kept it as a file instead of printing it.
//
// The program is given two names: the private file that holds the report, and a second private
// file, empty, into which it writes the name of the copy it kept (REPORTS/...) when no printer
// took the report. Its own line on the terminal would be covered by our screen at once.
#pragma once

#include <string>

namespace print {

inline constexpr const char* kWindowsPrintDisplayName = "Windows Printer - KORPRINT.EXE";
inline constexpr const char* kWindowsPrintProgram = "KORPRINT.EXE";

// Runs the program on the report file `report_path` and waits for it; a kept copy is told in a
// message box on row 20.
void HandToWindowsPrint(const std::string& report_path);

// The name the program wrote into `note_path`, as the player may be shown it: its first line,
// printable characters only (others become "?"), at most 60 characters (a longer name keeps
// its end, after "..."). Empty when the file is empty or cannot be read.
std::string KeptReportName(const std::string& note_path);

}  // namespace print
