#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComplex>
#include <QTimer>

#include "platform/qt/QtPlatform.h"
#include "QtWait.h"

namespace clt {
namespace {

struct Frame : TForm {
  Frame() : TForm("Frame", "frame", TFormStyle::MDIForm, TBorderStyle::Sizeable, 800, 600) {
    SetColor(colors::clBtnShadow);
    TMenuItem& m = CreateMenu();
    File = &m.Add("File1", "ファイル(&F)");
    New = &File->Add("N7", "新 規(&N)");
    File->Add("N9", "-");
    Exit = &File->Add("N22", "終 了(&X)");
    General = &m.Add("N2", "\u3000一般事項(&G)");
    Help = &m.Add("About1", " ヘルプ(&H)");
    About = &Help->Add("About2", "バージョン情報");
  }
  TMenuItem *File, *New, *Exit, *General, *Help, *About;
};

struct Child : TForm {
  explicit Child(const std::string& name) : TForm(name, name, TFormStyle::MDIChild) {}
  TEdit Edit1{this, "Edit1", 8, 8, 100, 21};
};

struct Picker : TForm {
  Picker() : TForm("Picker", "室名入力", TFormStyle::Normal, TBorderStyle::Dialog, 300, 200) {
    Ok.ModalResult = mrOk;
  }
  TButton Ok{this, "Ok", 8, 150, 75, 25};
  TButton Cancel{this, "Cancel", 100, 150, 75, 25};
};

struct Tool : TForm {
  Tool() : TForm("Tool", "入力チェック", TFormStyle::StayOnTop, TBorderStyle::Dialog, 300, 200) {}
};

class QtWindowsTest : public ::testing::Test {
 protected:
  QtWindowsTest() : host(dialogs) {
    host.AddForm(frame);
    host.AddForm(a);
    host.AddForm(b);
    host.AddForm(picker);
    host.AddForm(tool);
    frame.SetWindowState(TWindowState::Maximized);
    frame.Show();
    a.Show();
    b.Show();
  }
  // Clicks a push button of the modal dialog once it is up.
  static std::unique_ptr<testing::ModalAnswerer> ClickInModal(const QString& name) {
    return std::make_unique<testing::ModalAnswerer>(testing::ModalAnswerer::Is<QDialog>(), [name](QWidget* modal) {
      auto* b = modal->findChild<QPushButton*>(name);
      ASSERT_NE(b, nullptr) << name.toStdString();
      b->click();
    });
  }
  // The maximised child's buttons at the right of the menu bar, once shown;
  // null if they do not come in time.
  QWidget* MenuBarButtons() {
    QWidget* buttons = nullptr;
    testing::WaitUntil([&] {
      buttons = host.MainWindow()->menuBar()->cornerWidget(Qt::TopRightCorner);
      return buttons && buttons->isVisible();
    });
    return buttons && buttons->isVisible() ? buttons : nullptr;
  }
  ScriptedDialogs dialogs;
  QtWindowHost host;
  Frame frame;
  Child a{"ChildA"}, b{"ChildB"};
  Picker picker;
  Tool tool;
};

TEST_F(QtWindowsTest, MenuBarCarriesTheCaptionsAndRunsTheCommands) {
  QMenuBar* bar = host.MainWindow()->menuBar();
  QStringList titles;
  for (QAction* act : bar->actions()) titles << act->text();
  EXPECT_EQ(titles, (QStringList{"ファイル(&F)", "\u3000一般事項(&G)", " ヘルプ(&H)"}));
  QMenu* file = host.ActionFor(*frame.File)->menu();
  ASSERT_NE(file, nullptr);
  ASSERT_EQ(file->actions().size(), 3);
  EXPECT_TRUE(file->actions()[1]->isSeparator());

  std::vector<std::string> log;
  frame.File->OnClick = [&] { log.push_back("file opened"); };
  frame.New->OnClick = [&] { log.push_back("new"); };
  frame.General->OnClick = [&] { log.push_back("general"); };
  frame.About->OnClick = [&] { log.push_back("about"); };
  emit file->aboutToShow();
  host.ActionFor(*frame.New)->trigger();
  host.ActionFor(*frame.General)->trigger();
  host.ActionFor(*frame.About)->trigger();
  EXPECT_EQ(log, (std::vector<std::string>{"file opened", "new", "general", "about"}));
}

TEST_F(QtWindowsTest, FormsGetTheirKindOfWindowAndFollowTheirState) {
  EXPECT_TRUE(host.MainWindow()->isMaximized());
  auto* subA = qobject_cast<QMdiSubWindow*>(host.WindowFor(a));
  auto* subB = qobject_cast<QMdiSubWindow*>(host.WindowFor(b));
  ASSERT_TRUE(subA && subB);
  EXPECT_EQ(host.MdiArea()->subWindowList().size(), 2);
  EXPECT_EQ(host.MdiArea()->background().color(), QColor(0xA0, 0xA0, 0xA0));
  EXPECT_TRUE(host.WindowFor(tool)->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_NE(qobject_cast<QDialog*>(host.WindowFor(picker)), nullptr);
  EXPECT_FALSE(host.WindowFor(tool)->isVisible());

  a.SetWindowState(TWindowState::Maximized);
  b.SetWindowState(TWindowState::Minimized);
  EXPECT_TRUE(subA->isMaximized());
  EXPECT_TRUE(subB->isMinimized());
  b.Hide();
  EXPECT_FALSE(subB->isVisible());
  tool.Show();
  EXPECT_TRUE(host.WindowFor(tool)->isVisible());
  tool.SetCaption("検査");
  EXPECT_EQ(host.WindowFor(tool)->windowTitle(), "検査");
  // Closing a top-level window by its title bar hides the form.
  host.WindowFor(tool)->close();
  EXPECT_FALSE(tool.Visible());
  EXPECT_FALSE(host.WindowFor(tool)->isVisible());
}

// The MDI area changes children by itself (restoring one when another
// changes, on activations): the forms' states stand, whatever the order
// in which a command sets them. Only the user's own action on a child
// changes its form.
TEST_F(QtWindowsTest, ChildWindowsKeepTheirFormsStates) {
  Child c{"ChildC"};
  host.AddForm(c);
  c.Show();
  std::vector<Child*> kids{&a, &b, &c};
  auto inStep = [&] {
    for (Child* k : kids) {
      QWidget* w = host.WindowFor(*k);
      if (w->isVisible() != k->Visible()) return false;
      if (!k->Visible()) continue;
      if (w->isMaximized() != (k->WindowState() == TWindowState::Maximized)) return false;
      if (w->isMinimized() != (k->WindowState() == TWindowState::Minimized)) return false;
    }
    return true;
  };
  using S = TWindowState;
  struct Step {
    Child* form;
    S state;
  };
  const std::vector<std::vector<Step>> commands = {
      {{&a, S::Maximized}, {&b, S::Minimized}, {&c, S::Minimized}},
      {{&b, S::Maximized}, {&a, S::Minimized}, {&c, S::Normal}},
      {{&c, S::Minimized}, {&a, S::Maximized}, {&b, S::Maximized}},
      {{&a, S::Normal}, {&b, S::Normal}, {&c, S::Maximized}},
      {{&c, S::Normal}, {&a, S::Minimized}, {&b, S::Minimized}},
  };
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(i);
    frame.New->OnClick = [&, i] {
      for (const Step& s : commands[i]) s.form->SetWindowState(s.state);
      b.Hide();  // and a hidden child, shown again
      b.Show();
    };
    host.ActionFor(*frame.New)->trigger();
    EXPECT_TRUE(inStep());
    QApplication::processEvents();
    EXPECT_TRUE(inStep());
  }

  // A change of a child window that the back end does not make is the
  // user's (its title bar's buttons, its system menu, the menu bar's
  // buttons): the form follows it, whatever it was.
  auto* subC = qobject_cast<QMdiSubWindow*>(host.WindowFor(c));
  c.SetWindowState(S::Normal);
  subC->showMaximized();  // what the maximise button does on release
  EXPECT_TRUE(subC->isMaximized());
  EXPECT_EQ(c.WindowState(), S::Maximized);
  subC->showNormal();
  EXPECT_EQ(c.WindowState(), S::Normal);
  EXPECT_TRUE(testing::WaitUntil(inStep));
}

// With a child maximised, its minimise and restore buttons sit at the
// right of the frame's menu bar and act on that child: the form follows
// and the window stays so. Another child brought to the front takes the
// maximised state over, and the buttons with it.
TEST_F(QtWindowsTest, TheMaximisedChildsButtonsInTheMenuBarActOnIt) {
  using S = TWindowState;
  auto inStep = [&](Child& k) {
    QWidget* w = host.WindowFor(k);
    return w->isMaximized() == (k.WindowState() == S::Maximized) &&
           w->isMinimized() == (k.WindowState() == S::Minimized);
  };
  struct Case {
    QStyle::SubControl button;
    bool otherInFront;  // b is brought to the front after a is maximised
    S a, b;             // the states after the press
  };
  for (Case c : {Case{QStyle::SC_MdiNormalButton, false, S::Normal, S::Normal},
                 Case{QStyle::SC_MdiMinButton, false, S::Minimized, S::Normal},
                 Case{QStyle::SC_MdiMinButton, true, S::Normal, S::Minimized}}) {
    SCOPED_TRACE(c.button);
    b.SetWindowState(S::Normal);
    a.SetWindowState(S::Maximized);
    a.Show();
    if (c.otherInFront) b.Show();
    QWidget* buttons = MenuBarButtons();
    ASSERT_NE(buttons, nullptr);
    QStyleOptionComplex opt;
    opt.initFrom(buttons);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QPoint at = buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, c.button, buttons).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, buttons->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(buttons, &e);
    }
    EXPECT_EQ(a.WindowState(), c.a);
    EXPECT_EQ(b.WindowState(), c.b);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(a.WindowState(), c.a);
    EXPECT_EQ(b.WindowState(), c.b);
    EXPECT_TRUE(inStep(a));
    EXPECT_TRUE(inStep(b));
  }
}

