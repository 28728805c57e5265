#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>

#include "platform/qt/QtCanvas.h"

namespace clt {
namespace {

class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() : image(60, 60, QImage::Format_RGB32), c(&image) { image.fill(Qt::white); }
  // Pixels of one colour in the image.
  int CountOf(TColor col) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += c.GetPixel(x, y) == col;
    return n;
  }
  QImage image;
  QtCanvas c;
};

TEST_F(QtCanvasTest, PixelsRoundTripInPlatformColourOrder) {
  c.SetPixel(3, 4, RGBColor(0x12, 0x34, 0x56));
  EXPECT_EQ(c.GetPixel(3, 4), 0x563412u);
  EXPECT_EQ(QColor(image.pixel(3, 4)), QColor(0x12, 0x34, 0x56));
  EXPECT_EQ(c.GetPixel(2, 4), colors::clWhite);
  EXPECT_EQ(c.GetPixel(-1, 0), QtCanvas::InvalidColor);
  EXPECT_EQ(c.GetPixel(60, 0), QtCanvas::InvalidColor);
}

TEST_F(QtCanvasTest, LinesLeaveOutTheirEndPoint) {
  c.Pen.Color = colors::clRed;
  c.MoveTo(2, 5);
  c.LineTo(12, 5);
  EXPECT_EQ(CountOf(colors::clRed), 10);
  EXPECT_EQ(c.GetPixel(2, 5), colors::clRed);
  EXPECT_EQ(c.GetPixel(11, 5), colors::clRed);
  EXPECT_EQ(c.GetPixel(12, 5), colors::clWhite);
  c.LineTo(12, 15);  // vertical, from the previous end
  EXPECT_EQ(CountOf(colors::clRed), 20);
  EXPECT_EQ(c.PenPos, (TPoint{12, 15}));

  // Every direction, and lines reaching beyond the image.
  struct Case {
    TPoint from, to;
    int pixels;
  } cases[] = {{{40, 30}, {30, 30}, 10}, {{45, 40}, {45, 31}, 9}, {{-5, 50}, {70, 50}, 60},
               {{55, 70}, {55, -3}, 60}, {{20, 20}, {26, 23}, 6}};
  for (const Case& k : cases) {
    image.fill(Qt::white);
    c.DrawLine(k.from.X, k.from.Y, k.to.X, k.to.Y);
    EXPECT_EQ(CountOf(colors::clRed), k.pixels) << k.from.X << "," << k.from.Y;
    EXPECT_EQ(c.GetPixel(k.to.X, k.to.Y), k.to.X < 60 && k.to.Y >= 0 && k.to.Y < 60 ? colors::clWhite
                                                                                      : QtCanvas::InvalidColor);
  }
}

// Thin lines go straight into the image's memory unless that image shares
// its data with a copy; then they go through a painter, which detaches it.
// Both ways draw the same pixels, and the copy stays as it was.
TEST_F(QtCanvasTest, ThinLinesOnASharedImageLeaveTheCopyAlone) {
  auto draw = [](QtCanvas& k) {
    k.Pen = TPen{colors::clTeal, 1, PenStyle::Solid, PenMode::Copy};
    k.DrawLine(3, 4, 50, 4);
    k.DrawLine(50, 58, 50, 2);
    k.DrawLine(2, 2, 40, 33);
    k.Pen.Style = PenStyle::Dot;
    k.DrawLine(5, 40, 55, 40);
    k.Pen = TPen{colors::clAqua, 1, PenStyle::Solid, PenMode::Xor};
    k.Rectangle(10, 10, 30, 25);
    k.Polyline({{0, 59}, {30, 45}, {59, 59}});
  };
  draw(c);
  const QImage direct = image.copy();

  image.fill(Qt::white);
  const QImage copy = image;  // shares the pixels
  draw(c);
  EXPECT_EQ(image, direct);
  EXPECT_EQ(copy.pixel(10, 4), QColor(Qt::white).rgb());
  EXPECT_EQ(copy.pixel(50, 30), QColor(Qt::white).rgb());
}

