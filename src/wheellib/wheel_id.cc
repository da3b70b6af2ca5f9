/*
 * Adds one character or number per field and zero-pads numbers used to two digits. For example, k
 * 5, w 3, m 3 and N 8 give 53008.
 */
#include "wheellib/wheel_id.h"

namespace wheellib {

std::string FormatWheelId(WheelId id) {
  std::string text = std::to_string(PickSizeOf(id));
  text += static_cast<char>('0' + WinSizeOf(id));
  text += static_cast<char>('0' + (RightSizeOf(id) - WinSizeOf(id)));
  int numbers = NumbersUsedOf(id);
  if (numbers < 10) text += '0';
  text += std::to_string(numbers);
  if (PowerNumbersOf(id) != 0) {
    text += '-';
    text += static_cast<char>('0' + PowerNumbersOf(id));
  }
  return text;
}

}  // namespace wheellib
