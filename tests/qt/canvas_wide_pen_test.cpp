// Wide pens on the screen canvas are drawn solid whatever their style, so
// a routine that widens a pen another left dotted still draws a solid line.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/qt/QtCanvas.h"

namespace clt {
namespace {

TEST(QtCanvasWidePen, DrawsSolidWhateverItsStyle) {
  for (PenStyle style : {PenStyle::Dot, PenStyle::Dash, PenStyle::DashDot, PenStyle::DashDotDot}) {
    for (bool straight : {true, false}) {
      QImage image(80, 80, QImage::Format_RGB32);
      image.fill(Qt::white);
      QtCanvas c(&image);
      c.Pen = TPen{colors::clRed, 2, style, PenMode::Copy};
      const int y2 = straight ? 40 : 60;
      c.DrawLine(10, 40, 70, y2);
      // Every column the line crosses has a red pixel: no gaps.
      for (int x = 12; x < 68; ++x) {
        bool red = false;
        for (int y = 30; y < 70; ++y) red = red || c.GetPixel(x, y) == colors::clRed;
        ASSERT_TRUE(red) << "style " << static_cast<int>(style) << (straight ? " straight" : " slanted") << " x " << x;
      }
    }
  }
}

}  // namespace
}  // namespace clt
