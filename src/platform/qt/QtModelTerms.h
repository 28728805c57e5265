// Qt's texts, keys, mouse buttons and title-bar buttons in the model's terms
// (back-end internal).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <Qt>

#include "platform/Controls.h"

class QKeyEvent;

namespace clt {

inline QString Q(const std::string& s) { return QString::fromStdString(s); }

// A label's text as shown: "&&" is one ampersand, a single one marks the
// accelerator and is not drawn.
QString StripAccel(const std::string& s);

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b);
std::optional<TMouseButton> ButtonOf(Qt::MouseButton b);

// A text's lines; a last empty line after a final newline is no line.
std::vector<std::string> SplitLines(const QString& text);

// The character a key press hands to OnKeyPress: Enter as 13, Backspace
// 8, Escape 27, else the typed ASCII character. Other keys (arrows,
// function keys) and characters beyond ASCII do not pass through it.
std::optional<char> KeyCharOf(const QKeyEvent& e);

// Character position (code points) to a QString index (UTF-16 units).
int Utf16Index(const QString& s, int chars);

// Title-bar buttons of a window from the form's border icons.
Qt::WindowFlags IconFlags(const TBorderIcons& ic);

}  // namespace clt