// A wide pen draws round-ended lines: the band of its width, lengthened at
// both ends alike.
TEST_F(QtCanvasTest, WideLinesHaveRoundEndsOnBothSides) {
  c.Pen = TPen{colors::clNavy, 4, PenStyle::Solid, PenMode::Copy};
  c.DrawLine(30, 20, 10, 20);
  for (int x = 10; x <= 30; ++x)
    for (int y = 18; y <= 21; ++y) ASSERT_EQ(c.GetPixel(x, y), colors::clNavy) << x << "," << y;
  EXPECT_EQ(c.GetPixel(20, 17), colors::clWhite);
  EXPECT_EQ(c.GetPixel(20, 22), colors::clWhite);
  EXPECT_EQ(c.GetPixel(8, 19), colors::clNavy);
  EXPECT_EQ(c.GetPixel(32, 19), colors::clNavy);
  EXPECT_EQ(c.GetPixel(7, 19), colors::clWhite);
  EXPECT_EQ(c.GetPixel(33, 19), colors::clWhite);
  EXPECT_EQ(c.GetPixel(8, 18), colors::clWhite) << "the corners of the ends are rounded off";
  const int horizontal = CountOf(colors::clNavy);
  image.fill(Qt::white);
  c.DrawLine(40, 10, 40, 30);
  EXPECT_EQ(CountOf(colors::clNavy), horizontal) << "a vertical line is the same band turned";
}

