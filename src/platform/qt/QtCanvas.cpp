#include "platform/qt/QtCanvas.h"

#include <QFontMetrics>
#include <QPolygon>
#include <QStaticText>
#include <cmath>
#include <cstdlib>

#include "platform/qt/PdfTextLayer.h"

namespace clt {

QColor ToQColor(TColor c) { return QColor(ColorR(c), ColorG(c), ColorB(c)); }
TColor FromQColor(const QColor& c) { return RGBColor(c.red(), c.green(), c.blue()); }

QFont ToQFont(const TFont& f) {
  QFont q(QString::fromStdString(f.Name));
  q.setPointSize(f.Size > 0 ? f.Size : 9);
  q.setBold(f.Bold);
  // Crisp text without smoothing: the windows' layouts are measured for it.
  q.setStyleStrategy(QFont::NoAntialias);
  return q;
}

namespace {
// On/off run lengths of the cosmetic (one-pixel) pen styles, in pixels.
const std::vector<int>& DashPattern(PenStyle s) {
  static const std::vector<int> none, dash{18, 6}, dot{3, 3}, dashDot{9, 6, 3, 6},
      dashDotDot{9, 3, 3, 3, 3, 3};
  switch (s) {
    case PenStyle::Dash: return dash;
    case PenStyle::Dot: return dot;
    case PenStyle::DashDot: return dashDot;
    case PenStyle::DashDotDot: return dashDotDot;
    default: return none;
  }
}
QPainter::CompositionMode ModeOf(PenMode m) {
  switch (m) {
    case PenMode::Xor: return QPainter::RasterOp_SourceXorDestination;
    case PenMode::NotXor: return QPainter::RasterOp_NotSourceXorDestination;
    default: return QPainter::CompositionMode_SourceOver;
  }
}
}  // namespace

QtCanvas::QtCanvas(QImage* image) : image_(image) {}
QtCanvas::QtCanvas(QPainter* painter, PdfTextLedger* ledger) : external_(painter), ledger_(ledger) {}
QtCanvas::~QtCanvas() = default;

QColor QtCanvas::Colour(TColor c) const {
  const QColor q = ToQColor(c);
  if (!gray_) return q;
  const int g = qGray(q.rgb());
  return QColor(g, g, g);
}

void QtCanvas::SetImage(QImage* image) {
  batch_.reset();
  batchDepth_ = 0;
  image_ = image;
  fontCache_.reset();
}

void QtCanvas::BeginBatch() {
  if (external_ || !image_) return;
  if (batchDepth_++ == 0) batch_ = std::make_unique<QPainter>(image_);
}
void QtCanvas::EndBatch() {
  if (batchDepth_ == 0) return;
  if (--batchDepth_ == 0) batch_.reset();
}

QPainter* QtCanvas::Begin() {
  QPainter* p = external_ ? external_ : batch_.get();
  if (p) {
    p->save();
  } else {
    if (!image_ || image_->isNull()) return nullptr;
    p = new QPainter(image_);
  }
  p->setRenderHint(QPainter::Antialiasing, false);
  p->setRenderHint(QPainter::TextAntialiasing, false);
  return p;
}
void QtCanvas::End(QPainter* p) {
  if (!p) return;
  if (p == external_ || p == batch_.get())
    p->restore();
  else
    delete p;
}

// The painter for one call, opened on first use: thin lines written
// straight into the image need none.
class QtCanvas::Scope {
 public:
  explicit Scope(QtCanvas& c) : c_(c) {}
  ~Scope() {
    if (p_) c_.End(p_);
  }
  QPainter* operator->() { return Get(); }
  QPainter& operator*() { return *Get(); }
  explicit operator bool() const { return c_.external_ || (c_.image_ && !c_.image_->isNull()); }

