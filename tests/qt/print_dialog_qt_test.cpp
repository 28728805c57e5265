// Texts on the Qt widgets with the faces the windows name: the print
// dialog's heading stands clear of its note and its sheet list shows its rows
// at the designed height; the input check's note breaks where its designed
// blanks stand.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QImage>
#include <QMainWindow>

#include "AppOnQt.h"
#include "QtWait.h"
#include "evaluation/TForm_nyuu_che.h"
#include "evaluation/evaluation_fixture.h"
#include "generalitems/TForm_Ippan.h"
#include "printing/TForm_Prn.h"
#include "shell/TMain_Form.h"

namespace clt {
namespace {

class PrintDialogOnQt : public testing::AppOnQt {};

TEST_F(PrintDialogOnQt, HeadingAndSheetListKeepTheDesignedMeasures) {
  if (!QFontDatabase::families().contains("IPAPGothic")) GTEST_SKIP() << "IPAPGothic not installed";
  AppContext& ctx = app->Context();
  testing::FillCompleteGeneralItems(*ctx.Form_Ippan, 2);
  testing::DrawCompletePlan(ctx.model, 2);
  ctx.Main_Form->N5->Click();
  ctx.Form_nyuu_che->Button1.Click();
  TForm_Prn& prn = *ctx.Form_Prn;
  int headingEnd = 0, noteStart = 0, rowHeight = 0, rowsShown = 0, entries = 0;
  testing::ModalAnswerer answer(testing::ModalAnswerer::Is<QDialog>(), [&](QWidget*) {
    auto* heading = qobject_cast<QLabel*>(host->WidgetFor(prn.Label1));
    auto* note = qobject_cast<QLabel*>(host->WidgetFor(prn.Label4));
    auto* list = qobject_cast<QListWidget*>(host->WidgetFor(prn.CheckListBox1));
    if (heading && note && list && list->count() > 0) {
      headingEnd = heading->x() + heading->fontMetrics().horizontalAdvance(heading->text());
      noteStart = note->x();
      rowHeight = list->visualItemRect(list->item(0)).height();
      entries = list->count();
      for (int i = 0; i < list->count(); ++i)
        if (list->viewport()->rect().contains(list->visualItemRect(list->item(i)))) ++rowsShown;
    }
    prn.Button5.Click();
  });
  ctx.Main_Form->N12->Click();
  ASSERT_TRUE(answer.Answered());

  ASSERT_GT(entries, 19);
  // " 印刷するシートを選んで下さい！" ends before "(該当項目にレ点記入)".
  EXPECT_LE(headingEnd, noteStart);
  EXPECT_EQ(rowHeight, 15);
  EXPECT_EQ(rowsShown, 18);  // and the top of the 19th
}

TEST_F(PrintDialogOnQt, InputCheckNoteBreaksAtItsDesignedBlanks) {
  if (!QFontDatabase::families().contains("IPAPGothic")) GTEST_SKIP() << "IPAPGothic not installed";
  AppContext& ctx = app->Context();
  ctx.Main_Form->N5->Click();
  auto* note = qobject_cast<QLabel*>(host->WidgetFor(ctx.Form_nyuu_che->Label1));
  ASSERT_NE(note, nullptr);
  ASSERT_EQ(note->width(), 156);
  // "注）入力漏れがないなら開始ボ" on the first line, "タンを押します" on the
  // second: the ink of the second line is as wide as that text alone.
  const QImage image = note->grab().toImage();
  const int line = note->fontMetrics().lineSpacing();
  int right = -1, below = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) > 128) continue;
      if (y >= line && y < 2 * line) right = std::max(right, x);
      if (y >= 2 * line) ++below;
    }
  const int second = note->fontMetrics().horizontalAdvance(QString::fromUtf8("タンを押します"));
  EXPECT_GT(right, second - 4);
  EXPECT_LT(right, second + 2);
  EXPECT_EQ(below, 0);
  EXPECT_EQ(note->heightForWidth(156), 2 * line);
}

}  // namespace
}  // namespace clt
