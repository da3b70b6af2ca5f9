// The list screen from which the player picks a draw history file, with search by typed name.
#pragma once

#include <span>
#include <string>

namespace history {

// The typed-name search: `key` (a digit or an upper-case letter) is added to `typed` (at most
// 8 characters; after 2 characters a 0 goes before a 1, 5, 6 or 7, as in NY06), and the
// selection moves forward from `selected` (from the first name when `typed` is one character
// that sorts before the selected name) while `typed` sorts after the name, stopping at the
// last. Returns the index found; `typed` is emptied when that name does not begin with it.
int SearchHistoryName(std::string& typed, char key, std::span<const std::string> names,
                      int selected);

// The list's first entry (`top`, from 0) and the bar line (1-based) that show entry `found`
// (from 0) of a list of `lines` lines: at its own line while it lies in the first half page,
// else on the middle line.
void PlaceFoundName(int found, int lines, int& top, int& bar);

// The list of the history files whose highest number is at least `lowest`, starting on the
// file `name`. Enter makes `name` the highlighted file; Esc leaves it unchanged (LastKey tells
// which).
void ChooseHistoryFile(int lowest, std::string& name);

}  // namespace history
