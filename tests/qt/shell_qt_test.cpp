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
#include "shell/Application.h"
#include "shell/ProjectModel.h"
#include "shell/TForm_Ippan.h"
#include "shell/TForm_Sousa.h"
#include "shell/TForm_Ver.h"
#include "shell/TMain_Form.h"
#include "plan/TForm_Fusezu.h"
#include "verification/TForm_Fes.h"

namespace clt {
namespace {

// The application on the Qt back end, as the program starts it.
class ShellOnQt : public ::testing::Test {
 protected:
  void SetUp() override {
    QApplication::setApplicationName(QString::fromUtf8(kApplicationTitle));
    host = std::make_unique<QtWindowHost>(dialogs);
    app = std::make_unique<Application>(dialogs, [this](TForm& f) {
      host->AddForm(f);
      if (host->MainWindow()) dialogs.SetParentWidget(host->MainWindow());
    });
    QApplication::processEvents();
  }
  void TearDown() override {
    app.reset();  // the windows go before their host
    host.reset();
  }

  QtDialogs dialogs;
  std::unique_ptr<QtWindowHost> host;
  std::unique_ptr<Application> app;
};

// Answers the next message box with its OK button; records its text and
// title.
struct MessageBoxAnswerer {
  QString text, title;
  int polls = 0;
  void Arm() {
    QTimer::singleShot(10, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        if (++polls < 200) Arm();
        return;
      }
      text = box->text();
      title = box->windowTitle();
      box->button(QMessageBox::Ok)->click();
    });
  }
};

TEST_F(ShellOnQt, MenuActionsRunCommandsAndAMessageBoxIsAnswered) {
  TMain_Form& main = app->MainForm();
  QMainWindow* window = host->MainWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->windowTitle(), QString::fromUtf8(" CLTZarvel_V1.0 -  .vi3"));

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
  answer.Arm();
  host->ActionFor(*main.N10)->trigger();
  EXPECT_EQ(answer.text, QString::fromUtf8("依頼人名が未入力です！（保存をキャンセルします）"));
  EXPECT_EQ(answer.title, QString::fromUtf8("DAZUvoreza1"));
  EXPECT_TRUE(app->Model().CurrentFileName.empty());

  // Opening the file menu hides the small windows.
  QAction* file = host->ActionFor(*main.File1);
  ASSERT_NE(file, nullptr);
  ASSERT_NE(file->menu(), nullptr);
  file->menu()->popup(QPoint(0, 0));
  QApplication::processEvents();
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

  // With every child minimised the area shows its own background colour.
  app->Context().Form_Ippan->SetWindowState(TWindowState::Minimized);
  app->Context().Form_Fes->SetWindowState(TWindowState::Minimized);
  app->Context().Form_Fusezu->SetWindowState(TWindowState::Minimized);
  QApplication::processEvents();
  const QImage bare = window->grab().toImage();
  const QColor shadow(0xA0, 0xA0, 0xA0);
  const QPoint middle = mdiRect.center();
  EXPECT_EQ(QColor(bare.pixel(middle)), shadow);
}

}  // namespace
}  // namespace clt
