// Design properties of windows and controls on real widgets: title-bar
// buttons, Enter / Esc buttons, label wrapping, memo scroll bars, list item
// heights, panel bevels, tabs on several rows and the tab order.
#include <algorithm>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>

#include "platform/qt/QtPlatform.h"
#include "qt/QtWait.h"

namespace clt {
namespace {

struct Designed : TForm {
  Designed() : TForm("Designed", "設計", TFormStyle::Normal, TBorderStyle::Dialog, 520, 400) {}
  TEdit Edit1{this, "Edit1", 8, 8, 120, 21};
  TMemo Memo1{this, "Memo1", 8, 40, 200, 80};
  TLabel Wrapped{this, "Wrapped", 220, 8, 156, 24};
  TLabel Short{this, "Short", 220, 60, 0, 0};
  TButton Ok{this, "Ok", 220, 100, 80, 25};
  TButton Cancel{this, "Cancel", 310, 100, 80, 25};
  TListBox List1{this, "List1", 8, 130, 200, 80};
  TCheckListBox Checks1{this, "Checks1", 220, 130, 200, 80};
  TPanel Outer{this, "Outer", 8, 220, 60, 40};
  TPanel Sunken{this, "Sunken", 80, 220, 60, 40};
  TPanel Bare{this, "Bare", 150, 220, 60, 40};
  TPageControl Pages{this, "Pages", 220, 220, 253, 150};
  TComboBox Combo1{this, "Combo1", 8, 370, 120, 21};
};

class QtDesignTest : public ::testing::Test {
 protected:
  QtDesignTest() : host(dialogs) {
    f.Wrapped.SetCaption("注）入力漏れがないなら開始ボ      タンを押します");
    f.Wrapped.SetWordWrap(true);
    f.Short.SetCaption("（自重計算用）");
    f.Ok.SetCaption("OK");
    f.Cancel.SetCaption("キャンセル");
    f.List1.SetItems({"a", "b", "c"});
    f.Checks1.SetItems({"x", "y"});
    for (const char* caption : {"柱・壁", "耐力壁ブロック", "CLT壁", "床版", "積載", "妻壁", "壁下地", "筋カイ", "屋根"})
      pages.push_back(std::make_unique<TTabSheet>(&f.Pages, caption)), pages.back()->SetCaption(caption);
  }
  void Build() {
    host.AddForm(f);
    f.Show();
  }
  template <class W>
  W* Widget(const TControl& c) {
    return testing::WidgetOf<W>(host, c);
  }
  ScriptedDialogs dialogs;
  QtWindowHost host;
  Designed f;
  std::vector<std::unique_ptr<TTabSheet>> pages;
};

TEST_F(QtDesignTest, TitleBarButtonsFollowTheBorderIcons) {
  Build();
  QWidget* w = host.WindowFor(f);
  auto buttons = [w] {
    Qt::WindowFlags fl = w->windowFlags();
    return std::string(fl & Qt::WindowCloseButtonHint ? "close " : "") +
           (fl & Qt::WindowMinimizeButtonHint ? "min " : "") + (fl & Qt::WindowMaximizeButtonHint ? "max" : "");
  };
  EXPECT_EQ(buttons(), "close ") << "a dialog has its close button only";
  f.SetBorderIcons({.SystemMenu = false, .Minimize = true, .Maximize = true});
  EXPECT_EQ(buttons(), "min max");
  EXPECT_TRUE(w->isVisible()) << "the new frame is shown again";
}

// Enter and Esc typed in a field press the default and the cancel button;
// a modal run ends with their results.
TEST_F(QtDesignTest, EnterAndEscPressTheDefaultAndCancelButtons) {
  f.Ok.Default = true;
  f.Ok.ModalResult = mrOk;
  f.Cancel.Cancel = true;
  f.Cancel.ModalResult = mrCancel;
  std::vector<std::string> log;
  f.Ok.OnClick = [&] { log.push_back("ok"); };
  f.Cancel.OnClick = [&] { log.push_back("cancel"); };
  f.OnClose = [&] { log.push_back("close"); };
  Build();
  EXPECT_TRUE(Widget<QPushButton>(f.Ok)->isDefault());
  QWidget* edit = Widget<QLineEdit>(f.Edit1);
  auto key = [&](Qt::Key k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(edit, &press);
  };
  key(Qt::Key_Return);
  key(Qt::Key_Escape);
  edit = Widget<QComboBox>(f.Combo1)->lineEdit();  // an editable list passes them on too
  key(Qt::Key_Return);
  key(Qt::Key_Escape);
  f.Ok.SetEnabled(false);
  key(Qt::Key_Enter);  // no button takes it
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel", "ok", "cancel"}));
  f.Ok.SetEnabled(true);
  f.Hide();  // a modal run shows the window itself

  int result = -1;
  {
    testing::ModalAnswerer answer(testing::ModalAnswerer::Is<QDialog>(), [&](QWidget*) { key(Qt::Key_Return); });
    result = f.ShowModal();
    EXPECT_FALSE(answer.TimedOut());
  }
  EXPECT_EQ(result, mrOk);
  {
    testing::ModalAnswerer answer(testing::ModalAnswerer::Is<QDialog>(), [&](QWidget*) { key(Qt::Key_Escape); });
    result = f.ShowModal();
    EXPECT_FALSE(answer.TimedOut());
  }
  EXPECT_EQ(result, mrCancel);
  EXPECT_EQ(log, (std::vector<std::string>{"ok", "cancel", "ok", "cancel", "ok", "cancel"}))
      << "Esc pressed the button, not the close box";
}

TEST_F(QtDesignTest, LabelsMemosAndListsTakeTheirDesignedShape) {
  f.Memo1.SetLines({std::string(200, 'x')});
  f.List1.SetItemHeight(15);
  f.Checks1.SetItemHeight(13);
  Build();

  // A wrapping label keeps its width and grows to show every line; a label
  // of no designed size fits its caption.
  auto* wrapped = Widget<QLabel>(f.Wrapped);
  EXPECT_TRUE(wrapped->wordWrap());
  EXPECT_EQ(wrapped->width(), 156);
  EXPECT_GE(wrapped->height(), 2 * wrapped->fontMetrics().height()) << "two lines at least";
  auto* shortLabel = Widget<QLabel>(f.Short);
  EXPECT_EQ(shortLabel->size(), shortLabel->sizeHint());
  EXPECT_GT(shortLabel->width(), 0);
  f.Wrapped.SetAutoSize(false);
  EXPECT_EQ(wrapped->geometry(), QRect(220, 8, 156, 24)) << "without auto size it keeps its bounds";

  auto* memo = Widget<QPlainTextEdit>(f.Memo1);
  struct Case {
    TScrollStyle style;
    Qt::ScrollBarPolicy h, v;
    bool wraps;
  } cases[] = {{TScrollStyle::ssNone, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOff, true},
               {TScrollStyle::ssVertical, Qt::ScrollBarAlwaysOff, Qt::ScrollBarAlwaysOn, true},
               {TScrollStyle::ssHorizontal, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOff, false},
               {TScrollStyle::ssBoth, Qt::ScrollBarAlwaysOn, Qt::ScrollBarAlwaysOn, false}};
  for (const Case& c : cases) {
    f.Memo1.SetScrollBars(c.style);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), c.h) << int(c.style);
    EXPECT_EQ(memo->verticalScrollBarPolicy(), c.v) << int(c.style);
    EXPECT_EQ(memo->lineWrapMode() == QPlainTextEdit::WidgetWidth, c.wraps) << int(c.style);
  }

