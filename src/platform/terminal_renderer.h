// Turns a cell screen frame into the bytes that show it on an ANSI terminal.
//
// Given the frame last sent, only the cells that changed are written, with the shortest cursor
// moves and only the SGR codes that change between neighbouring cells. The bytes assume what the
// terminal part sets up: raw output (a line feed moves straight down) and line wrap switched off.
#pragma once

#include <string>

#include "platform/console.h"

namespace platform {

struct RenderOptions {
  // Set the cursor style with DECSCUSR (block or underline); terminals such as the Linux
  // console do not understand it.
  bool cursor_style = true;
  // Every character as one ASCII byte (a terminal whose character set is not UTF-8).
  bool ascii = false;
  // No colours in any mode, only intensity, underline, blink and reverse (NO_COLOR).
  bool monochrome = false;
  // Where the frame's top-left cell stands on the terminal (0-based), to centre the frame on a
  // larger terminal; the cells around it are cleared by every full redraw.
  int origin_row = 0;
  int origin_col = 0;
};

// The bytes that turn a terminal showing `previous` into one showing `next`, both drawn with
// the same options; with no previous frame (or one of the other display kind, colour or
// monochrome) the whole screen is cleared and redrawn.
// The cursor ends at the frame's cursor position, shown or hidden as its shape says.
std::string RenderFrame(const Frame* previous, const Frame& next,
                        const RenderOptions& options = {});

}  // namespace platform
