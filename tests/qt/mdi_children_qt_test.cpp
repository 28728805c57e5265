// The MDI children of the running program on the real Qt widgets
// (offscreen platform): keys go where the caret was left whichever way a
// child becomes active, the children are all maximised or none, and the
// keys that change and close children.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTabWidget>
#include <functional>
#include <qpa/qwindowsysteminterface.h>

#include "AppOnQt.h"
#include "QtWait.h"
#include "evaluation/TForm_nyuu_che.h"
#include "generalitems/TForm_Ippan.h"
#include "model/AppContext.h"
#include "plan/TForm_Fusezu.h"
#include "verification/TForm_Fes.h"

namespace clt {
namespace {

class MdiOnQt : public testing::AppOnQt {
 protected:
  void SetUp() override {
    AppOnQt::SetUp();
    host->MainWindow()->activateWindow();
    ASSERT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == host->MainWindow(); }));
  }
  AppContext& ctx() { return app->Context(); }
  QMdiSubWindow* Sub(const TForm& f) { return qobject_cast<QMdiSubWindow*>(host->WindowFor(f)); }
  QLineEdit* FloorArea(int storey) {
    return qobject_cast<QLineEdit*>(host->WidgetFor(*ctx().Form_Ippan->FloorAreaEdit(storey)));
  }
  // A key pressed and released on the active window, as the window system
  // delivers it (to the focus widget, through the shortcuts).
  static void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QWindow* w = QApplication::activeWindow() ? QApplication::activeWindow()->windowHandle() : nullptr;
    ASSERT_NE(w, nullptr);
    QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyPress, key, mods, text);
    QWindowSystemInterface::handleKeyEvent(w, QEvent::KeyRelease, key, mods, text);
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  // A left click at a point of a widget, as the window system delivers it.
  static void Click(QWidget* on, QPoint at) {
    QWindow* w = on->window()->windowHandle();
    const QPointF local = on->window()->mapFromGlobal(on->mapToGlobal(QPointF(at)));
    const QPointF global = on->mapToGlobal(QPointF(at));
    QWindowSystemInterface::handleMouseEvent(w, local, global, Qt::LeftButton, Qt::LeftButton,
                                             QEvent::MouseButtonPress);
    QWindowSystemInterface::handleMouseEvent(w, local, global, Qt::NoButton, Qt::LeftButton,
                                             QEvent::MouseButtonRelease);
    QWindowSystemInterface::flushWindowSystemEvents();
  }
  void Menu(TMenuItem* item) { host->ActionFor(*item)->trigger(); }
  // The caret at the end of the 1F floor area on the height page, put
  // there by a click.
  QLineEdit* CaretInFirstFloorArea() {
    Menu(app->MainForm().N2);
    qobject_cast<QTabWidget*>(host->WidgetFor(ctx().Form_Ippan->PageControl1))->setCurrentIndex(1);
    QLineEdit* e = FloorArea(0);
    Click(e, QPoint(e->width() - 4, e->height() / 2));
    e->end(false);
    EXPECT_TRUE(e->hasFocus());
    return e;
  }
  // The children are all maximised or none: the one maximised is the
  // active one, in front, and the frame's caption and menu-bar buttons
  // follow it. Each child window shows its form's state.
  void ExpectOneMaximisedState() {
    QMdiSubWindow* active = host->MdiArea()->activeSubWindow();
    QMdiSubWindow* maximised = nullptr;
    for (TForm* f : std::initializer_list<TForm*>{ctx().Form_Ippan, ctx().Form_Fusezu, ctx().Form_Fes}) {
      SCOPED_TRACE(f->Name());
      QMdiSubWindow* s = Sub(*f);
      EXPECT_EQ(s->isVisible(), f->Visible());
      EXPECT_EQ(s->isMaximized(), f->WindowState() == TWindowState::Maximized);
      EXPECT_EQ(s->isMinimized(), f->WindowState() == TWindowState::Minimized);
      if (!f->Visible() || f->WindowState() != TWindowState::Maximized) continue;
      EXPECT_EQ(maximised, nullptr) << "two children maximised";
      maximised = s;
    }
    const QString frame = QString::fromStdString(app->MainForm().Caption());
    QWidget* buttons = host->MainWindow()->menuBar()->cornerWidget(Qt::TopRightCorner);
    if (maximised) {
      EXPECT_EQ(maximised, active);
      EXPECT_EQ(host->MainWindow()->windowTitle(), frame + " - [" + maximised->windowTitle() + "]");
      EXPECT_TRUE(buttons && buttons->isVisible());
    } else {
      EXPECT_EQ(host->MainWindow()->windowTitle(), frame);
      EXPECT_FALSE(buttons && buttons->isVisible());
    }
  }
};