  // A designed row height holds unless the font's line needs more room.
  auto* list = Widget<QListWidget>(f.List1);
  auto* checks = Widget<QListWidget>(f.Checks1);
  const int listLine = list->fontMetrics().height(), checksLine = checks->fontMetrics().height();
  const int listRow = std::max(15, listLine), checksRow = std::max(13, checksLine);
  EXPECT_TRUE(testing::WaitUntil([&] {
    return list->visualItemRect(list->item(2)).height() == listRow &&
           checks->visualItemRect(checks->item(1)).height() == checksRow;
  })) << list->visualItemRect(list->item(2)).height() << " " << checks->visualItemRect(checks->item(1)).height();
  EXPECT_EQ(list->visualItemRect(list->item(1)).top(), listRow);
  const int tall = listLine + 10;
  f.List1.SetItemHeight(tall);
  EXPECT_TRUE(testing::WaitUntil([&] { return list->visualItemRect(list->item(1)).top() == tall; }));
}

TEST_F(QtDesignTest, PanelBevelsAreDrawnOutsideIn) {
  f.Outer.SetBevelInner(TBevelCut::bvRaised);
  f.Sunken.SetBevelOuter(TBevelCut::bvLowered);
  f.Bare.SetBevelOuter(TBevelCut::bvNone);
  for (TPanel* p : {&f.Outer, &f.Sunken, &f.Bare}) p->SetColor(colors::clSilver);
  Build();
  auto pixel = [&](TPanel& p, int x, int y) { return QColor(host.WidgetFor(p)->grab().toImage().pixel(x, y)); };
  const QPalette& pal = host.WidgetFor(f.Outer)->palette();
  const QColor light(pal.color(QPalette::Light).rgb()), dark(pal.color(QPalette::Dark).rgb());
  EXPECT_EQ(pixel(f.Outer, 0, 0), light);
  EXPECT_EQ(pixel(f.Outer, 1, 1), light) << "the raised inner bevel";
  EXPECT_EQ(pixel(f.Outer, 59, 39), dark);
  EXPECT_EQ(pixel(f.Outer, 5, 5), QColor(192, 192, 192));
  EXPECT_EQ(pixel(f.Sunken, 0, 0), dark);
  EXPECT_EQ(pixel(f.Sunken, 1, 1), QColor(192, 192, 192)) << "no inner bevel by default";
  EXPECT_EQ(pixel(f.Bare, 0, 0), QColor(192, 192, 192));
}