// Ctrl+Tab hands the maximised state to the next child in the order the
// children were made (a minimised one too), Ctrl+Shift+Tab to the one
// before; without a maximised child it only brings the next one to the
// front, all of them in turn.
TEST_F(QtWindowsTest, CtrlTabHandsTheMaximisedStateOnAndCyclesThroughTheChildren) {
  using S = TWindowState;
  Child c{"ChildC"};
  host.AddForm(c);
  c.Show();
  a.SetWindowState(S::Maximized);
  b.SetWindowState(S::Minimized);
  c.SetWindowState(S::Normal);
  a.Show();
  QApplication::processEvents();
  auto ctrlTab = [&](Child& from, bool back) {
    QKeyEvent e(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                back ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
    QApplication::sendEvent(host.WidgetFor(from.Edit1), &e);
  };
  struct Step {
    Child* from;
    bool back;
    Child* front;
    S a, b, c;
    const char* title;
  };
  const Step steps[] = {
      {&a, false, &b, S::Normal, S::Maximized, S::Normal, "frame - [ChildB]"},
      {&b, false, &c, S::Normal, S::Normal, S::Maximized, "frame - [ChildC]"},
      {&c, true, &b, S::Normal, S::Maximized, S::Normal, "frame - [ChildB]"},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.title);
    ctrlTab(*s.from, s.back);
    EXPECT_TRUE(testing::WaitUntil([&] {
      return host.MdiArea()->activeSubWindow() == host.WindowFor(*s.front) &&
             host.MainWindow()->windowTitle() == s.title && host.WindowFor(*s.front)->isMaximized();
    }));
    EXPECT_EQ(host.MdiArea()->activeSubWindow(), host.WindowFor(*s.front));
    EXPECT_TRUE(s.front->Active());
    EXPECT_EQ(a.WindowState(), s.a);
    EXPECT_EQ(b.WindowState(), s.b);
    EXPECT_EQ(c.WindowState(), s.c);
    EXPECT_TRUE(host.WindowFor(*s.front)->isMaximized());
    EXPECT_EQ(host.MainWindow()->windowTitle(), s.title);
  }
  b.SetWindowState(S::Normal);
  auto active = [&]() -> Child* {
    for (Child* k : {&a, &b, &c})
      if (k->Active()) return k;
    return nullptr;
  };
  for (Child* next : {&c, &a, &b, &c}) {
    ASSERT_NE(active(), nullptr);
    ctrlTab(*active(), false);
    EXPECT_TRUE(testing::WaitUntil([&] { return active() == next; }));
  }
  EXPECT_EQ(a.WindowState(), S::Normal);
  EXPECT_EQ(b.WindowState(), S::Normal);
  EXPECT_EQ(c.WindowState(), S::Normal);
}