// Whichever way the general items become the active child again, the 7
// typed next goes to the end of the 1F floor area, where the caret was.
// The field is never left meanwhile: no floor area reports an exit.
TEST_F(MdiOnQt, AChildThatBecomesActiveAgainGivesTheFocusBackToTheControlThatHadIt) {
  const std::pair<const char*, std::function<void()>> routes[] = {
      {"Ctrl+Tab, Ctrl+Shift+Tab",
       [&] {
         Key(Qt::Key_Tab, Qt::ControlModifier);
         Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"Ctrl+F6, Ctrl+Shift+F6",
       [&] {
         Key(Qt::Key_F6, Qt::ControlModifier);
         Key(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"the menu commands", [&] {
         Menu(app->MainForm().N3);
         Menu(app->MainForm().N2);
       }},
      {"a click on each child's title bar, none maximised",
       [&] {
         // Both restored: the plan input lies over the general items.
         ctx().Form_Fusezu->SetWindowState(TWindowState::Normal);
         ctx().Form_Fusezu->Show();
         ctx().Form_Ippan->SetWindowState(TWindowState::Normal);
         QMdiSubWindow* plan = Sub(*ctx().Form_Fusezu);
         plan->setGeometry(300, 200, 400, 300);
         Click(plan, QPoint(plan->width() / 2, 6));
         ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_Fusezu->Active(); }));
         QMdiSubWindow* general = Sub(*ctx().Form_Ippan);
         Click(general, QPoint(general->width() / 2, 6));
         ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_Ippan->Active(); }));
       }},
      {"a message box closing over it",
       [&] {
         testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QMessageBox>(), [](QWidget* w) {
                                         static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
                                       }};
         Menu(app->MainForm().N10);  // saving without a plan name is refused
         EXPECT_TRUE(answer.Answered());
         // The window system gives the frame the activation back.
         host->MainWindow()->activateWindow();
         ASSERT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == host->MainWindow(); }));
       }},
  };
  int exits = 0;
  for (int storey : {0, 1}) {
    TEdit& e = *ctx().Form_Ippan->FloorAreaEdit(storey);
    e.OnExit = [&exits, own = e.OnExit] {
      ++exits;
      own();
    };
  }
  for (const auto& [name, route] : routes) {
    SCOPED_TRACE(name);
    QLineEdit* first = CaretInFirstFloorArea();
    const QString before = first->text(), second = FloorArea(1)->text();
    exits = 0;
    route();
    ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_Ippan->Active(); }));
    for (int i = 0; i < 3; ++i) QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), first);
    Key(Qt::Key_7, Qt::NoModifier, "7");
    EXPECT_EQ(first->text(), before + "7");
    EXPECT_EQ(FloorArea(1)->text(), second);
    EXPECT_EQ(exits, 0);
    first->setText(before);
  }

  // The focus put on the 2F floor area otherwise than by the user, and a
  // key typed there: the caret is there, and comes back there.
  QLineEdit* second = FloorArea(1);
  second->setFocus(Qt::OtherFocusReason);
  second->end(false);
  Key(Qt::Key_End);
  Key(Qt::Key_Tab, Qt::ControlModifier);
  Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_Ippan->Active(); }));
  EXPECT_TRUE(testing::WaitUntil([&] { return QApplication::focusWidget() == second; }));
}

// 戻る on the input check brings the plan input to the front, maximised in
// place of the verification window, with the focus where it was left.
TEST_F(MdiOnQt, BackFromTheInputCheckHandsTheMaximisedStateToThePlanInput) {
  Menu(app->MainForm().N3);
  QMdiSubWindow* plan = Sub(*ctx().Form_Fusezu);
  QWidget* control = nullptr;
  for (QWidget* w : plan->findChildren<QWidget*>())
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QMdiSubWindow*>(w)) {
      control = w;
      break;
    }
  ASSERT_NE(control, nullptr);
  Click(control, QPoint(2, 2));
  ASSERT_EQ(QApplication::focusWidget(), control);

  Menu(app->MainForm().N5);
  ASSERT_TRUE(ctx().Form_nyuu_che->Visible());
  EXPECT_TRUE(testing::WaitUntil([&] { return host->MdiArea()->activeSubWindow() == Sub(*ctx().Form_Fes); }));
  ExpectOneMaximisedState();
  qobject_cast<QPushButton*>(host->WidgetFor(ctx().Form_nyuu_che->Button2))->click();
  EXPECT_TRUE(testing::WaitUntil([&] { return ctx().Form_Fusezu->Active() && plan->isMaximized(); }));
  EXPECT_EQ(ctx().Form_Fusezu->WindowState(), TWindowState::Maximized);
  EXPECT_EQ(ctx().Form_Fes->WindowState(), TWindowState::Normal);
  ExpectOneMaximisedState();
  // The verification window, wider than the area, lies restored behind:
  // the area has no scroll bars while a child is maximised.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_FALSE(host->MdiArea()->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(host->MdiArea()->verticalScrollBar()->isVisible());
  // The input check's window has gone: the frame's focus is the control,
  // which has the keys whenever the frame is the active window (a window
  // manager may leave no window active meanwhile).
  host->MainWindow()->activateWindow();
  EXPECT_TRUE(testing::WaitUntil([&] {
    return host->MainWindow()->focusWidget() == control &&
           (QApplication::activeWindow() != host->MainWindow() || QApplication::focusWidget() == control);
  }));
}

