// clt::Canvas on a QPainter: over a retained QImage for the screen, or over
// a painter the caller holds (the printer).
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QStaticText>

#include "platform/Canvas.h"

namespace clt {

class PdfTextLedger;

QColor ToQColor(TColor c);
TColor FromQColor(const QColor& c);
// The Qt font for a platform font (name substituted, size in points).
QFont ToQFont(const TFont& f);

class QtCanvas : public Canvas {
 public:
  // Draws on the image (kept by the caller; 32-bit RGB).
  explicit QtCanvas(QImage* image);
  // Draws through a painter that is already active (e.g. on the printer);
  // a PDF file's text is noted in the ledger.
  explicit QtCanvas(QPainter* painter, PdfTextLedger* ledger = nullptr);
  ~QtCanvas() override;

  // Every colour drawn as its grey (a printer set to print in greys).
  void SetGrayscale(bool on) { gray_ = on; }

  // Retargets to another image (after a resize); ends any batch.
  void SetImage(QImage* image);
  QImage* Image() const { return image_; }

  // Keeps one painter open on the image from Begin to End, so a whole paint
  // does not open a painter per call. Nested calls are counted.
  void BeginBatch();
  void EndBatch();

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

  // What GetPixel answers outside the image (the platform's invalid colour).
  static constexpr TColor InvalidColor = 0xFFFFFFFFu;

 private:
  QColor Colour(TColor c) const;
  class Scope;  // the painter for one call, set up with the canvas state
  QPainter* Begin();
  void End(QPainter* p);
  void ApplyPen(QPainter& p, bool withBrush);
  // The outline rectangle of a figure with bounds x1..x2, y1..y2 (exclusive).
  QRect Outline(int x1, int y1, int x2, int y2) const;
  // Thin lines are rasterised here, end point excluded, so that XOR strokes
  // meeting at a vertex do not cancel each other there.
  void ThinLine(Scope& p, int x1, int y1, int x2, int y2, int& dashPhase);
  // A thin line on the printer: one stroke, dashed by a dash pattern, so
  // that a dotted line is not written dot by dot into the file.
  void StrokedLine(QPainter& p, int x1, int y1, int x2, int y2, const std::vector<int>& pat, int& dashPhase);
  // True when thin lines may be written straight into the image.
  bool DirectPixels() const;
  // A solid wide horizontal or vertical line written into the image.
  void WideStraightLine(int x1, int y1, int x2, int y2);
  // A thin line written into the image pixel by pixel; put combines the
  // pen colour with one pixel.
  template <class Put>
  void DirectLine(int x1, int y1, int x2, int y2, const std::vector<int>& pat, int& dashPhase, Put put);
  // The Qt font and metrics of the current Font on the current device.
  const QFontMetrics& Metrics();
  struct FontCache {
    TFont font;
    QPaintDevice* device;
    QFont qfont;
    QFontMetrics metrics;
    struct Text {
      QStaticText text;
      int advance;
    };
    std::unordered_map<std::string, Text> texts;
    // The designed line: the face the windows were laid out for is exactly
    // as high as its pixel size, round(points x dpi / 72); the substitute
    // face's line is taller. Text boxes keep the designed height, and the
    // glyphs sit where the designed face puts them (top of the draw, as Qt
    // places it, relative to the given y).
    int line = 0;
    int drawDy = 0;
  };
  std::unique_ptr<FontCache> fontCache_;

  QImage* image_ = nullptr;
  QPainter* external_ = nullptr;
  PdfTextLedger* ledger_ = nullptr;
  bool gray_ = false;
  std::unique_ptr<QPainter> batch_;
  int batchDepth_ = 0;
};

}  // namespace clt
