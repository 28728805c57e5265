/*
 * Implements the recording canvas. Each drawing call is stored with a copy of the pen, brush and
 * font in force at that moment, and the query methods scan that list in drawing order. Text
 * metrics come from the font size alone, not from any real font.
 */
#include "platform/Canvas.h"

namespace clt {

void RecordingCanvas::Add(Op op, std::vector<TPoint> pts, std::string text, TColor color) {
  calls_.push_back(Call{op, std::move(pts), std::move(text), Pen, Brush, Font, color});
}
void RecordingCanvas::DrawLine(int x1, int y1, int x2, int y2) { Add(Op::Line, {{x1, y1}, {x2, y2}}); }
void RecordingCanvas::Rectangle(int x1, int y1, int x2, int y2) { Add(Op::Rectangle, {{x1, y1}, {x2, y2}}); }
void RecordingCanvas::FillRect(int x1, int y1, int x2, int y2) { Add(Op::FillRect, {{x1, y1}, {x2, y2}}); }
void RecordingCanvas::Ellipse(int x1, int y1, int x2, int y2) { Add(Op::Ellipse, {{x1, y1}, {x2, y2}}); }
void RecordingCanvas::Polygon(const std::vector<TPoint>& points) { Add(Op::Polygon, points); }
void RecordingCanvas::Polyline(const std::vector<TPoint>& points) { Add(Op::Polyline, points); }
void RecordingCanvas::SetPixel(int x, int y, TColor c) { Add(Op::Pixel, {{x, y}}, {}, c); }
// Scans from the newest call, so a later SetPixel at the same point wins. Shapes drawn over the
// point are not seen.
TColor RecordingCanvas::GetPixel(int x, int y) {
  // The last pixel set there, else white.
  for (auto it = calls_.rbegin(); it != calls_.rend(); ++it)
    if (it->op == Op::Pixel && it->pts[0] == TPoint{x, y}) return it->color;
  return colors::clWhite;
}
void RecordingCanvas::TextOut(int x, int y, const std::string& text) { Add(Op::Text, {{x, y}}, text); }
int RecordingCanvas::TextWidth(const std::string& text) {
  // Approximation: ASCII and half-width katakana one unit, every other code
  // point two units (full width).
  int w = 0;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    // The byte count comes from the UTF-8 lead byte. Any lead that is not ASCII, two-byte or
    // three-byte, including a stray continuation byte, steps four bytes.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
    bool halfWidth = len == 1;
    // A three-byte sequence cut off at the end of the text stays full width.
    if (len == 3 && i + 2 < text.size()) {
      unsigned cp = ((c & 0x0Fu) << 12) | ((static_cast<unsigned char>(text[i + 1]) & 0x3Fu) << 6) |
                    (static_cast<unsigned char>(text[i + 2]) & 0x3Fu);
      halfWidth = cp >= 0xFF61 && cp <= 0xFF9F;
    }
    w += halfWidth ? 1 : 2;
    i += len;
  }
  // For example, "居間" at size 9 is 4 units, and 4*9*2/3 = 24. "ｱA" is 2 units, giving 12.
  return w * Font.Size * 2 / 3;
}
// Size 9 gives 12 for any text.
int RecordingCanvas::TextHeight(const std::string&) { return Font.Size * 4 / 3; }
size_t RecordingCanvas::Count(Op op) const {
  size_t n = 0;
  for (auto& c : calls_) n += c.op == op;
  return n;
}
size_t RecordingCanvas::Count(Op op, TColor penColor) const {
  size_t n = 0;
  for (auto& c : calls_) n += (c.op == op && c.pen.Color == penColor);
  return n;
}
std::vector<RecordingCanvas::Call> RecordingCanvas::Texts() const { return Of(Op::Text); }
std::vector<RecordingCanvas::Call> RecordingCanvas::Of(Op op) const {
  std::vector<Call> out;
  for (auto& c : calls_)
    if (c.op == op) out.push_back(c);
  return out;
}
const RecordingCanvas::Call* RecordingCanvas::FindText(const std::string& text) const {
  // The returned pointer lies in calls_, so any later drawing call or Clear may invalidate it.
  for (auto& c : calls_)
    if (c.op == Op::Text && c.text == text) return &c;
  return nullptr;
}
size_t RecordingCanvas::CountLines(TPoint a, TPoint b) const {
  size_t n = 0;
  for (auto& c : calls_)
    if (c.op == Op::Line && ((c.pts[0] == a && c.pts[1] == b) || (c.pts[0] == b && c.pts[1] == a))) ++n;
  return n;
}

}  // namespace clt
