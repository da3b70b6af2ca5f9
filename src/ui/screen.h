// The screen's settings: text mode, colour scheme by role, cursor shapes, and InitScreen.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ui {

// Index into the colour scheme by what is drawn with it (2 and 5 are stored but unused).
enum ColourRole : int {
  kScreenColour = 0,
  kBoxColour = 1,
  kHighlightColour = 3,
  kHelpColour = 4,
  kStatusKeyColour = 6,
  kStatusTextColour = 7,
};

using ColourSchemeTable = std::array<uint8_t, 8>;
inline constexpr ColourSchemeTable kMonoScheme = {0x07, 0x0F, 0x70, 0x78, 0x70, 0x70, 0x0F, 0x07};
inline constexpr ColourSchemeTable kColourSchemeCO80 = {0x1B, 0x1E, 0x7F, 0x70,
                                                        0x5F, 0x31, 0x17, 0x1B};

inline constexpr uint16_t kHiddenCursor = 0x2000;

// Start-up of the screen layer: takes the cursor shape and mode in force, reads BW80/CO80
// from the command-line parameters, switches to the mode and loads its built-in scheme.
void InitScreen(const std::vector<std::string>& parameters);

const ColourSchemeTable& ColourScheme();
void SetColourScheme(const ColourSchemeTable& scheme);
uint8_t Colour(ColourRole role);

// Set when the mode chosen by InitScreen is 3 (colour); selects the shadow style.
bool ColourInUse();
void SetColourInUse(bool on);
// The display can show colour (always so on a terminal).
bool ColourAdapter();
void SetSnowCheck(bool on);
// The cursor shape found at start-up, used whenever the cursor is shown.
uint16_t VisibleCursor();
// A BW80 or CO80 parameter chose the mode.
bool ModeGivenOnCommandLine();
int ModeChosenAtStart();

// Back to the state before InitScreen: mono scheme, no colour, line cursor.
void ResetScreen();

}  // namespace ui
