/*
 * Converts Qt's strings, modifiers, mouse buttons, key events and window flags to and from the
 * model's types. Each function stands alone and keeps no state.
 */
#include "platform/qt/QtModelTerms.h"

#include <QKeyEvent>
#include <QStringList>

namespace clt {

QString StripAccel(const std::string& s) {
  QString in = Q(s), out;
  for (int i = 0; i < in.size(); ++i) {
    // A '&' takes the next character as it is, so "&&" gives one ampersand and "&File" gives
    // "File". A '&' at the very end has nothing after it and is dropped.
    if (in[i] == QChar('&') && i + 1 < in.size()) {
      ++i;
      out += in[i];
    } else if (in[i] != QChar('&')) {
      out += in[i];
    }
  }
  return out;
}

TShiftState ShiftOf(Qt::KeyboardModifiers m, Qt::MouseButtons b) {
  TShiftState s;
  s.Shift = m & Qt::ShiftModifier;
  s.Ctrl = m & Qt::ControlModifier;
  s.Alt = m & Qt::AltModifier;
  s.Left = b & Qt::LeftButton;
  s.Right = b & Qt::RightButton;
  s.Middle = b & Qt::MiddleButton;
  return s;
}

std::optional<TMouseButton> ButtonOf(Qt::MouseButton b) {
  switch (b) {
    case Qt::LeftButton: return TMouseButton::Left;
    case Qt::RightButton: return TMouseButton::Right;
    case Qt::MiddleButton: return TMouseButton::Middle;
    default: return std::nullopt;
  }
}

std::vector<std::string> SplitLines(const QString& text) {
  std::vector<std::string> lines;
  QStringList parts = text.split(QChar('\n'));
  // "a\nb\n" splits into "a", "b" and "", and the last is dropped, giving two lines. An empty text
  // gives one empty part, which is dropped, so no lines.
  if (!parts.isEmpty() && parts.back().isEmpty()) parts.pop_back();
  for (auto& p : parts) lines.push_back(p.toStdString());
  return lines;
}

std::optional<char> KeyCharOf(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return char(13);
    case Qt::Key_Backspace: return char(8);
    case Qt::Key_Escape: return char(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return std::nullopt;  // moves the focus instead
    default: break;
  }
  const QString t = e.text();
  // Only one UTF-16 unit from 1 to 127 passes. A NUL, a character outside ASCII or a
  // multi-character text gives nothing.
  if (t.size() == 1 && t[0].unicode() > 0 && t[0].unicode() < 128) return char(t[0].unicode());
  return std::nullopt;
}


int Utf16Index(const QString& s, int chars) {
  int i = 0;
  for (int n = 0; n < chars && i < s.size(); ++n)
    i += (s[i].isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
  return i;
}

Qt::WindowFlags IconFlags(const TBorderIcons& ic) {
  // CustomizeWindowHint makes only the hints added below show, with the title bar always there.
  Qt::WindowFlags f = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (ic.SystemMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (ic.Minimize) f |= Qt::WindowMinimizeButtonHint;
  if (ic.Maximize) f |= Qt::WindowMaximizeButtonHint;
  return f;
}

}  // namespace clt