// Tabs that do not fit on one row go on several: every shown tab can be
// seen and clicked, the current tab's row lies next to the page.
TEST_F(QtDesignTest, MultiLineTabsShowEveryTabOnRows) {
  f.Pages.SetMultiLine(true);
  f.Pages.SetBounds(220, 220, 150, 150);  // too narrow for one row
  for (int hidden : {1, 2, 6, 7}) pages[size_t(hidden)]->SetTabVisible(false);
  int changes = 0;
  f.Pages.OnChange = [&] { ++changes; };
  Build();
  auto* tabs = Widget<QTabWidget>(f.Pages);
  QTabBar* bar = tabs->tabBar();
  auto rectOf = [&](int i) {
    // Where the bar draws tab i: hit-tested by clicking below.
    QRect hit;
    for (int y = 0; y < bar->height() && hit.isNull(); y += 2)
      for (int x = 0; x < bar->width(); x += 2) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(x, y), bar->mapToGlobal(QPointF(x, y)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        const int before = tabs->currentIndex();
        QApplication::sendEvent(bar, &press);
        if (tabs->currentIndex() == i && before != i) {
          hit = QRect(x, y, 1, 1);
          break;
        }
      }
    return hit;
  };
  EXPECT_GE(bar->height(), 2 * bar->fontMetrics().height()) << "two rows at least";
  EXPECT_LE(bar->width(), 150);
  // The shown tabs can all be reached by a click; the page under the rows
  // moves down.
  for (int i : {0, 3, 4, 5, 8}) {
    if (tabs->currentIndex() == i) f.Pages.SetActivePageIndex(i == 0 ? 3 : 0);
    QRect at = rectOf(i);
    EXPECT_FALSE(at.isNull()) << "tab " << i << " cannot be clicked";
    EXPECT_EQ(f.Pages.ActivePageIndex(), i);
  }
  EXPECT_GT(changes, 0);
  EXPECT_GE(tabs->currentWidget()->mapTo(tabs, QPoint(0, 0)).y(), bar->geometry().bottom());

  // On one row the bar is the plain one.
  f.Pages.SetMultiLine(false);
  EXPECT_LT(bar->sizeHint().height(), 2 * bar->fontMetrics().height());
}

TEST_F(QtDesignTest, FocusFollowsTheTabOrder) {
  f.Ok.SetTabOrder(0);
  f.Memo1.SetTabOrder(1);
  Build();
  auto next = [](QWidget* w) {
    // The next widget that Tab would reach.
    for (QWidget* n = w->nextInFocusChain(); n && n != w; n = n->nextInFocusChain())
      if ((n->focusPolicy() & Qt::TabFocus) && n->isVisibleTo(w->window()) && n->isEnabled() && !n->focusProxy())
        return n;
    return static_cast<QWidget*>(nullptr);
  };
  QWidget* ok = host.WidgetFor(f.Ok);
  QWidget* memo = host.WidgetFor(f.Memo1);
  EXPECT_EQ(next(ok), memo);
  EXPECT_EQ(next(memo), host.WidgetFor(f.Edit1));
  f.Edit1.SetTabOrder(0);  // moves ahead of the others again
  EXPECT_EQ(next(host.WidgetFor(f.Edit1)), ok);
}

}  // namespace
}  // namespace clt
