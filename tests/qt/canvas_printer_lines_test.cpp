// Thin lines on the printer's painter: one stroke each, a dotted or dashed
// one by a dash pattern, with its dots and gaps where the screen puts them.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <functional>

#include "platform/qt/QtCanvas.h"

namespace clt {
namespace {

constexpr PenStyle kStyles[] = {PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot, PenStyle::DashDotDot,
                                PenStyle::Solid};

// What draw() puts on an image, once the screen's way (straight into the
// image) and once the printer's way (through a painter held outside).
std::pair<QImage, QImage> Render(PenStyle style, const std::function<void(Canvas&)>& draw) {
  std::pair<QImage, QImage> images;
  for (QImage* image : {&images.first, &images.second}) {
    *image = QImage(160, 120, QImage::Format_RGB32);
    image->fill(Qt::white);
    QPainter painter;
    if (image == &images.second) painter.begin(image);
    QtCanvas c = image == &images.second ? QtCanvas(&painter) : QtCanvas(image);
    c.Pen = TPen{colors::clBlack, 1, style, PenMode::Copy};
    c.Brush.Style = BrushStyle::Clear;
    draw(c);
  }
  return images;
}

TEST(QtCanvasOnPrinter, StraightDotsAndGapsFallOnTheScreensPixels) {
  for (PenStyle style : kStyles) {
    auto [screen, printer] = Render(style, [](Canvas& c) {
      c.DrawLine(4, 6, 150, 6);
      c.DrawLine(150, 12, 4, 12);
      c.DrawLine(6, 20, 6, 110);
      c.DrawLine(12, 110, 12, 20);
      c.Polyline({{20, 20}, {90, 20}, {90, 70}});  // the pattern runs on round the corner
      c.Rectangle(100, 20, 150, 60);
    });
    EXPECT_EQ(screen, printer) << "style " << static_cast<int>(style);
  }
}

// The page contents of a PDF file, inflated.
QByteArray PdfContents(const QByteArray& pdf) {
  QByteArray all;
  for (qsizetype at = pdf.indexOf("stream\n"); at >= 0; at = pdf.indexOf("stream\n", at + 1)) {
    const qsizetype from = at + 7, to = pdf.indexOf("endstream", from);
    if (to < 0) break;
    // Flate data as qUncompress takes it: behind a generous size hint.
    QByteArray z("\x00\x10\x00\x00", 4);
    z += pdf.mid(from, to - from - 1);  // the line end before "endstream" is not data
    all += qUncompress(z);
    at = to;
  }
  return all;
}

// On the PDF page a dotted line is one path, dashed by the pattern at one
// page pixel per unit; a slanted one has its pattern stretched to its true
// length (3-4-5: 40 steps over a length of 50).
TEST(QtCanvasOnPrinter, APdfPageHoldsEachDottedLineAsOneDashedStroke) {
  QByteArray pdf;
  {
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setResolution(411);
    QPainter painter(&writer);
    QtCanvas c(&painter);
    c.Pen = TPen{colors::clBlack, 1, PenStyle::Dot, PenMode::Copy};
    for (int i = 0; i < 20; ++i) c.DrawLine(260 + 100 * i, 550, 260 + 100 * i, 4034);
    c.DrawLine(100, 100, 130, 140);
  }
  const QByteArray page = PdfContents(pdf);
  EXPECT_EQ(page.count(" m\n"), 21);
  EXPECT_NE(page.indexOf("[3 3 ]"), -1);
  EXPECT_NE(page.indexOf("[3.75000000 3.75000000 ]"), -1) << page.toStdString();
  EXPECT_LT(pdf.size(), 8000) << "dot by dot this page would take some 100 KB";
}

}  // namespace
}  // namespace clt
