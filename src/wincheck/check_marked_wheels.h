// The win check started from the saved wheels screen: which wheels (the marked ones of one pick
// size), against which drawing (the last one of a history file, or typed numbers), and a
// results screen for each.
#pragma once

#include <span>
#include <string>

namespace wincheck {

// The check from record `highlighted` of the saved wheels. The record's mark is as it was
// afterwards, also when it was set only for the check.
void CheckMarkedWheels(int highlighted);

// The "WHEELS TO CHECK" menu items: one per pick size 4..10 that has marked records (counted in
// `marked`, indexed by pick size), "n.  Check MARKED Pick-k Wheels." with n counting from 1.
std::string WheelsToCheckItems(std::span<const int> marked);

}  // namespace wincheck