TEST_F(QtCanvasTest, XorDrawnTwiceRestoresTheImage) {
  c.Brush.Color = colors::clTeal;
  c.FillRect(10, 10, 30, 30);
  c.Pen.Color = colors::clPurple;
  c.DrawLine(0, 20, 50, 20);
  const QImage before = image.copy();
  // Not-XOR: the same band on another part, also undone by a second pass.
  c.Pen.Mode = PenMode::NotXor;
  c.Pen.Color = colors::clAqua;
  c.DrawLine(0, 50, 50, 55);
  EXPECT_NE(image, before);
  c.DrawLine(0, 50, 50, 55);
  EXPECT_EQ(image, before);
  c.Pen.Mode = PenMode::Xor;
  c.Pen.Color = colors::clAqua;
  c.Brush.Style = BrushStyle::Clear;
  auto band = [&] {
    c.Rectangle(5, 5, 45, 35);
    c.MoveTo(5, 5);
    c.LineTo(45, 35);
    c.LineTo(5, 35);
    c.Polyline({{0, 0}, {20, 3}, {40, 0}});
    // A wide inside-frame band, thinner than two pen widths.
    c.Pen.Width = 4;
    c.Pen.Style = PenStyle::InsideFrame;
    c.Rectangle(8, 12, 40, 17);
    c.Pen.Style = PenStyle::Solid;
    // Wide lines crossing each other and the outline.
    c.Pen.Width = 3;
    c.DrawLine(2, 30, 50, 30);
    c.DrawLine(20, 2, 20, 50);
    c.Pen.Width = 1;
  };
  band();
  EXPECT_NE(image, before);
  // XOR with aqua on white gives red.
  EXPECT_EQ(c.GetPixel(10, 5), colors::clRed);
  EXPECT_EQ(c.GetPixel(5, 5), colors::clWhite) << "outline corner and line start cancel";
  band();
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      ASSERT_EQ(image.pixel(x, y) & 0xFFFFFF, before.pixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(QtCanvasTest, RectangleCoversRightAndBottomExclusive) {
  c.Pen.Color = colors::clBlue;
  c.Brush.Color = colors::clYellow;
  c.Rectangle(10, 10, 20, 16);
  EXPECT_EQ(CountOf(colors::clBlue), 2 * 10 + 2 * 4);  // outline of 10 x 6
  EXPECT_EQ(CountOf(colors::clYellow), 8 * 4);
  EXPECT_EQ(c.GetPixel(20, 10), colors::clWhite);
  EXPECT_EQ(c.GetPixel(19, 15), colors::clBlue);

  // A wide inside-frame pen stays within the same bounds.
  image.fill(Qt::white);
  c.Pen = TPen{colors::clPurple, 4, PenStyle::InsideFrame, PenMode::Copy};
  c.Brush.Style = BrushStyle::Clear;
  c.Rectangle(10, 10, 30, 30);
  EXPECT_EQ(c.GetPixel(10, 10), colors::clPurple);
  EXPECT_EQ(c.GetPixel(29, 29), colors::clPurple);
  EXPECT_EQ(c.GetPixel(13, 20), colors::clPurple);
  EXPECT_EQ(c.GetPixel(15, 20), colors::clWhite);
  EXPECT_EQ(CountOf(colors::clPurple), 20 * 20 - 12 * 12);
}

TEST_F(QtCanvasTest, TextPaintsItsBackgroundBoxWithASolidBrush) {
  c.Font.Size = 10;
  c.Font.Color = colors::clBlack;
  c.Brush.Color = colors::clLime;
  const int w = c.TextWidth("柱A"), h = c.TextHeight("柱A");
  EXPECT_GT(w, 0);
  EXPECT_GT(h, 8);
  c.TextOut(2, 2, "柱A");
  EXPECT_EQ(c.GetPixel(2, 2), colors::clLime);
  EXPECT_EQ(c.GetPixel(2 + w, 2), colors::clWhite);
  EXPECT_GT(CountOf(colors::clBlack), 5) << "the glyphs are drawn";
  c.Brush.Style = BrushStyle::Clear;
  c.TextOut(2, 2 + h + 4, "柱A");
  EXPECT_EQ(c.GetPixel(2, 2 + h + 4), colors::clWhite);

  // Another size takes effect at once, for metrics and drawing alike.
  c.Font.Size = 14;
  const int wide = c.TextWidth("柱A");
  EXPECT_GT(wide, w);
  image.fill(Qt::white);
  c.Brush.Style = BrushStyle::Solid;
  c.TextOut(2, 2, "柱A");
  EXPECT_EQ(c.GetPixel(2 + wide - 1, 2), colors::clLime);
  EXPECT_EQ(c.GetPixel(2 + wide, 2), colors::clWhite);
  EXPECT_EQ(c.PenPos, (TPoint{2 + wide, 2}));
}

// The substitute Gothic face has a taller line than the designed one; the
// box keeps the designed line, round(points x dpi / 72), so that it covers
// no more than the designed text did.
TEST_F(QtCanvasTest, TextBoxHasTheDesignedLineHeight) {
  image.setDotsPerMeterY(3780);  // 96 dpi
  image.setDotsPerMeterX(3780);
  c.Font.Size = 10;
  c.Brush = TBrush{colors::clLime, BrushStyle::Solid};
  EXPECT_EQ(c.TextHeight("床"), 13);
  c.TextOut(2, 2, "床");
  EXPECT_EQ(c.GetPixel(2, 14), colors::clLime);
  EXPECT_EQ(c.GetPixel(2, 15), colors::clWhite);
  EXPECT_EQ(c.GetPixel(2, 1), colors::clWhite);
  // The glyph lies within the box's rows.
  int top = 60, bottom = -1;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 30; ++x)
      if (c.GetPixel(x, y) == colors::clBlack) top = std::min(top, y), bottom = std::max(bottom, y);
  ASSERT_LE(top, bottom) << "the glyph is drawn";
  EXPECT_GE(top, 1);
  EXPECT_LE(bottom, 15);
}

}  // namespace
}  // namespace clt

namespace clt {
namespace {

TEST(QtFonts, WindowFontsResolveToAJapaneseGothic) {
  for (const char* name : {"ＭＳ Ｐゴシック", "MS Pゴシック"}) {
    TFont f;
    f.Name = name;
    f.Size = 10;
    QFontInfo info(ToQFont(f));
    EXPECT_TRUE(info.family().contains("Gothic") || info.family().contains("Sans"))
        << name << " -> " << info.family().toStdString();
    EXPECT_TRUE(QFontMetrics(ToQFont(f)).inFontUcs4(U'柱')) << name;
  }
}

}  // namespace
}  // namespace clt
