// The MDI children of the running program on the real Qt widgets
// (offscreen platform): keys go where the caret was left whichever way a
// child becomes active, the children are all maximised or none, and the
// keys that change and close children.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTabWidget>
#include <QTableWidget>
#include <functional>
#include <map>
#include <qpa/qwindowsysteminterface.h>

#include "AppOnQt.h"
#include "QtWait.h"
#include "evaluation/TForm_nyuu_che.h"
#include "generalitems/TForm_Ippan.h"
#include "model/AppContext.h"
#include "plan/TForm_Fusezu.h"
#include "platform/qt/QtModal.h"
#include "printing/TForm_Prn.h"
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
  // The frame is the active window again, as the window system makes it
  // once a dialog or another window has gone. A window manager may turn
  // the program's own request down (openbox does after input that did not
  // come through the X server): the window system's activation then.
  static void FrameActive(QWidget* frame) {
    auto active = [&] { return QApplication::activeWindow() == frame; };
    if (active()) return;
    frame->activateWindow();
    if (testing::WaitUntil(active, 2000)) return;
    QWindowSystemInterface::handleWindowActivated(frame->windowHandle(), Qt::ActiveWindowFocusReason);
    QWindowSystemInterface::flushWindowSystemEvents();
    ASSERT_TRUE(testing::WaitUntil(active));
  }
  // The widget that a key pressed now reaches (the focus widget, through
  // the shortcuts and the program's filters).
  static QWidget* KeyReaches(int key, const QString& text = {}) {
    struct Catch : QObject {
      QWidget* at = nullptr;
      bool eventFilter(QObject* o, QEvent* e) override {
        if (!at && e->type() == QEvent::KeyPress && e->spontaneous()) at = qobject_cast<QWidget*>(o);
        return false;
      }
    } catcher;
    qApp->installEventFilter(&catcher);
    Key(key, Qt::NoModifier, text);
    qApp->removeEventFilter(&catcher);
    return catcher.at;
  }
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