// The restore button in the menu bar puts a child that the area had
// placed out of reach back inside the area; one larger than the area at
// its top left, where the area scrolls to its far edges.
TEST_F(QtWindowsTest, ARestoredChildLiesInsideTheArea) {
  auto* sub = qobject_cast<QMdiSubWindow*>(host.WindowFor(a));
  QApplication::processEvents();
  const QRect area = host.MdiArea()->viewport()->rect();
  struct Case {
    QSize size;
    QPoint placed;
  };
  for (Case c : {Case{{400, 300}, {area.width() - 100, area.height() - 20}}, Case{{400, 300}, {-150, -10}},
                 Case{area.size() + QSize(200, 100), {300, 200}}}) {
    SCOPED_TRACE(c.placed.x());
    a.SetWindowState(TWindowState::Normal);
    a.Show();
    sub->setGeometry(QRect(c.placed, c.size));
    a.SetWindowState(TWindowState::Maximized);
    QWidget* buttons = MenuBarButtons();
    ASSERT_NE(buttons, nullptr);
    QStyleOptionComplex opt;
    opt.initFrom(buttons);
    opt.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
    const QPoint at =
        buttons->style()->subControlRect(QStyle::CC_MdiControls, &opt, QStyle::SC_MdiNormalButton, buttons).center();
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, buttons->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(buttons, &e);
    }
    const bool wider = c.size.width() > area.width();
    EXPECT_TRUE(testing::WaitUntil([&] {
      return a.WindowState() == TWindowState::Normal && sub->size() == c.size &&
             (wider ? sub->pos() == QPoint(0, 0) : area.contains(sub->geometry()));
    }));
    EXPECT_EQ(a.WindowState(), TWindowState::Normal);
    EXPECT_EQ(sub->size(), c.size);
    if (!wider) {
      ASSERT_EQ(host.MdiArea()->viewport()->rect(), area);
      EXPECT_TRUE(area.contains(sub->geometry()));
    } else {
      // The area's scroll bars reach the child's right and bottom.
      EXPECT_EQ(sub->pos(), QPoint(0, 0));
      const QSize shown = host.MdiArea()->viewport()->size();
      EXPECT_GE(host.MdiArea()->horizontalScrollBar()->maximum(), c.size.width() - shown.width());
      EXPECT_GE(host.MdiArea()->verticalScrollBar()->maximum(), c.size.height() - shown.height());
    }
  }
}

