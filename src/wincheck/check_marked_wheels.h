// The win check started from the saved wheels screen: which wheels (the marked ones of one pick
// size), against which drawing (the last one of a history file, or typed numbers), and a
// results screen for each.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "wincheck/win_check_results.h"

namespace wincheck {

// The draw history files a check can take its drawing from. The program connects them at
// start-up; without them the check offers typed numbers only.
struct CheckHistoryLink {
  // How many history files have a highest number of at least `lowest`, and the first of them.
  int (*count_files)(int lowest) = nullptr;
  std::string (*first_file)(int lowest) = nullptr;
  // The list of those files, starting on `name`; Enter makes `name` the file highlighted, Esc
  // leaves it unchanged (LastKey tells which).
  void (*choose_file)(int lowest, std::string& name) = nullptr;
  // The last drawing of history file `name`; nullopt when it cannot be read or holds none (the
  // player has been told).
  std::optional<DrawingToCheck> (*last_drawing)(const std::string& name) = nullptr;
};
void SetCheckHistoryLink(const CheckHistoryLink& link);

// The check from record `highlighted` of the saved wheels. The record's mark is as it was
// afterwards, also when it was set only for the check.
void CheckMarkedWheels(int highlighted);

// The "WHEELS TO CHECK" menu items: one per pick size 4..10 that has marked records (counted in
// `marked`, indexed by pick size), "n.  Check MARKED Pick-k Wheels." with n counting from 1.
std::string WheelsToCheckItems(std::span<const int> marked);

}  // namespace wincheck