// The routes that change the child in front or its state, each alone and
// in sequences of two and three, with a control used in every child first
// (the end of 計画地 in the general items, a control of the plan input, a
// cell of the 1F grid on the verification window's 大地震時 page). After
// them a typed key reaches the control the user last used in the child in
// front, with the caret where it was and nothing selected; where that child
// shows a grid, a click on one of its cells and Down move that grid's cell.
class MdiRoutes : public MdiOnQt {
 protected:
  void SetUp() override {
    MdiOnQt::SetUp();
    RunEvaluation(2);
    ASSERT_FALSE(HasFatalFailure());
    FrameActive(host->MainWindow());
  }
  QTableWidget* ResultGrid() { return qobject_cast<QTableWidget*>(host->WidgetFor(ctx().Form_Fes->StringGrid61)); }
  // The verification window at its 大地震時 page, the 1F grid's page.
  void ShowLimitStrengthPage() {
    TForm_Fes& fes = *ctx().Form_Fes;
    auto* pages = qobject_cast<QTabWidget*>(host->WidgetFor(fes.PageControl10));
    pages->setCurrentWidget(host->WidgetFor(fes.TabSheet50));
    qobject_cast<QTabWidget*>(host->WidgetFor(fes.PageControl22))->setCurrentWidget(host->WidgetFor(fes.TabSheet51));
  }
  // A click on a data row of the 1F grid: the row clicked, or -1.
  int ClickGridRow(int dataRow) {
    QTableWidget* t = ResultGrid();
    const int row = 2 + dataRow;  // under the two heading rows
    const QRect cell = t->visualRect(t->model()->index(row, 1));
    if (!cell.isValid()) return -1;
    Click(t->viewport(), cell.center());
    return row;
  }
  // One control used in each child, the general items in front at last.
  void UseEveryChild() {
    TForm_Fes& fes = *ctx().Form_Fes;
    fes.BringToFront();
    ShowLimitStrengthPage();
    ASSERT_GE(ClickGridRow(0), 0);
    used[&fes] = ResultGrid();
    ctx().Form_Fusezu->BringToFront();
    QMdiSubWindow* plan = Sub(*ctx().Form_Fusezu);
    for (QWidget* w : plan->findChildren<QWidget*>())
      if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::ClickFocus) && !qobject_cast<QMdiSubWindow*>(w)) {
        Click(w, QPoint(2, 2));
        used[ctx().Form_Fusezu] = w;
        break;
      }
    Menu(app->MainForm().N2);
    qobject_cast<QTabWidget*>(host->WidgetFor(ctx().Form_Ippan->PageControl1))->setCurrentIndex(0);
    ctx().Form_Ippan->Edit7.SetText("長野県");
    auto* place = qobject_cast<QLineEdit*>(host->WidgetFor(ctx().Form_Ippan->Edit7));
    Click(place, QPoint(place->width() - 4, place->height() / 2));
    place->end(false);
    used[ctx().Form_Ippan] = place;
    for (auto& [f, w] : used) ASSERT_NE(w, nullptr) << f->Name();
  }
  // The checks after a sequence of routes.
  void ExpectKeysWhereTheUserLeftThem() {
    FrameActive(host->MainWindow());
    QMdiSubWindow* front = host->MdiArea()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    TForm* form = nullptr;
    for (auto& [f, w] : used)
      if (Sub(*f) == front) form = const_cast<TForm*>(f);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->Active());
    if (front->isMinimized()) return;  // no control to type on
    QWidget* want = used[form];
    SCOPED_TRACE(form->Name());
    EXPECT_TRUE(testing::WaitUntil([&] { return QApplication::focusWidget() == want; }))
        << (QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className() : "none");
    if (auto* edit = qobject_cast<QLineEdit*>(want)) {
      const QString before = edit->text();
      EXPECT_FALSE(edit->hasSelectedText());
      EXPECT_EQ(KeyReaches(Qt::Key_X, QStringLiteral("x")), edit);
      EXPECT_EQ(edit->text(), before + "x");
      for (TControl* c : ctx().Form_Ippan->AllControls())
        if (host->WidgetFor(*c) == edit) static_cast<TEdit*>(c)->SetText(before.toStdString());
      edit->end(false);
    } else {
      EXPECT_EQ(KeyReaches(Qt::Key_F12), want);
    }
    if (form == ctx().Form_Fes) {
      const int row = ClickGridRow(1);
      ASSERT_GE(row, 0);
      Key(Qt::Key_Down);
      EXPECT_EQ(ResultGrid()->currentRow(), row + 1);
      used[form] = ResultGrid();
    }
  }
  // The child buttons at the right of the menu bar, while a child is
  // maximised: a click on one of them.
  void MenuBarButton(QStyle::SubControl button) {
    QWidget* buttons = host->MainWindow()->menuBar()->cornerWidget(Qt::TopRightCorner);
    if (!buttons || !buttons->isVisible()) return;  // no child maximised
    QStyleOptionComplex opt;
    opt.initFrom(buttons);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    Click(buttons, buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, button, buttons).center());
  }
  // An item of the front child's system menu, as the user chooses it:
  // 元に戻す, 最小化 or 最大化.
  enum class SystemItem { Restore = 0, Minimise = 3, Maximise = 4 };
  void SystemMenu(SystemItem item) {
    QMdiSubWindow* front = host->MdiArea()->activeSubWindow();
    ASSERT_NE(front, nullptr);
    QList<QAction*> items;
    for (QAction* a : front->systemMenu()->actions())
      if (!a->isSeparator()) items << a;
    QAction* a = items.value(static_cast<int>(item));
    ASSERT_NE(a, nullptr);
    if (a->isEnabled()) a->trigger();
  }
  std::map<const TForm*, QWidget*> used;
};