// The frame's caption carries the caption of the maximised child in
// front: after a child is shown, after the area activates another child
// (which takes the maximised state over, a minimised one too), and no
// longer once the maximised child is restored.
TEST_F(QtWindowsTest, TheFrameCaptionNamesTheMaximisedChildInFront) {
  QWidget* main = host.MainWindow();
  a.SetWindowState(TWindowState::Maximized);
  b.SetWindowState(TWindowState::Maximized);
  // The caption comes to be the one given (a test failure if not in time).
  auto titleBecomes = [&](const QString& title) {
    EXPECT_TRUE(testing::WaitUntil([&] { return main->windowTitle() == title; }))
        << main->windowTitle().toStdString() << ", not " << title.toStdString();
  };
  b.Show();
  a.Show();
  titleBecomes("frame - [ChildA]");
  host.MdiArea()->activateNextSubWindow();
  titleBecomes("frame - [ChildB]");
  EXPECT_EQ(a.WindowState(), TWindowState::Normal);
  b.SetCaption("二");
  titleBecomes("frame - [二]");
  // A click on the minimised child brings it to the front, maximised.
  a.SetWindowState(TWindowState::Minimized);
  auto* subA = qobject_cast<QMdiSubWindow*>(host.WindowFor(a));
  QMouseEvent press(QEvent::MouseButtonPress, QPoint(5, 5), subA->mapToGlobal(QPoint(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(subA, &press);
  host.MdiArea()->setActiveSubWindow(subA);
  titleBecomes("frame - [ChildA]");
  EXPECT_EQ(a.WindowState(), TWindowState::Maximized);
  EXPECT_EQ(b.WindowState(), TWindowState::Normal);
  EXPECT_TRUE(subA->isMaximized());
  a.SetWindowState(TWindowState::Normal);
  titleBecomes("frame");
}

// A dialog-bordered window is a dialog window with a dialog's buttons (its
// close button only); one the user minimised anyway comes back to the
// front when its form is shown again (its menu command).
TEST_F(QtWindowsTest, ADialogBorderedWindowHasADialogsButtonsAndComesBack) {
  tool.Show();
  QWidget* w = host.WindowFor(tool);
  const Qt::WindowFlags flags = w->windowFlags();
  EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
  w->showMinimized();
  ASSERT_TRUE(w->isMinimized());
  tool.Show();
  EXPECT_TRUE(w->isVisible());
  EXPECT_FALSE(w->isMinimized());
}

// A window of its own opens at its designed place on the frame's client
// area, and where the user left it when shown again.
TEST_F(QtWindowsTest, AToolWindowOpensAtItsDesignedPlace) {
  tool.SetBounds(236, 437, 300, 200);
  tool.Show();
  QWidget* w = host.WindowFor(tool);
  EXPECT_EQ(w->pos(), host.MainWindow()->centralWidget()->mapToGlobal(QPoint(236, 437)));
  w->move(w->pos() + QPoint(40, 10));
  const QPoint moved = w->pos();
  tool.Hide();
  tool.Show();
  EXPECT_EQ(w->pos(), moved);
}

TEST_F(QtWindowsTest, TitleBarCloseMinimisesAChildAndClosesTheFrame) {
  std::vector<std::string> log;
  a.OnClose = [&] { log.push_back("a closed"); };
  frame.OnClose = [&] { log.push_back("frame closed"); };
  host.WindowFor(a)->close();
  EXPECT_TRUE(a.Visible());
  EXPECT_EQ(a.WindowState(), TWindowState::Minimized);
  EXPECT_TRUE(host.WindowFor(a)->isMinimized());
  host.MainWindow()->close();
  EXPECT_FALSE(frame.Visible());
  EXPECT_FALSE(host.MainWindow()->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"a closed", "frame closed"}));
}

TEST_F(QtWindowsTest, MdiActivationReachesTheForms) {
  std::vector<std::string> log;
  for (Child* c : {&a, &b}) {
    c->OnActivate = [&log, c] { log.push_back(c->Name() + " on"); };
    c->OnDeactivate = [&log, c] { log.push_back(c->Name() + " off"); };
  }
  log.clear();
  host.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host.WindowFor(a)));
  host.MdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(host.WindowFor(b)));
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"ChildA off", "ChildB on"}));
  EXPECT_TRUE(b.Active());
  EXPECT_FALSE(a.Active());
  a.Show();  // showing brings it to the front and activates it
  EXPECT_TRUE(a.Active());
}

