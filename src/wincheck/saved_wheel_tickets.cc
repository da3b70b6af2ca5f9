/*
 * Makes a saved wheel current in the wheel library and expands it into tickets. SelectSavedWheel
 * also checks that the identifier the library selected is the one asked for, and shows any error
 * in a message box. ExpandSavedWheel builds on it: it unpacks the wheel when needed and fills a
 * buffer of games × pick_size numbers from the record's number list.
 */
#include "wincheck/saved_wheel_tickets.h"

#include <new>

#include "ui/dialogs.h"
#include "wheellib/library.h"

using wheellib::CurrentWheel;
using wheellib::kErrorWheelNotInLibrary;
using wheellib::kLibraryOk;
using wheellib::Library;
using wheellib::LibraryErrorMessage;
using wheellib::SelectWheel;
using wheellib::UnpackCurrentWheel;

namespace wincheck {

namespace {
constexpr int kMessageRow = 20;
}  // namespace

bool SelectSavedWheel(const tickets::WheelRecord& record) {
  SelectWheel(record.identifier());
  int error = Library().error;
  // An identifier the library does not hold makes its neighbour current.
  if (error == kLibraryOk && Library().current.identifier != record.identifier()) {
    error = kErrorWheelNotInLibrary;
  }
  if (error == kLibraryOk) return true;
  ui::MessageBox(kMessageRow, LibraryErrorMessage(error));
  return false;
}

std::optional<tickets::TicketBuffer> ExpandSavedWheel(const tickets::WheelRecord& record) {
  if (!SelectSavedWheel(record)) return std::nullopt;
  // The second check below catches an unpack that failed.
  if (!Library().current.unpacked) UnpackCurrentWheel();
  const CurrentWheel& wheel = Library().current;
  if (!wheel.unpacked) return std::nullopt;
  tickets::TicketBuffer tickets;
  try {
    // For 100 games of 6 numbers this is 600 zeroed entries; a failed allocation is shown as a
    // message and does not end the program.
    tickets.assign(static_cast<size_t>(wheel.games) * static_cast<size_t>(wheel.pick_size), 0);
  } catch (const std::bad_alloc&) {
    ui::MessageBox(kMessageRow, "Out of Memory");
    return std::nullopt;
  }
  tickets::ExpandTickets(tickets, record.number_list());
  return tickets;
}

}  // namespace wincheck