TEST_F(MdiRoutes, KeysReachTheControlLastUsedInTheChildInFrontAfterEveryRoute) {
  const std::pair<const char*, std::function<void()>> routes[] = {
      {"Ctrl+Tab", [&] { Key(Qt::Key_Tab, Qt::ControlModifier); }},
      {"Ctrl+Shift+Tab", [&] { Key(Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"Ctrl+F6", [&] { Key(Qt::Key_F6, Qt::ControlModifier); }},
      {"Ctrl+Shift+F6", [&] { Key(Qt::Key_F6, Qt::ControlModifier | Qt::ShiftModifier); }},
      {"menu 一般事項", [&] { Menu(app->MainForm().N2); }},
      {"menu プラン入力", [&] { Menu(app->MainForm().N3); }},
      {"入力チェック, 戻る",
       [&] {
         Menu(app->MainForm().N5);
         QWidget* back = host->WidgetFor(ctx().Form_nyuu_che->Button2);
         Click(back, back->rect().center());
         ASSERT_FALSE(ctx().Form_nyuu_che->Visible());
         FrameActive(host->MainWindow());
       }},
      {"a message box closing",
       [&] {
         testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QMessageBox>(), [](QWidget* w) {
                                         static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
                                       }};
         TEdit& planName = ctx().Form_Ippan->Edit2;
         const std::string kept = planName.Text();
         planName.SetText("");
         Menu(app->MainForm().SaveAs1);  // refused without a plan name
         planName.SetText(kept);
         EXPECT_TRUE(answer.Answered());
         FrameActive(host->MainWindow());
       }},
      {"the save dialog cancelled",
       [&] {
         testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QFileDialog>(),
                                       [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); }};
         Menu(app->MainForm().SaveAs1);
         EXPECT_TRUE(answer.Answered());
         FrameActive(host->MainWindow());
       }},
      {"the menu bar's restore button", [&] { MenuBarButton(QStyle::SC_MdiNormalButton); }},
      {"the menu bar's minimise button", [&] { MenuBarButton(QStyle::SC_MdiMinButton); }},
      {"元に戻す in the system menu", [&] { SystemMenu(SystemItem::Restore); }},
      {"最小化 in the system menu", [&] { SystemMenu(SystemItem::Minimise); }},
      {"最大化 in the system menu", [&] { SystemMenu(SystemItem::Maximise); }},
      {"a click on 計画者氏名 in the general items",
       [&] {
         Menu(app->MainForm().N2);
         auto* name = qobject_cast<QLineEdit*>(host->WidgetFor(ctx().Form_Ippan->Edit4));
         Click(name, QPoint(name->width() - 4, name->height() / 2));
         name->end(false);
         used[ctx().Form_Ippan] = name;
       }},
  };
  const int n = static_cast<int>(std::size(routes));
  std::vector<std::vector<int>> sequences;
  for (int i = 0; i < n; ++i) sequences.push_back({i});
  for (int i = 0; i < n; ++i) sequences.push_back({i, (i + 1) % n});
  for (int i = 0; i < n; ++i) sequences.push_back({i, (i + 3) % n, (i + 8) % n});
  for (const auto& seq : sequences) {
    std::string name;
    for (int i : seq) name += std::string(name.empty() ? "" : ", ") + routes[i].first;
    SCOPED_TRACE(name);
    UseEveryChild();
    if (HasFatalFailure()) return;
    for (int i : seq) {
      routes[i].second();
      if (HasFatalFailure()) return;
    }
    ExpectKeysWhereTheUserLeftThem();
    if (HasFatalFailure()) return;
    // Back to one maximised child for the next sequence.
    for (TForm* f : {static_cast<TForm*>(ctx().Form_Fes), static_cast<TForm*>(ctx().Form_Fusezu)})
      f->SetWindowState(TWindowState::Normal);
  }
}

// The two-storey sample project.
QString TwoStoreyProject() { return QStringLiteral(CLT_SAMPLE_PROJECTS_DIR "/two-storey.vi3"); }

