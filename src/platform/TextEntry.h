// The characters no text of a project may hold: the control characters
// U+0000..U+001F and U+007F, the tab excepted. Typing or pasting into a text
// field drops them as they are entered, and a project file holding one is
// refused, so what the edits take and what the file takes are the same.
#pragma once

#include <algorithm>
#include <string>

namespace clt {

// Whether `c`, one byte of a UTF-8 text, is such a character (a byte below
// 0x80 is always a whole character).
constexpr bool IsControlButTab(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (u < 0x20 && c != '\t') || u == 0x7F;
}

// `text` without those characters, as an edit takes it.
inline std::string WithoutControlsButTab(std::string text) {
  text.erase(std::remove_if(text.begin(), text.end(), IsControlButTab), text.end());
  return text;
}

}  // namespace clt
