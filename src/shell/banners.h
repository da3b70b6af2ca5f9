// The block-letter banners of the title screen: five rows of box-drawing characters.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace shell {

constexpr int kBannerRows = 5;
// Code-page-437 bytes, one text per row; all rows have the same length.
using Banner = std::array<std::string, kBannerRows>;

// `text` in block letters (letters of either case, the blank and the apostrophe), one blank
// column between letters; other characters are left out.
Banner BlockLetters(std::string_view text);

// "Four", "Five", "Six" or "Seven" for pick sizes 4..7; empty for other pick sizes.
std::string_view NumberWord(int pick_size);

}  // namespace shell