TEST_F(QtWindowsTest, ModalFormEndsWithItsButtonsResultOrCancel) {
  auto ok = ClickInModal("Ok");
  EXPECT_EQ(picker.ShowModal(), mrOk);
  EXPECT_TRUE(ok->Answered());
  EXPECT_FALSE(host.WindowFor(picker)->isVisible());

  // A button without a modal result leaves the dialog up until it is
  // closed, which answers Cancel.
  bool upAfterCancel = false;
  testing::ModalAnswerer cancel(testing::ModalAnswerer::Is<QDialog>(), [&](QWidget* modal) {
    modal->findChild<QPushButton*>("Cancel")->click();
    upAfterCancel = modal->isVisible();
    static_cast<QDialog*>(modal)->reject();
  });
  EXPECT_EQ(picker.ShowModal(), mrCancel);
  EXPECT_TRUE(upAfterCancel);

  picker.Ok.OnClick = [] { throw std::runtime_error("変換できません"); };
  ok = ClickInModal("Ok");
  EXPECT_EQ(picker.ShowModal(), mrOk) << "the result is set before the handler runs";
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "変換できません");

  // A result set while the form is being shown ends the run at once rather
  // than leaving an event loop that nothing ends.
  picker.OnShow = [this] { picker.Close(); };
  EXPECT_EQ(picker.ShowModal(), mrCancel);
  EXPECT_FALSE(host.WindowFor(picker)->isVisible());
}

TEST(QtDialogsTest, MessageBoxShowsLinesAndMapsTheAnswer) {
  QtDialogs dialogs;
  struct Case {
    MsgButtons buttons;
    QMessageBox::StandardButton press;
    MsgResult result;
  } cases[] = {{MsgButtons::Ok, QMessageBox::Ok, MsgResult::Ok},
               {MsgButtons::YesNo, QMessageBox::No, MsgResult::No},
               {MsgButtons::YesNoCancel, QMessageBox::Cancel, MsgResult::Cancel},
               {MsgButtons::OkCancel, QMessageBox::Ok, MsgResult::Ok}};
  for (auto& c : cases) {
    QString seenText, seenTitle;
    testing::ModalAnswerer answer(testing::ModalAnswerer::Is<QMessageBox>(), [&](QWidget* w) {
      auto* box = static_cast<QMessageBox*>(w);
      seenText = box->text();
      seenTitle = box->windowTitle();
      box->button(c.press)->click();
    });
    EXPECT_EQ(dialogs.MessageBox("一行目\r二行目", "確認", c.buttons), c.result);
    EXPECT_EQ(seenText, "一行目\n二行目");
    EXPECT_EQ(seenTitle, "確認");
  }
}

TEST(QtDialogsTest, FileFilterInQtForm) {
  // The project filter shows as designed, its pattern not repeated.
  EXPECT_EQ(QtFileFilter("DAZUvorezA1(*.vi3)|*.vi3"), "DAZUvorezA1(*.vi3)");
  EXPECT_EQ(QtFileFilter("PDF(*.pdf)|*.pdf"), "PDF(*.pdf)");
  EXPECT_EQ(QtFileFilter("Text|*.txt;*.csv|All|*.*"), "Text (*.txt *.csv);;All (*.*)");
}

}  // namespace
}  // namespace clt
