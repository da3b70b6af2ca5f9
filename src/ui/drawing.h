// Direct cell drawing into the screen: fills, paints, text, frames, dividers, shadows and
// centred titles. Window-relative operations clip to the current window: a start cell outside
// it writes nothing, and a run is cut at its right edge. None of them moves the cursor, except
// WriteCentred and WriteBanner, which write through the console writer.
#pragma once

#include <cstdint>
#include <string_view>

namespace ui {

enum FrameStyle : int { kSingleFrame = 1, kDoubleFrame = 2 };

// Divider styles: 1 single line in a single frame, 2 double line in a single frame,
// 3 single line in a double frame, 4 double line in a double frame.
enum DividerStyle : int {
  kSingleInSingle = 1,
  kDoubleInSingle = 2,
  kSingleInDouble = 3,
  kDoubleInDouble = 4,
};

inline constexpr uint8_t kShadeChar = 0xB0;
inline constexpr uint8_t kRightChevron = 0xAF;  // »
inline constexpr uint8_t kLeftChevron = 0xAE;   // «

void FillCells(int x, int y, int count, uint8_t ch, uint8_t attr);
void PaintCells(int x, int y, int count, uint8_t attr);
void PutText(int x, int y, std::string_view text, uint8_t attr);
// Twins in screen coordinates, clipped to the whole screen.
void FillCellsAbs(int x, int y, int count, uint8_t ch, uint8_t attr);
void PutTextAbs(int x, int y, std::string_view text, uint8_t attr);

// A frame on the border of the current window, which then becomes the frame's inside.
void DrawFrame(int style, uint8_t attr);
// A divider on `row` of the current window whose ends sit on the frame around it.
void DrawDivider(int row, int style, uint8_t attr);
// The drop shadow of the frame around the current window (the frame's inside).
void DrawShadow();

// `text` centred on `row` of the current window, in the text attribute.
void WriteCentred(int row, std::string_view text);
// "»»» text «««" centred on `row` in `attr`, the chevrons blinking.
void WriteBanner(int row, std::string_view text, uint8_t attr);
// `text` centred on screen row `row` in `attr`.
void WriteCentredAbs(int row, std::string_view text, uint8_t attr);

}  // namespace ui
