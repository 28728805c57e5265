/*
 * Checks the platform drawing layer through its recording canvas: how colours are packed, and that
 * each drawing call is logged with the pen, brush and font in force at that moment. The other
 * tests cover lines drawn from the pen position, looking calls up by kind and pen colour, reading
 * pixels back, and text sizes. Each test builds its own canvas, so no state carries from one test
 * to the next.
 */
#include "platform/Canvas.h"

#include <gtest/gtest.h>

namespace clt {
namespace {

using Op = RecordingCanvas::Op;

// RGBColor keeps red in the low byte and blue in the high one, so RGBColor(1, 2, 3) is 0x030201.
// ColorR, ColorG and ColorB read those same bytes back.
TEST(Colors, AreWrittenAsBlueGreenRed) {
  EXPECT_EQ(RGBColor(0, 128, 128), colors::clTeal);
  EXPECT_EQ(RGBColor(128, 0, 128), colors::clPurple);
  EXPECT_EQ(RGBColor(255, 0, 255), 0xFF00FFu);
  EXPECT_EQ(RGBColor(255, 0, 0), colors::clRed);
  constexpr TColor c = RGBColor(1, 2, 3);
  EXPECT_EQ(c, 0x030201u);
  EXPECT_EQ(ColorR(c), 1);
  EXPECT_EQ(ColorG(c), 2);
  EXPECT_EQ(ColorB(c), 3);
}

// Each record holds the values it had when the call was made. calls[0] still shows the teal pen of
// width 2 after the pen is changed, so later changes to Pen, Brush or Font leave earlier records
// as they were.
TEST(RecordingCanvas, EachCallKeepsTheStateInForceWhenItWasMade) {
  RecordingCanvas cv;
  cv.Pen.Color = colors::clTeal;
  cv.Pen.Width = 2;
  cv.Rectangle(10, 20, 30, 40);
  cv.Pen.Color = colors::clAqua;
  cv.Pen.Mode = PenMode::Xor;
  cv.Brush.Style = BrushStyle::Clear;
  cv.Ellipse(1, 2, 11, 12);
  cv.Font.Size = 10;
  cv.Font.Name = "MS Pゴシック";
  cv.Brush = TBrush{colors::clSilver, BrushStyle::Solid};
  cv.TextOut(5, 6, "重");

  const auto& calls = cv.Calls();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].op, Op::Rectangle);
  EXPECT_EQ(calls[0].pts, (std::vector<TPoint>{{10, 20}, {30, 40}}));
  EXPECT_EQ(calls[0].pen, (TPen{colors::clTeal, 2, PenStyle::Solid, PenMode::Copy}));
  // The rectangle came before any brush change, so it carries the default brush.
  EXPECT_EQ(calls[0].brush, TBrush{});
  EXPECT_EQ(calls[1].pen.Mode, PenMode::Xor);
  EXPECT_EQ(calls[1].pen.Color, colors::clAqua);
  EXPECT_EQ(calls[1].brush.Style, BrushStyle::Clear);
  // The font was changed only after the ellipse, so the ellipse keeps the default font.
  EXPECT_EQ(calls[1].font, TFont{});
  EXPECT_EQ(calls[2].op, Op::Text);
  EXPECT_EQ(calls[2].text, "重");
  EXPECT_EQ(calls[2].pts, (std::vector<TPoint>{TPoint{5, 6}}));
  EXPECT_EQ(calls[2].font.Size, 10);
  EXPECT_EQ(calls[2].font.Name, "MS Pゴシック");
  EXPECT_EQ(calls[2].brush, (TBrush{colors::clSilver, BrushStyle::Solid}));
}

