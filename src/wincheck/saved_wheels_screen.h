// The saved wheels screen (" WHEELS SAVED FOR WIN CHECK "): the records of the win check
// table, one line each, to view (on the wheel screen), edit the reference of, mark for the win
// check, delete, print and check. Leaving it is one of the points where the win check file
// reaches the disk.
#pragma once

namespace wincheck {

// The work of the screen's keys that other subsystems do. A key whose work is missing beeps.
struct SavedWheelsSeam {
  // Enter, V, F4: the wheel screen, for the saved wheel made the current wheel and record.
  void (*show_wheel)() = nullptr;
  // P, F2: the printed list of saved wheels.
  void (*print_saved_wheels)() = nullptr;
  // C, F7: the win check, starting from record `number`.
  void (*check_marked_wheels)(int number) = nullptr;
};
void SetSavedWheelsSeam(const SavedWheelsSeam& seam);

// Runs the screen until Esc or until no record is left; with none at the start it only says
// so. The current wheel record is put back as it was on leaving.
void ShowSavedWheels();

}  // namespace wincheck