// After the input check and Escape on it, the verification window is the
// one maximised child: the menu bar's restore button leaves none
// maximised, and the menu bar without a child's buttons.
TEST_F(MdiOnQt, AfterTheInputCheckTheRestoreButtonLeavesNoChildMaximised) {
  Menu(app->MainForm().N2);
  ASSERT_EQ(ctx().Form_Ippan->WindowState(), TWindowState::Maximized);
  Menu(app->MainForm().N5);
  QWidget* check = host->WindowFor(*ctx().Form_nyuu_che);
  ASSERT_TRUE(check->isVisible());
  check->activateWindow();
  ASSERT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == check; }));
  Key(Qt::Key_Escape);
  ASSERT_TRUE(testing::WaitUntil([&] { return !check->isVisible(); }));
  EXPECT_EQ(ctx().Form_Fes->WindowState(), TWindowState::Maximized);
  EXPECT_EQ(ctx().Form_Ippan->WindowState(), TWindowState::Normal);
  ExpectOneMaximisedState();

  QWidget* buttons = host->MainWindow()->menuBar()->cornerWidget(Qt::TopRightCorner);
  ASSERT_TRUE(buttons && buttons->isVisible());
  QStyleOptionComplex opt;
  opt.initFrom(buttons);
  opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
  Click(buttons, buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiNormalButton, buttons)
                     .center());
  EXPECT_TRUE(testing::WaitUntil([&] { return !Sub(*ctx().Form_Fes)->isMaximized(); }));
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(ctx().Form_Fes->WindowState(), TWindowState::Normal);
  EXPECT_EQ(ctx().Form_Ippan->WindowState(), TWindowState::Normal);
  ExpectOneMaximisedState();
}

// Ctrl+F6 and Ctrl+Shift+F6 go to the next and the previous child as
// Ctrl+Tab does, handing the maximised state on; Ctrl+F4 is the active
// child's close button, which minimises it.
TEST_F(MdiOnQt, CtrlF6ChangesAndCtrlF4ClosesTheActiveChild) {
  Menu(app->MainForm().N2);  // the general items maximised, the others minimised
  struct Step {
    Qt::KeyboardModifiers mods;
    int key;
    TForm* active;
  };
  const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, back = Qt::ControlModifier | Qt::ShiftModifier;
  // In the order the children were made: verification, plan input, general items.
  const Step steps[] = {{ctrl, Qt::Key_F6, ctx().Form_Fes},
                        {ctrl, Qt::Key_F6, ctx().Form_Fusezu},
                        {back, Qt::Key_F6, ctx().Form_Fes},
                        {back, Qt::Key_F6, ctx().Form_Ippan},
                        {ctrl, Qt::Key_Tab, ctx().Form_Fes}};
  for (const Step& s : steps) {
    SCOPED_TRACE(s.active->Name());
    Key(s.key, s.mods);
    EXPECT_TRUE(testing::WaitUntil([&] { return s.active->Active(); }));
    EXPECT_EQ(s.active->WindowState(), TWindowState::Maximized);
    ExpectOneMaximisedState();
  }
  bool closed = false;
  ctx().Form_Fes->OnClose = [&] { closed = true; };
  Key(Qt::Key_F4, Qt::ControlModifier);
  EXPECT_TRUE(closed);
  EXPECT_TRUE(ctx().Form_Fes->Visible());
  EXPECT_EQ(ctx().Form_Fes->WindowState(), TWindowState::Minimized);
  EXPECT_TRUE(testing::WaitUntil([&] { return Sub(*ctx().Form_Fes)->isMinimized(); }));
}

}  // namespace
}  // namespace clt