TEST(RecordingCanvas, LineToDrawsFromThePenPositionAndMovesIt) {
  RecordingCanvas cv;
  cv.MoveTo(72, 36);
  EXPECT_TRUE(cv.Calls().empty());
  cv.LineTo(828, 36);
  cv.LineTo(828, 1260);
  EXPECT_EQ(cv.PenPos, (TPoint{828, 1260}));
  auto lines = cv.Of(Op::Line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].pts, (std::vector<TPoint>{{72, 36}, {828, 36}}));
  EXPECT_EQ(lines[1].pts, (std::vector<TPoint>{{828, 36}, {828, 1260}}));
  EXPECT_EQ(cv.CountLines({828, 1260}, {828, 36}), 1u);  // either direction
  // No segment joins the first point to the last, so this count is zero.
  EXPECT_EQ(cv.CountLines({72, 36}, {828, 1260}), 0u);
}

TEST(RecordingCanvas, FindsAndCountsCallsByKindAndPenColour) {
  RecordingCanvas cv;
  cv.Pen.Color = colors::clTeal;
  cv.DrawLine(0, 0, 10, 0);
  cv.DrawLine(0, 5, 10, 5);
  cv.Pen.Color = colors::clPurple;
  cv.DrawLine(0, 9, 10, 9);
  cv.Polygon({{0, 0}, {4, 0}, {4, 4}});
  cv.Polyline({{1, 1}, {2, 2}});
  cv.FillRect(0, 0, 3, 3);
  cv.TextOut(0, 0, "X1");
  cv.TextOut(0, 20, "Y1");

  EXPECT_EQ(cv.Count(Op::Line), 3u);
  EXPECT_EQ(cv.Count(Op::Line, colors::clTeal), 2u);
  EXPECT_EQ(cv.Count(Op::Line, colors::clPurple), 1u);
  EXPECT_EQ(cv.Count(Op::Ellipse), 0u);
  EXPECT_EQ(cv.Of(Op::Polygon).at(0).pts.size(), 3u);
  EXPECT_EQ(cv.Count(Op::Polyline), 1u);
  EXPECT_EQ(cv.Count(Op::FillRect), 1u);
  ASSERT_EQ(cv.Texts().size(), 2u);
  const auto* y1 = cv.FindText("Y1");
  ASSERT_NE(y1, nullptr);
  EXPECT_EQ(y1->pts[0], (TPoint{0, 20}));
  // FindText matches the whole string only: "Y" does not find "Y1".
  EXPECT_EQ(cv.FindText("Y"), nullptr);

  cv.Clear();
  EXPECT_TRUE(cv.Calls().empty());
}

// A pixel never set reads as white. Each SetPixel is recorded even when it overwrites a colour, so
// three sets give three Pixel calls.
TEST(RecordingCanvas, PixelsReadBackTheLastColourSet) {
  RecordingCanvas cv;
  EXPECT_EQ(cv.GetPixel(3, 4), colors::clWhite);
  cv.SetPixel(3, 4, colors::clRed);
  cv.SetPixel(3, 4, colors::clBlue);
  cv.SetPixel(4, 3, colors::clLime);
  EXPECT_EQ(cv.GetPixel(3, 4), colors::clBlue);
  EXPECT_EQ(cv.GetPixel(4, 3), colors::clLime);
  EXPECT_EQ(cv.Count(Op::Pixel), 3u);
}

TEST(RecordingCanvas, TextMetricsGrowWithTheFontAndFullWidth) {
  RecordingCanvas cv;
  cv.Font.Size = 9;
  int ascii = cv.TextWidth("ab");
  EXPECT_GT(ascii, 0);
  EXPECT_EQ(cv.TextWidth("居間"), 2 * ascii);
  EXPECT_EQ(cv.TextWidth("ﾗｽ"), ascii);  // half-width katakana
  EXPECT_EQ(cv.TextWidth(""), 0);
  int h9 = cv.TextHeight("X");
  cv.Font.Size = 18;
  // Doubling the size from 9 to 18 doubles the width of "ab".
  EXPECT_EQ(cv.TextWidth("ab"), 2 * ascii);
  EXPECT_GT(cv.TextHeight("X"), h9);
}

}  // namespace
}  // namespace clt