 private:
  QPainter* Get() {
    if (!p_) p_ = c_.Begin();
    return p_;
  }
  QtCanvas& c_;
  QPainter* p_ = nullptr;
};

void QtCanvas::ApplyPen(QPainter& p, bool withBrush) {
  p.setCompositionMode(ModeOf(Pen.Mode));
  if (Pen.Style == PenStyle::Clear) {
    p.setPen(Qt::NoPen);
  } else {
    QPen pen(Colour(Pen.Color));
    pen.setWidth(Pen.Width > 1 ? Pen.Width : 0);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    // A pen wider than one pixel draws solid whatever its style.
    switch (Pen.Width > 1 ? PenStyle::Solid : Pen.Style) {
      case PenStyle::Dash: pen.setStyle(Qt::DashLine); break;
      case PenStyle::Dot: pen.setStyle(Qt::DotLine); break;
      case PenStyle::DashDot: pen.setStyle(Qt::DashDotLine); break;
      case PenStyle::DashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
      default: pen.setStyle(Qt::SolidLine); break;
    }
    p.setPen(pen);
  }
  if (withBrush && Brush.Style == BrushStyle::Solid)
    p.setBrush(Colour(Brush.Color));
  else
    p.setBrush(Qt::NoBrush);
}

namespace {
QRgb RgbOf(TColor c) { return (QRgb(ColorR(c)) << 16) | (QRgb(ColorG(c)) << 8) | QRgb(ColorB(c)); }

// Walks a dash pattern one pixel at a time.
class DashWalker {
 public:
  DashWalker(const std::vector<int>& pat, int phase) : pat_(pat) {
    if (pat_.empty()) return;
    int total = 0;
    for (int n : pat_) total += n;
    int p = phase % total;
    while (p >= pat_[i_]) p -= pat_[i_++];
    left_ = pat_[i_] - p;
  }
  bool On() const { return pat_.empty() || i_ % 2 == 0; }
  void Step() {
    if (pat_.empty() || --left_ > 0) return;
    i_ = (i_ + 1) % pat_.size();
    left_ = pat_[i_];
  }

