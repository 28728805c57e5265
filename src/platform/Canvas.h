// Drawing surface shared by the screen, the printer and the tests.
// State (pen, brush, font) is plain data read at each drawing call, as the
// windows set it before they draw.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace clt {

// A colour packed as 0x00BBGGRR: red in the low byte.
using TColor = uint32_t;
constexpr TColor RGBColor(int r, int g, int b) {
  return static_cast<TColor>(r) | (static_cast<TColor>(g) << 8) | (static_cast<TColor>(b) << 16);
}
constexpr int ColorR(TColor c) { return c & 0xFF; }
constexpr int ColorG(TColor c) { return (c >> 8) & 0xFF; }
constexpr int ColorB(TColor c) { return (c >> 16) & 0xFF; }

namespace colors {
constexpr TColor clBlack = 0x000000, clMaroon = 0x000080, clGreen = 0x008000,
                 clOlive = 0x008080, clNavy = 0x800000, clPurple = 0x800080,
                 clTeal = 0x808000, clGray = 0x808080, clSilver = 0xC0C0C0,
                 clRed = 0x0000FF, clLime = 0x00FF00, clYellow = 0x00FFFF,
                 clBlue = 0xFF0000, clFuchsia = 0xFF00FF, clAqua = 0xFFFF00,
                 clWhite = 0xFFFFFF, clBtnFace = 0xF0F0F0, clBtnShadow = 0xA0A0A0;
}  // namespace colors

// InsideFrame: solid, and a closed figure's outline lies within its bounds.
enum class PenStyle { Solid, Dash, Dot, DashDot, DashDotDot, Clear, InsideFrame };
enum class PenMode { Copy, Xor, NotXor };
enum class BrushStyle { Solid, Clear };

struct TPen {
  TColor Color = colors::clBlack;
  int Width = 1;
  PenStyle Style = PenStyle::Solid;
  PenMode Mode = PenMode::Copy;
  bool operator==(const TPen&) const = default;
};
struct TBrush {
  TColor Color = colors::clWhite;
  BrushStyle Style = BrushStyle::Solid;
  bool operator==(const TBrush&) const = default;
};
struct TFont {
  std::string Name = "ＭＳ Ｐゴシック";
  int Size = 9;  // points
  TColor Color = colors::clBlack;
  bool Bold = false;
  bool operator==(const TFont&) const = default;
};
struct TPoint {
  int X = 0, Y = 0;
  bool operator==(const TPoint&) const = default;
};

class Canvas {
 public:
  virtual ~Canvas() = default;

  TPen Pen;
  TBrush Brush;
  TFont Font;

  // Current pen position for MoveTo / LineTo.
  TPoint PenPos;
  void MoveTo(int x, int y) { PenPos = {x, y}; }
  // Draws from PenPos to (x, y), excluding the end point, and moves there.
  void LineTo(int x, int y) {
    DrawLine(PenPos.X, PenPos.Y, x, y);
    PenPos = {x, y};
  }

  virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
  // Outline with the pen, interior with the brush; right/bottom exclusive.
  virtual void Rectangle(int x1, int y1, int x2, int y2) = 0;
  // Fills with the brush only.
  virtual void FillRect(int x1, int y1, int x2, int y2) = 0;
  virtual void Ellipse(int x1, int y1, int x2, int y2) = 0;
  virtual void Polygon(const std::vector<TPoint>& points) = 0;
  virtual void Polyline(const std::vector<TPoint>& points) = 0;
  virtual void SetPixel(int x, int y, TColor c) = 0;
  virtual TColor GetPixel(int x, int y) = 0;
  // Text with its top-left corner at (x, y); a solid brush paints a box
  // behind it.
  virtual void TextOut(int x, int y, const std::string& text) = 0;
  virtual int TextWidth(const std::string& text) = 0;
  virtual int TextHeight(const std::string& text) = 0;
};

// Records every drawing call with the state in force, for tests and for
// measuring. Text metrics are a fixed approximation.
class RecordingCanvas : public Canvas {
 public:
  enum class Op { Line, Rectangle, FillRect, Ellipse, Polygon, Polyline, Pixel, Text };
  struct Call {
    Op op;
    std::vector<TPoint> pts;  // line: 2; rects/ellipse: 2 corners; polygon: all
    std::string text;
    TPen pen;
    TBrush brush;
    TFont font;
    TColor color = 0;  // pixel colour
  };

  void DrawLine(int x1, int y1, int x2, int y2) override;
  void Rectangle(int x1, int y1, int x2, int y2) override;
  void FillRect(int x1, int y1, int x2, int y2) override;
  void Ellipse(int x1, int y1, int x2, int y2) override;
  void Polygon(const std::vector<TPoint>& points) override;
  void Polyline(const std::vector<TPoint>& points) override;
  void SetPixel(int x, int y, TColor c) override;
  TColor GetPixel(int x, int y) override;
  void TextOut(int x, int y, const std::string& text) override;
  int TextWidth(const std::string& text) override;
  int TextHeight(const std::string& text) override;

  const std::vector<Call>& Calls() const { return calls_; }
  void Clear() { calls_.clear(); }
  // Counts of calls of one kind (and of a pen colour, when given).
  size_t Count(Op op) const;
  size_t Count(Op op, TColor penColor) const;
  std::vector<Call> Texts() const;
  // Every call of one kind, in drawing order.
  std::vector<Call> Of(Op op) const;
  // The first text call drawing exactly `text`, or null.
  const Call* FindText(const std::string& text) const;
  // Number of lines drawn between the two points, in either direction.
  size_t CountLines(TPoint a, TPoint b) const;

 private:
  void Add(Op op, std::vector<TPoint> pts, std::string text = {}, TColor color = 0);
  std::vector<Call> calls_;
};

}  // namespace clt