// The steps that lost the keys: a project opened, Ctrl+Tab, 入力チェック by
// its key, 計算開始, then a click on the first data row of the 1F grid on
// the 大地震時 page: the Down key walks the grid to its last row.
TEST_F(MdiOnQt, AfterCtrlTabAClickedResultGridTakesTheDownKey) {
  {
    testing::ModalAnswerer open{testing::ModalAnswerer::Is<QFileDialog>(), [](QWidget* w) {
                                  auto* d = static_cast<QFileDialog*>(w);
                                  d->selectFile(TwoStoreyProject());
                                  QMetaObject::invokeMethod(d, "accept");
                                }};
    Menu(app->MainForm().N8);
    ASSERT_TRUE(open.Answered());
  }
  FrameActive(host->MainWindow());
  Key(Qt::Key_Tab, Qt::ControlModifier);
  ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_Fes->Active(); }));
  Key(Qt::Key_Alt, Qt::AltModifier);  // 入力チェック(&I), as typed
  Key(Qt::Key_I, Qt::AltModifier, QStringLiteral("i"));
  ASSERT_TRUE(testing::WaitUntil([&] { return ctx().Form_nyuu_che->Visible(); }));
  QWidget* start = host->WidgetFor(ctx().Form_nyuu_che->Button1);
  ASSERT_TRUE(start->isEnabled()) << ctx().Form_nyuu_che->Memo1.Text();
  Click(start, start->rect().center());
  ASSERT_TRUE(testing::WaitUntil([&] { return !ctx().Form_nyuu_che->Visible(); }));
  TForm_Fes& fes = *ctx().Form_Fes;
  auto* pages = qobject_cast<QTabWidget*>(host->WidgetFor(fes.PageControl10));
  ASSERT_EQ(pages->currentWidget(), host->WidgetFor(fes.TabSheet50));
  auto* grid = qobject_cast<QTableWidget*>(host->WidgetFor(fes.StringGrid61));
  const int first = 2, last = grid->rowCount() - 1;
  ASSERT_GT(last, first);
  const bool scrolls = grid->rowAt(grid->viewport()->height() - 2) < last;
  // The click reaches the frame while no window of the program is active,
  // as when the input check's window has just gone without a window manager
  // to pass the activation on; the frame becomes active after the press.
  QWindowSystemInterface::handleWindowActivated(nullptr, Qt::ActiveWindowFocusReason);
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_TRUE(testing::WaitUntil([] { return QApplication::activeWindow() == nullptr; }));
  Click(grid->viewport(), grid->visualRect(grid->model()->index(first, 1)).center());
  QWindowSystemInterface::handleWindowActivated(host->MainWindow()->windowHandle(), Qt::ActiveWindowFocusReason);
  QWindowSystemInterface::flushWindowSystemEvents();
  ASSERT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == host->MainWindow(); }));
  for (int i = 0; i < 40; ++i) Key(Qt::Key_Down);
  EXPECT_EQ(grid->currentRow(), std::min(last, first + 40));
  // The last row in view, under the headings.
  if (scrolls) EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(last, 1)).center()));
}

// At start-up, after 新規, and after a message box closes over it, a letter
// typed goes to 計画名, the first general item.
TEST_F(MdiOnQt, TheFirstGeneralItemHasTheCaretAtStartAndAfterNewAndAMessage) {
  auto* planName = qobject_cast<QLineEdit*>(host->WidgetFor(ctx().Form_Ippan->Edit2));
  EXPECT_EQ(KeyReaches(Qt::Key_A, QStringLiteral("a")), planName);
  EXPECT_EQ(planName->text(), QStringLiteral("a"));
  // 新規: the project and the general items are reset.
  QLineEdit* place = qobject_cast<QLineEdit*>(host->WidgetFor(ctx().Form_Ippan->Edit7));
  Click(place, place->rect().center());
  Menu(app->MainForm().N7);
  FrameActive(host->MainWindow());
  EXPECT_EQ(KeyReaches(Qt::Key_B, QStringLiteral("b")), planName);
  EXPECT_EQ(planName->text(), QStringLiteral("b"));
  // A message box over it: a save refused without a plan name.
  ctx().Form_Ippan->Edit2.SetText("");
  {
    testing::ModalAnswerer answer{testing::ModalAnswerer::Is<QMessageBox>(), [](QWidget* w) {
                                    static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
                                  }};
    Menu(app->MainForm().N10);
    EXPECT_TRUE(answer.Answered());
  }
  FrameActive(host->MainWindow());
  EXPECT_EQ(KeyReaches(Qt::Key_C, QStringLiteral("c")), planName);
  EXPECT_EQ(planName->text(), QStringLiteral("c"));
}