 private:
  const std::vector<int>& pat_;
  size_t i_ = 0;
  int left_ = 0;
};

// Bresenham from (x1, y1) up to but excluding (x2, y2): visits each point
// that the dash pattern draws, and advances the pattern's phase.
template <class Visit>
void WalkLine(int x1, int y1, int x2, int y2, const std::vector<int>& pat, int& dashPhase, Visit visit) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  DashWalker dash(pat, dashPhase);
  int err = dx + dy, x = x1, y = y1;
  while (!(x == x2 && y == y2)) {
    if (dash.On()) visit(x, y);
    dash.Step();
    ++dashPhase;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
}  // namespace

template <class Put>
void QtCanvas::DirectLine(int x1, int y1, int x2, int y2, const std::vector<int>& pat, int& dashPhase, Put put) {
  const int w = image_->width(), h = image_->height();
  const qsizetype stride = image_->bytesPerLine() / 4;
  QRgb* bits = reinterpret_cast<QRgb*>(image_->bits());
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  if (pat.empty() && (dy == 0 || dx == 0)) {
    // A solid horizontal or vertical line: one run, clipped once.
    dashPhase += std::max(dx, -dy);
    if (dy == 0) {
      if (y1 < 0 || y1 >= h) return;
      const int a = std::max(sx > 0 ? x1 : x2 + 1, 0), b = std::min(sx > 0 ? x2 - 1 : x1, w - 1);
      QRgb* row = bits + y1 * stride;
      for (int x = a; x <= b; ++x) put(row[x]);
    } else {
      if (x1 < 0 || x1 >= w) return;
      const int a = std::max(sy > 0 ? y1 : y2 + 1, 0), b = std::min(sy > 0 ? y2 - 1 : y1, h - 1);
      for (int y = a; y <= b; ++y) put(bits[y * stride + x1]);
    }
    return;
  }
  WalkLine(x1, y1, x2, y2, pat, dashPhase, [&](int x, int y) {
    if (x >= 0 && y >= 0 && x < w && y < h) put(bits[y * stride + x]);
  });
}

bool QtCanvas::DirectPixels() const {
  // Straight into the image's memory when the only painter on it is ours
  // (no transform or clip is ever set) and writing cannot detach it.
  return image_ && !external_ && image_->format() == QImage::Format_RGB32 && image_->isDetached();
}

void QtCanvas::ThinLine(Scope& p, int x1, int y1, int x2, int y2, int& dashPhase) {
  // Bresenham from (x1, y1) up to but excluding (x2, y2).
  const auto& pat = DashPattern(Pen.Style);
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  if (dx == 0 && dy == 0) return;
  if (DirectPixels()) {
    const QRgb src = RgbOf(Pen.Color);
    switch (Pen.Mode) {
      case PenMode::Xor:
        DirectLine(x1, y1, x2, y2, pat, dashPhase, [src](QRgb& d) { d = ((d ^ src) & 0xFFFFFFu) | 0xFF000000u; });
        break;
      case PenMode::NotXor:
        DirectLine(x1, y1, x2, y2, pat, dashPhase, [src](QRgb& d) { d = (~(d ^ src) & 0xFFFFFFu) | 0xFF000000u; });
        break;
      default:
        DirectLine(x1, y1, x2, y2, pat, dashPhase, [src](QRgb& d) { d = src | 0xFF000000u; });
        break;
    }
    return;
  }
  p->setCompositionMode(ModeOf(Pen.Mode));
  if (external_ && !(pat.empty() && (dy == 0 || dx == 0))) {
    StrokedLine(*p, x1, y1, x2, y2, pat, dashPhase);
    return;
  }
  if (pat.empty() && (dy == 0 || dx == 0)) {
    // A solid horizontal or vertical line: a one-pixel-wide fill.
    dashPhase += std::max(dx, -dy);
    const QColor col = Colour(Pen.Color);
    if (dy == 0)
      p->fillRect(QRect(sx > 0 ? x1 : x2 + 1, y1, dx, 1), col);
    else
      p->fillRect(QRect(x1, sy > 0 ? y1 : y2 + 1, 1, -dy), col);
    return;
  }
  QPolygon pts;
  WalkLine(x1, y1, x2, y2, pat, dashPhase, [&](int x, int y) { pts << QPoint(x, y); });
  if (pts.isEmpty()) return;
  QPen pen(Colour(Pen.Color));
  pen.setWidth(0);
  p->setPen(pen);
  p->drawPoints(pts);
}

void QtCanvas::StrokedLine(QPainter& p, int x1, int y1, int x2, int y2, const std::vector<int>& pat, int& dashPhase) {
  // The pattern counts pixels along the longer axis, as the raster walk
  // does: scaled to the line's true length, the dots and gaps fall where
  // the walk puts its pixels. Each of those pixels is centred on its point,
  // so the stroke starts and ends half a step early.
  const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
  const qreal scale = std::hypot(qreal(x2 - x1), qreal(y2 - y1)) / steps;
  const QPointF half(0.5 * (x2 - x1) / steps, 0.5 * (y2 - y1) / steps);
  QPen pen(Colour(Pen.Color));
  pen.setWidth(0);
  pen.setCapStyle(Qt::FlatCap);
  if (!pat.empty()) {
    QList<qreal> dashes;
    int total = 0;
    for (int n : pat) {
      dashes << n * scale;
      total += n;
    }
    pen.setDashPattern(dashes);
    pen.setDashOffset((dashPhase % total) * scale);
  }
  p.setPen(pen);
  p.drawLine(QPointF(x1, y1) - half, QPointF(x2, y2) - half);
  dashPhase += steps;
}

void QtCanvas::DrawLine(int x1, int y1, int x2, int y2) {
  if (Pen.Style == PenStyle::Clear) return;
  Scope p(*this);
  if (!p) return;
  if (Pen.Width <= 1) {
    int phase = 0;
    ThinLine(p, x1, y1, x2, y2, phase);
  } else if ((x1 == x2 || y1 == y2) && DirectPixels()) {
    WideStraightLine(x1, y1, x2, y2);
  } else {
    ApplyPen(*p, false);
    p->drawLine(x1, y1, x2, y2);
  }
}

void QtCanvas::WideStraightLine(int x1, int y1, int x2, int y2) {
  // A wide pen has round ends: the band of the pen's width along the line,
  // each row (or column) of it lengthened at both ends by what a disc of
  // the pen's diameter adds there. One span per row, so XOR twice restores.
  const int w = Pen.Width;
  const bool horizontal = y1 == y2;
  const int a = horizontal ? std::min(x1, x2) : std::min(y1, y2);
  const int b = horizontal ? std::max(x1, x2) : std::max(y1, y2);
  const int first = (horizontal ? y1 : x1) - w / 2;  // first row of the band
  const double r = w / 2.0, centre = first + r;
  const int iw = image_->width(), ih = image_->height();
  const qsizetype stride = image_->bytesPerLine() / 4;
  QRgb* bits = reinterpret_cast<QRgb*>(image_->bits());
  const QRgb src = RgbOf(Pen.Color);
  const PenMode mode = Pen.Mode;
  for (int k = 0; k < w; ++k) {
    const int row = first + k;
    const double d = row + 0.5 - centre;
    const int e = static_cast<int>(std::floor(std::sqrt(std::max(0.0, r * r - d * d)) + 0.5));
    int from = a - e, to = b + e;
    if (horizontal) {
      if (row < 0 || row >= ih) continue;
      from = std::max(from, 0);
      to = std::min(to, iw - 1);
    } else {
      if (row < 0 || row >= iw) continue;
      from = std::max(from, 0);
      to = std::min(to, ih - 1);
    }
    for (int t = from; t <= to; ++t) {
      QRgb& px = horizontal ? bits[row * stride + t] : bits[t * stride + row];
      switch (mode) {
        case PenMode::Xor: px = ((px ^ src) & 0xFFFFFFu) | 0xFF000000u; break;
        case PenMode::NotXor: px = (~(px ^ src) & 0xFFFFFFu) | 0xFF000000u; break;
        default: px = src | 0xFF000000u; break;
      }
    }
  }
}

void QtCanvas::Rectangle(int x1, int y1, int x2, int y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  Scope p(*this);
  if (!p) return;
  const bool pen = Pen.Style != PenStyle::Clear;
  const int w = pen ? std::max(1, Pen.Width) : 0;
  // The band the pen covers, in whole pixels: a thin pen on the border
  // pixels, a wide one centred on them (inside them for InsideFrame).
  QRect outer(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
  if (w > 1 && Pen.Style != PenStyle::InsideFrame) outer.adjust(-(w / 2), -(w / 2), w - 1 - w / 2, w - 1 - w / 2);
  if (Brush.Style == BrushStyle::Solid) {
    p->setCompositionMode(ModeOf(Pen.Mode));
    // Without a pen the fill stops one pixel short on the right and bottom.
    QRect inner = pen ? outer.adjusted(w, w, -w, -w) : QRect(QPoint(x1, y1), QPoint(x2 - 2, y2 - 2));
    if (inner.isValid()) p->fillRect(inner, Colour(Brush.Color));
  }
  if (!pen || x2 - x1 < 1 || y2 - y1 < 1) return;
  if (w <= 1) {
    // Each border pixel once, so XOR outlines undo cleanly.
    int phase = 0;
    const int r = x2 - 1, b = y2 - 1;
    if (r == x1 || b == y1) {
      ThinLine(p, x1, y1, r, b, phase);
      ThinLine(p, r, b, r + 1, b, phase);  // the end point too
      return;
    }
    ThinLine(p, x1, y1, r, y1, phase);
    ThinLine(p, r, y1, r, b, phase);
    ThinLine(p, r, b, x1, b, phase);
    ThinLine(p, x1, b, x1, y1, phase);
  } else {
    // A wide frame as four bands that do not overlap.
    p->setCompositionMode(ModeOf(Pen.Mode));
    const QColor col = Colour(Pen.Color);
    const int top = std::min(w, outer.height()), bottom = std::min(w, outer.height() - top);
    const int left = std::min(w, outer.width()), right = std::min(w, outer.width() - left);
    p->fillRect(QRect(outer.left(), outer.top(), outer.width(), top), col);
    if (bottom > 0) p->fillRect(QRect(outer.left(), outer.bottom() - bottom + 1, outer.width(), bottom), col);
    const int midTop = outer.top() + top, midH = outer.height() - top - bottom;
    if (midH > 0) {
      p->fillRect(QRect(outer.left(), midTop, left, midH), col);
      if (right > 0) p->fillRect(QRect(outer.right() - right + 1, midTop, right, midH), col);
    }
  }
}

QRect QtCanvas::Outline(int x1, int y1, int x2, int y2) const {
  QRect r(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2) - 1, std::max(y1, y2) - 1));
  // A wide inside-frame pen keeps the whole stroke within the bounds.
  if (Pen.Style == PenStyle::InsideFrame && Pen.Width > 1) {
    int in = Pen.Width / 2;
    r.adjust(in, in, -(Pen.Width - 1 - in), -(Pen.Width - 1 - in));
  }
  return r;
}

void QtCanvas::FillRect(int x1, int y1, int x2, int y2) {
  if (Brush.Style != BrushStyle::Solid) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  if (x2 == x1 || y2 == y1) return;
  Scope p(*this);
  if (!p) return;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  p->fillRect(QRect(x1, y1, x2 - x1, y2 - y1), Colour(Brush.Color));
}

void QtCanvas::Ellipse(int x1, int y1, int x2, int y2) {
  Scope p(*this);
  if (!p) return;
  ApplyPen(*p, true);
  p->drawEllipse(Outline(x1, y1, x2, y2));
}

void QtCanvas::Polygon(const std::vector<TPoint>& points) {
  if (points.size() < 2) return;
  Scope p(*this);
  if (!p) return;
  QPolygon poly;
  for (auto& pt : points) poly << QPoint(pt.X, pt.Y);
  if (Brush.Style == BrushStyle::Solid) {
    p->setCompositionMode(ModeOf(Pen.Mode));
    p->setPen(Qt::NoPen);
    p->setBrush(Colour(Brush.Color));
    p->drawPolygon(poly);
  }
  if (Pen.Style == PenStyle::Clear) return;
  if (Pen.Width <= 1) {
    int phase = 0;
    for (size_t i = 0; i < points.size(); ++i) {
      const TPoint& a = points[i];
      const TPoint& b = points[(i + 1) % points.size()];
      ThinLine(p, a.X, a.Y, b.X, b.Y, phase);
    }
  } else {
    ApplyPen(*p, false);
    p->drawPolygon(poly);
  }
}

void QtCanvas::Polyline(const std::vector<TPoint>& points) {
  if (points.size() < 2 || Pen.Style == PenStyle::Clear) return;
  Scope p(*this);
  if (!p) return;
  if (Pen.Width <= 1) {
    int phase = 0;
    for (size_t i = 0; i + 1 < points.size(); ++i)
      ThinLine(p, points[i].X, points[i].Y, points[i + 1].X, points[i + 1].Y, phase);
  } else {
    QPolygon poly;
    for (auto& pt : points) poly << QPoint(pt.X, pt.Y);
    ApplyPen(*p, false);
    p->drawPolyline(poly);
  }
}

void QtCanvas::SetPixel(int x, int y, TColor c) {
  if (image_ && !external_) {
    if (x < 0 || y < 0 || x >= image_->width() || y >= image_->height()) return;
    if (DirectPixels())
      reinterpret_cast<QRgb*>(image_->scanLine(y))[x] = RgbOf(c) | 0xFF000000u;
    else
      image_->setPixel(x, y, Colour(c).rgb());
    return;
  }
  Scope p(*this);
  if (!p) return;
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  QPen pen(Colour(c));
  pen.setWidth(0);
  p->setPen(pen);
  p->drawPoint(x, y);
}

TColor QtCanvas::GetPixel(int x, int y) {
  if (!image_ || external_ || x < 0 || y < 0 || x >= image_->width() || y >= image_->height())
    return InvalidColor;
  return FromQColor(QColor(image_->pixel(x, y)));
}

const QFontMetrics& QtCanvas::Metrics() {
  // Building a font and its metrics costs more than drawing a short label:
  // keep them while the canvas font and the device stay the same.
  QPaintDevice* dev = external_ ? external_->device() : image_;
  if (!dev) {
    // No image yet (a box not shown): text measures as on the box's image.
    static QImage screenDpi = [] {
      QImage one(1, 1, QImage::Format_RGB32);
      one.setDotsPerMeterX(3780);
      one.setDotsPerMeterY(3780);
      return one;
    }();
    dev = &screenDpi;
  }
  const TFont& c = fontCache_ ? fontCache_->font : Font;
  const bool same = fontCache_ && c.Name == Font.Name && c.Size == Font.Size && c.Bold == Font.Bold &&
                    fontCache_->device == dev;
  if (!same) {
    QFont f = ToQFont(Font);
    fontCache_ = std::make_unique<FontCache>(FontCache{Font, dev, f, QFontMetrics(f, dev), {}});
    FontCache& fc = *fontCache_;
    const double dpi = dev ? dev->logicalDpiY() : 96.0;
    fc.line = static_cast<int>(std::lround(f.pointSizeF() * dpi / 72.0));
    // The ink of a full ideograph is centred in the designed line, as the
    // designed face draws it; the baseline follows from there.
    const QRect ink = fc.metrics.tightBoundingRect(QString::fromUtf16(u"田"));
    const int baseline = (fc.line - 1 - ink.top() - ink.bottom()) / 2;
    fc.drawDy = baseline - fc.metrics.ascent();
  }
  return fontCache_->metrics;
}

void QtCanvas::TextOut(int x, int y, const std::string& text) {
  Scope p(*this);
  if (!p) return;
  Metrics();
  FontCache& fc = *fontCache_;
  // Labels repeat from paint to paint: keep their laid-out text (the same
  // pixels as drawing the string, without shaping it again).
  auto it = fc.texts.find(text);
  if (it == fc.texts.end()) {
    if (fc.texts.size() >= 512) fc.texts.clear();
    QStaticText st(QString::fromStdString(text));
    st.setTextFormat(Qt::PlainText);
    st.setPerformanceHint(QStaticText::AggressiveCaching);
    st.prepare(QTransform(), fc.qfont);
    const int advance = fc.metrics.horizontalAdvance(st.text());
    it = fc.texts.emplace(text, FontCache::Text{std::move(st), advance}).first;
  }
  const int advance = it->second.advance;
  p->setFont(fc.qfont);
  p->setCompositionMode(QPainter::CompositionMode_SourceOver);
  // The opaque box has the designed height, so that a label does not punch
  // a gap into the frame or the line of text below it.
  if (Brush.Style == BrushStyle::Solid) p->fillRect(QRect(x, y, advance, fc.line), Colour(Brush.Color));
  p->setPen(Colour(Font.Color));
  if (ledger_) ledger_->Record(it->second.text.text(), p->font(), p->device());
  p->drawStaticText(QPoint(x, y + fc.drawDy), it->second.text);
  PenPos = {x + advance, y};
}

int QtCanvas::TextWidth(const std::string& text) {
  return Metrics().horizontalAdvance(QString::fromStdString(text));
}
int QtCanvas::TextHeight(const std::string&) {
  Metrics();
  return fontCache_->line;
}

}  // namespace clt
