// Key dispatch for scrolling text views and for lists with a highlight bar. Both read one key
// with GetKey, apply it when it is a navigation key (and return 0), and otherwise return the
// upper-cased LastKey (13 Enter, 27 Esc, the code of a live function key).
#pragma once

#include <cstdint>

namespace ui {

// A view of `total` lines whose first visible line is `top` (from 0), `page` lines high. Down
// stops when only half a page of text remains.
uint8_t ScrollKey(int& top, int page, int total);

// A list of `total` items whose page starts after item `top` (from 0), with the bar on row
// `bar` (1..page).
uint8_t ListKey(int& top, int& bar, int page, int total);

}  // namespace ui