// Each kind of modal window makes the frame active again as it closes, by
// itself (the test does not activate it): without a window manager nothing
// else does, and an accelerator typed next would reach an inactive frame as
// a plain letter. Alt+H then opens the help menu.
TEST_F(MdiOnQt, TheFrameIsActiveAgainWhenADialogCloses) {
  auto answer = [](auto type, std::function<void(QWidget*)> act, std::function<void()> open) {
    testing::ModalAnswerer answerer{type, std::move(act)};
    open();
    EXPECT_TRUE(answerer.Answered());
  };
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"a message box",
       [&] {
         ctx().Form_Ippan->Edit2.SetText("");  // the save is refused without a plan name
         answer(testing::ModalAnswerer::Is<QMessageBox>(),
                [](QWidget* w) { static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click(); },
                [&] { Menu(app->MainForm().N10); });
       }},
      {"the save dialog",
       [&] {
         ctx().Form_Ippan->Edit2.SetText("x");
         answer(testing::ModalAnswerer::Is<QFileDialog>(), [](QWidget* w) { static_cast<QFileDialog*>(w)->reject(); },
                [&] { Menu(app->MainForm().SaveAs1); });
       }},
      {"the print dialog",
       [&] {
         QWidget* print = host->WindowFor(*ctx().Form_Prn);
         answer([print](QWidget* w) { return w == print; },
                [](QWidget* w) { static_cast<QDialog*>(w)->reject(); }, [&] { Menu(app->MainForm().N12); });
       }},
  };
  for (const auto& [name, close] : dialogs) {
    SCOPED_TRACE(name);
    close();
    ASSERT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == host->MainWindow(); }));
    const std::string planName = ctx().Form_Ippan->Edit2.Text();
    Key(Qt::Key_H, Qt::AltModifier, QStringLiteral("h"));
    ASSERT_TRUE(testing::WaitUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; }));
    QApplication::activePopupWidget()->close();
    EXPECT_EQ(ctx().Form_Ippan->Edit2.Text(), planName);
  }
}

// A message box run over a dialog makes that dialog active again as it
// closes (without a window manager nothing else does), and the dialog the
// frame as it closes in its turn.
TEST_F(MdiOnQt, AMessageBoxOverADialogHandsTheKeysBackToTheDialog) {
  QDialog outer(host->MainWindow());
  bool outerActiveFirst = false, outerActiveAgain = false;
  testing::ModalAnswerer answer{[&](QWidget* w) { return w == &outer; }, [&](QWidget*) {
                                  testing::ModalAnswerer box{testing::ModalAnswerer::Is<QMessageBox>(), [](QWidget* w) {
                                                               static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
                                                             }};
                                  QMessageBox message(QMessageBox::Information, QStringLiteral("確認"),
                                                      QStringLiteral("確認"), QMessageBox::Ok, &outer);
                                  // The user is in the dialog when the box comes.
                                  outerActiveFirst =
                                      testing::WaitUntil([&] { return QApplication::activeWindow() == &outer; });
                                  ExecModal(message);
                                  outerActiveAgain =
                                      testing::WaitUntil([&] { return QApplication::activeWindow() == &outer; });
                                  outer.reject();
                                }};
  ExecModal(outer);
  EXPECT_TRUE(answer.Answered());
  EXPECT_TRUE(outerActiveFirst);
  EXPECT_TRUE(outerActiveAgain);
  EXPECT_TRUE(testing::WaitUntil([&] { return QApplication::activeWindow() == host->MainWindow(); }));
}

// A child's system menu names Ctrl+F4 for its close item, which is the
// child's close button; Ctrl+W does nothing.
TEST_F(MdiOnQt, ChildSystemMenusCloseByCtrlF4AndCtrlWDoesNothing) {
  Menu(app->MainForm().N2);
  for (TForm* f : std::initializer_list<TForm*>{ctx().Form_Ippan, ctx().Form_Fusezu, ctx().Form_Fes}) {
    SCOPED_TRACE(f->Name());
    QList<QKeySequence> keys;
    for (QAction* a : Sub(*f)->systemMenu()->actions())
      if (!a->shortcuts().isEmpty()) keys += a->shortcuts();
    EXPECT_EQ(keys, QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_F4)});
  }
  bool closed = false;
  ctx().Form_Ippan->OnClose = [&] { closed = true; };
  Key(Qt::Key_W, Qt::ControlModifier, QStringLiteral("w"));
  EXPECT_FALSE(closed);
  EXPECT_EQ(ctx().Form_Ippan->WindowState(), TWindowState::Maximized);
  EXPECT_TRUE(ctx().Form_Ippan->Active());
}

}  // namespace
}  // namespace clt
