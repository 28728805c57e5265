// The shell on the real Qt widgets (offscreen platform).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <memory>

#include "platform/qt/QtPlatform.h"
#include "AppOnQt.h"
#include "QtWait.h"
#include "model/AppContext.h"
#include "shell/Application.h"
#include "model/ProjectModel.h"
#include "generalitems/TForm_Ippan.h"
#include "shell/TForm_Sousa.h"
#include "shell/TForm_Ver.h"
#include "shell/TMain_Form.h"
#include "plan/TForm_Fusezu.h"
#include "verification/TForm_Fes.h"

namespace clt {
namespace {

class ShellOnQt : public testing::AppOnQt {};

// Answers the next message box with its OK button; records its text and
// title.
struct MessageBoxAnswerer {
  QString text, title;
  testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QMessageBox>(), [this](QWidget* w) {
                                  auto* box = static_cast<QMessageBox*>(w);
                                  text = box->text();
                                  title = box->windowTitle();
                                  box->button(QMessageBox::Ok)->click();
                                }};
};

// Each MDI child shows its form's visibility and state.
void ExpectChildrenInStep(QtWindowHost& host, std::initializer_list<TForm*> forms) {
  for (TForm* f : forms) {
    QWidget* w = host.WindowFor(*f);
    ASSERT_NE(w, nullptr);
    SCOPED_TRACE(f->Name());
    EXPECT_EQ(w->isVisible(), f->Visible());
    if (!f->Visible()) continue;
    EXPECT_EQ(w->isMaximized(), f->WindowState() == TWindowState::Maximized);
    EXPECT_EQ(w->isMinimized(), f->WindowState() == TWindowState::Minimized);
  }
}

TEST_F(ShellOnQt, MenuActionsRunCommandsAndAMessageBoxIsAnswered) {
  TMain_Form& main = app->MainForm();
  QMainWindow* window = host->MainWindow();
  ASSERT_NE(window, nullptr);
  // A maximised MDI child adds its own name to the frame's title.
  EXPECT_EQ(main.Caption(), " CLTZarvel_V1.0 -  .vi3");
  EXPECT_TRUE(window->windowTitle().startsWith(QString::fromStdString(main.Caption())))
      << window->windowTitle().toStdString();

  QAction* overview = host->ActionFor(*main.N1);
  ASSERT_NE(overview, nullptr);
  EXPECT_EQ(overview->text(), QString::fromUtf8("操作の概要"));
  overview->trigger();
  TForm& sousa = *app->Context().Form_Sousa;
  EXPECT_TRUE(sousa.Visible());
  EXPECT_TRUE(host->WindowFor(sousa)->isVisible());
  EXPECT_EQ(app->Context().Form_Sousa->Memo1.Lines().size(), 75u);

  host->ActionFor(*main.About2)->trigger();
  EXPECT_FALSE(host->WindowFor(sousa)->isVisible());
  EXPECT_TRUE(host->WindowFor(*app->Context().Form_Ver)->isVisible());

  // Saving without a plan name is refused with a real message box; after
  // it is answered the program goes on.
  MessageBoxAnswerer answer;
  host->ActionFor(*main.N10)->trigger();
  EXPECT_TRUE(answer.answer.Answered());
  EXPECT_EQ(answer.text, QString::fromUtf8("依頼人名が未入力です！（保存をキャンセルします）"));
  EXPECT_EQ(answer.title, QString::fromUtf8("DAZUvoreza1"));
  EXPECT_TRUE(app->Model().CurrentFileName.empty());

  // Opening the file menu hides the small windows.
  QAction* file = host->ActionFor(*main.File1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(file->menu(), nullptr);
  file->menu()->popup(QPoint(0, 0));
  EXPECT_TRUE(testing::WaitUntil([&] { return !app->Context().Form_Ver->Visible(); }));
  EXPECT_FALSE(host->WindowFor(*app->Context().Form_Ver)->isVisible());
  EXPECT_FALSE(app->Context().Form_Ver->Visible());
  file->menu()->hide();
  host->ActionFor(*main.About2)->trigger();

  host->ActionFor(*main.N2)->trigger();
  EXPECT_FALSE(host->WindowFor(*app->Context().Form_Ver)->isVisible());
  EXPECT_TRUE(host->WindowFor(*app->Context().Form_Ippan)->isMaximized());
  EXPECT_TRUE(host->WindowFor(*app->Context().Form_Fes)->isMinimized());
  EXPECT_TRUE(host->WindowFor(*app->Context().Form_Fusezu)->isMinimized());
}

// The menu commands arrange the MDI children in different orders; after
// each one, and after the event loop has run, the windows show exactly the
// states of their forms.
TEST_F(ShellOnQt, ChildWindowsFollowTheirFormsAfterEveryCommand) {
  TMain_Form& main = app->MainForm();
  AppContext& ctx = app->Context();
  TMenuItem* commands[] = {main.N2, main.N3, main.N5, main.N7, main.N3, main.N5, main.N2, main.N5, main.N7};
  for (TMenuItem* c : commands) {
    SCOPED_TRACE(c->Name());
    host->ActionFor(*c)->trigger();
    ExpectChildrenInStep(*host, {ctx.Form_Ippan, ctx.Form_Fes, ctx.Form_Fusezu});
    QApplication::processEvents();
    ExpectChildrenInStep(*host, {ctx.Form_Ippan, ctx.Form_Fes, ctx.Form_Fusezu});
  }
}

// Distinct colours inside a rectangle of the image.
int ColourCount(const QImage& image, const QRect& r) {
  QSet<QRgb> seen;
  for (int y = r.top(); y <= r.bottom(); y += 2)
    for (int x = r.left(); x <= r.right(); x += 2) seen.insert(image.pixel(x, y));
  return seen.size();
}

TEST_F(ShellOnQt, MainWindowRendersItsMenuAndMdiArea) {
  QMainWindow* window = host->MainWindow();
  window->resize(1024, 768);
  QApplication::processEvents();
  const QImage image = window->grab().toImage();
  ASSERT_FALSE(image.isNull());

  QMenuBar* bar = window->menuBar();
  ASSERT_TRUE(bar->isVisible());
  QStringList titles;
  for (QAction* a : bar->actions()) titles << a->text();
  EXPECT_EQ(titles, (QStringList{QString::fromUtf8("ファイル(&F)"), QString::fromUtf8("\u3000一般事項(&G)"),
                                 QString::fromUtf8("\u3000プラン入力(&P)"),
                                 QString::fromUtf8(" 入力チェック(&I)"), QString::fromUtf8(" ヘルプ(&H)")}));
  const QRect barRect = bar->geometry().intersected(image.rect());
  ASSERT_GT(barRect.height(), 5);
  EXPECT_GE(ColourCount(image, barRect), 2) << "menu texts are drawn";

  QMdiArea* mdi = host->MdiArea();
  ASSERT_NE(mdi, nullptr);
  EXPECT_EQ(mdi->subWindowList().size(), 3);
  const QRect mdiRect = QRect(mdi->mapTo(window, QPoint(0, 0)), mdi->size()).intersected(image.rect());
  ASSERT_GT(mdiRect.height(), 100);
  EXPECT_GE(mdiRect.top(), barRect.bottom());
  EXPECT_GE(ColourCount(image, mdiRect), 2) << "the MDI children are drawn in the area";

  // With every child minimised the area shows its own background colour
  // (the minimised children line up along its bottom edge).
  AppContext& ctx = app->Context();
  for (TForm* f : {(TForm*)ctx.Form_Ippan, (TForm*)ctx.Form_Fes, (TForm*)ctx.Form_Fusezu})
    f->SetWindowState(TWindowState::Minimized);
  ASSERT_TRUE(testing::WaitUntil([&] {
    for (QMdiSubWindow* s : mdi->subWindowList())
      if (!s->isMinimized()) return false;
    return true;
  }));
  const QImage bare = mdi->viewport()->grab().toImage();
  ASSERT_FALSE(bare.isNull());
  const QColor shadow(0xA0, 0xA0, 0xA0);
  EXPECT_EQ(QColor(bare.pixel(bare.rect().center())), shadow);
}

}  // namespace
}  // namespace clt
