// Scrolling on the Qt back end: grids keep their fixed rows and columns in
// place, the wheel reaches the form and then the control under the pointer
// once, and a child window smaller than its controls' extent scrolls.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <functional>

#include "platform/qt/QtPlatform.h"
#include "QtWait.h"

namespace clt {
namespace {

// Two fixed rows of their own heights, a wide fixed column, 40 data rows.
struct Tables : TForm {
  Tables() : TForm("Tables", "表", TFormStyle::Normal, TBorderStyle::Sizeable, 700, 500) {
    StringGrid& g = Grid.Grid();
    g.SetColCount(5);
    g.SetRowCount(42);
    g.FixedCols = 1;
    g.FixedRows = 2;
    g.DefaultRowHeight = 18;
    g.RowHeights = {{0, 19}, {1, 21}};
    g.ColWidths = {{0, 130}, {1, 70}, {2, 90}};
    for (int r = 0; r < g.RowCount(); ++r)
      for (int c = 0; c < g.ColCount(); ++c) g.SetCell(c, r, std::to_string(c) + "," + std::to_string(r));
    g.SetCellColor(2, 0, colors::clYellow);
    Grid.Refresh();
  }
  TStringGridControl Grid{this, "Grid", 8, 8, 217, 200};
  TScrollBox Scroll{this, "Scroll", 240, 8, 200, 150};
  TPaintBox Plan{&Scroll, "Plan", 0, 0, 400, 2000};
};

class QtScrollingTest : public ::testing::Test {
 protected:
  QtScrollingTest() : host(dialogs) {
    host.AddForm(f);
    f.Show();
    QApplication::processEvents();
    t = testing::WidgetOf<QTableWidget>(host, f.Grid);
  }
  // The cell shown at a point of the table's viewport, as (column, row).
  std::pair<int, int> CellAt(int x, int y) const { return {t->columnAt(x), t->rowAt(y)}; }
  static constexpr int kFixedHeight = 19 + 21, kFixedWidth = 130;
  ScriptedDialogs dialogs;
  QtWindowHost host;
  Tables f;
  QTableWidget* t = nullptr;
};

// The table copies its grid lazily, yet shows what the grid holds
// whenever it is painted, used or the event loop turns, also when held
// from before the change.
TEST_F(QtScrollingTest, TheTableShowsItsGridWhenPaintedUsedOrIdle) {
  struct Case {
    const char* when;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"the event loop turns", [] { QApplication::processEvents(); }},
      {"painted", [this] { t->viewport()->grab(); }},
      {"Ctrl+End pressed", [this] {
         t->setFocus();
         QKeyEvent end(QEvent::KeyPress, Qt::Key_End, Qt::ControlModifier);
         QApplication::sendEvent(t, &end);
       }},
  };
  int rows = f.Grid.RowCount();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    f.Grid.SetRowCount(++rows);
    f.Grid.SetCell(4, rows - 1, "末行");
    c.act();
    ASSERT_EQ(t->rowCount(), rows);
    EXPECT_EQ(t->item(rows - 1, 4)->text(), "末行");
  }
  EXPECT_EQ(t->currentRow(), rows - 1) << "the key reached the new last row";
}

// Wherever the bars stand, the fixed rows and the fixed column keep their
// place and look; the first scrolling row and column follow the bars.
TEST_F(QtScrollingTest, FixedRowsAndColumnsStayWhileTheCellsScroll) {
  ASSERT_GT(t->verticalScrollBar()->maximum(), 10);
  ASSERT_GT(t->horizontalScrollBar()->maximum(), 0);
  const QColor face = t->item(0, 0)->background().color();
  struct Case {
    int down, right;
  };
  for (Case c : {Case{0, 0}, Case{5, 1}, Case{1, 2}, Case{30, 0}}) {
    SCOPED_TRACE(std::to_string(c.down) + " down, " + std::to_string(c.right) + " right");
    t->verticalScrollBar()->setValue(c.down);
    t->horizontalScrollBar()->setValue(c.right);
    EXPECT_TRUE(testing::WaitUntil(
        [&] { return CellAt(kFixedWidth + 1, kFixedHeight + 1) == std::make_pair(1 + c.right, 2 + c.down); }));
    EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));
    EXPECT_EQ(CellAt(1, 19 + 1), std::make_pair(0, 1));
    EXPECT_EQ(CellAt(kFixedWidth + 1, 1), std::make_pair(1 + c.right, 0));
    EXPECT_EQ(CellAt(1, kFixedHeight + 1), std::make_pair(0, 2 + c.down));
    EXPECT_EQ(CellAt(kFixedWidth + 1, kFixedHeight + 1), std::make_pair(1 + c.right, 2 + c.down));
    EXPECT_EQ(t->rowHeight(1), 21);
    EXPECT_EQ(t->columnWidth(0), kFixedWidth);
    const QImage shot = t->viewport()->grab().toImage();
    EXPECT_EQ(QColor(shot.pixel(120, 30)), face);
    EXPECT_EQ(QColor(shot.pixel(120, kFixedHeight + 30)), face);
  }
  // At the end of the range the last row and column are whole in view.
  t->verticalScrollBar()->setValue(t->verticalScrollBar()->maximum());
  t->horizontalScrollBar()->setValue(t->horizontalScrollBar()->maximum());
  EXPECT_TRUE(testing::WaitUntil([&] { return t->viewport()->rect().contains(t->visualItemRect(t->item(41, 4))); }));
  const QRect view = t->viewport()->rect();
  EXPECT_TRUE(view.contains(t->visualItemRect(t->item(41, 4)))) << t->verticalScrollBar()->maximum();
  EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));
}

// Keys move the chosen cell: Page Down and a jump to the last row scroll
// the cells to it and leave the headings in place; back up, the rows
// after the fixed ones come back.
TEST_F(QtScrollingTest, KeysScrollToTheChosenCellUnderTheHeadings) {
  t->setFocus();
  t->setCurrentCell(2, 1);
  for (int i = 0; i < 3; ++i) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
    QApplication::sendEvent(t, &down);
  }
  EXPECT_TRUE(testing::WaitUntil([&] {
    return t->currentRow() > 10 && t->viewport()->rect().contains(t->visualItemRect(t->currentItem()));
  }));
  EXPECT_GT(t->currentRow(), 10);
  EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(t->currentItem())));
  EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));
  t->setCurrentCell(41, 4);
  EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(t->currentItem())));
  t->setCurrentCell(2, 1);
  EXPECT_EQ(t->verticalScrollBar()->value(), 0);
  EXPECT_EQ(t->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(CellAt(kFixedWidth + 1, kFixedHeight + 1), std::make_pair(1, 2));
}

// The cursor moves over the scrolling cells only, hidden (scrolled-past)
// ones included, and the view follows it both ways: back up and left the
// rows and columns come back instead of the cursor entering the headings.
TEST_F(QtScrollingTest, KeysMoveOverTheScrollingCellsAndTheViewFollows) {
  t->setFocus();
  t->setCurrentCell(2, 1);
  auto press = [&](Qt::Key key, int times = 1, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    for (int i = 0; i < times; ++i) {
      QKeyEvent e(QEvent::KeyPress, key, mods);
      QApplication::sendEvent(t, &e);
    }
    // The view follows the cursor (checked below).
    testing::WaitUntil(
        [&] { return t->currentItem() && t->viewport()->rect().contains(t->visualItemRect(t->currentItem())); });
  };
  struct Step {
    const char* what;
    Qt::Key key;
    int times;
    Qt::KeyboardModifiers mods;
    int row, col;
  };
  const int last = 41;
  const int kRowsInView = (200 - 16 - kFixedHeight) / 18;  // a page; the bar takes 16
  const Step steps[] = {
      {"down past the view", Qt::Key_Down, 14, Qt::NoModifier, 16, 1},
      {"up as far", Qt::Key_Up, 14, Qt::NoModifier, 2, 1},
      {"up at the first row", Qt::Key_Up, 1, Qt::NoModifier, 2, 1},
      {"right to the end", Qt::Key_Right, 3, Qt::NoModifier, 2, 4},
      {"left as far", Qt::Key_Left, 3, Qt::NoModifier, 2, 1},
      {"left at the first column", Qt::Key_Left, 1, Qt::NoModifier, 2, 1},
      {"ctrl+end", Qt::Key_End, 1, Qt::ControlModifier, last, 4},
      {"home", Qt::Key_Home, 1, Qt::NoModifier, last, 1},
      {"page up twice", Qt::Key_PageUp, 2, Qt::NoModifier, last - 2 * kRowsInView, 1},
      {"end", Qt::Key_End, 1, Qt::NoModifier, last - 2 * kRowsInView, 4},
      {"ctrl+home", Qt::Key_Home, 1, Qt::ControlModifier, 2, 1},
      {"page up at the top", Qt::Key_PageUp, 1, Qt::NoModifier, 2, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    press(s.key, s.times, s.mods);
    EXPECT_EQ(t->currentRow(), s.row);
    EXPECT_EQ(t->currentColumn(), s.col);
    EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(t->currentItem())));
    EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));
  }
  // Back at the first scrolling cell, nothing is scrolled past.
  EXPECT_EQ(t->verticalScrollBar()->value(), 0);
  EXPECT_EQ(t->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(CellAt(kFixedWidth + 1, kFixedHeight + 1), std::make_pair(1, 2));
}

// Page Down and Page Up scroll the view by the rows a page shows whole
// and move the cursor as far, so it keeps its place on the screen; at
// either end the view stops and the cursor goes on by a page, up to the
// first or last row.
TEST_F(QtScrollingTest, PageKeysScrollTheViewByAPageWithTheCursor) {
  t->setFocus();
  t->setCurrentCell(2, 1);
  // Eight rows of 18 below the headings (the bar takes 16); the rows from
  // 34 to the last, 41, fill the view at the end of the range.
  ASSERT_EQ((t->viewport()->height() - kFixedHeight) / 18, 8);
  struct Step {
    const char* what;
    Qt::Key key;
    int times;
    int row, top;
    bool keepsPlace;  // the cursor's place on the screen
  };
  const Step steps[] = {
      {"a page down from the first row", Qt::Key_PageDown, 1, 10, 10, true},
      {"another", Qt::Key_PageDown, 1, 18, 18, true},
      {"down within the page", Qt::Key_Down, 3, 21, 18, false},
      {"a page down from inside the page", Qt::Key_PageDown, 1, 29, 26, true},
      {"to the end of the range", Qt::Key_PageDown, 1, 37, 34, true},
      {"the cursor stops at the last row", Qt::Key_PageDown, 1, 41, 34, false},
      {"up to above the view", Qt::Key_Up, 11, 30, 30, false},
      {"the view stops at its end, the cursor goes a page", Qt::Key_PageDown, 1, 38, 34, false},
      {"a page up", Qt::Key_PageUp, 1, 30, 26, true},
      {"three more", Qt::Key_PageUp, 3, 6, 2, true},
      {"the cursor stops at the first row", Qt::Key_PageUp, 1, 2, 2, false},
      {"down past the view", Qt::Key_Down, 16, 18, 11, false},
      {"a page up from the bottom of the view", Qt::Key_PageUp, 1, 10, 3, true},
      {"the view stops at its start, the cursor goes a page", Qt::Key_PageUp, 1, 2, 2, false},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    const int placeBefore = t->visualItemRect(t->currentItem()).top();
    for (int i = 0; i < s.times; ++i) {
      QKeyEvent e(QEvent::KeyPress, s.key, Qt::NoModifier);
      QApplication::sendEvent(t, &e);
    }
    EXPECT_EQ(t->currentRow(), s.row);
    EXPECT_EQ(t->currentColumn(), 1);
    EXPECT_EQ(CellAt(1, kFixedHeight + 1).second, s.top) << "the first row below the headings";
    EXPECT_TRUE(t->viewport()->rect().contains(t->visualItemRect(t->currentItem())));
    EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));
    if (s.keepsPlace) {
      EXPECT_EQ(t->visualItemRect(t->currentItem()).top(), placeBefore);
    }
  }
}

// A click on a heading (fixed row, fixed column or their corner) leaves
// the chosen cell as it was; Tab leaves the grid for the next control.
TEST_F(QtScrollingTest, HeadingsAreNeverChosenAndTabLeavesTheGrid) {
  t->window()->activateWindow();
  ASSERT_TRUE(testing::WaitUntil([&] { return t->window()->isActiveWindow(); }));
  t->setFocus();
  t->setCurrentCell(5, 2);
  for (QPoint at : {QPoint(1, 1), QPoint(kFixedWidth + 1, 1), QPoint(kFixedWidth + 80, 19 + 2),
                    QPoint(1, kFixedHeight + 30)}) {
    SCOPED_TRACE(at.x() * 1000 + at.y());
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent e(type, at, t->viewport()->mapToGlobal(at), Qt::LeftButton,
                    type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(t->viewport(), &e);
    }
    EXPECT_EQ(t->currentRow(), 5);
    EXPECT_EQ(t->currentColumn(), 2);
    for (QTableWidgetItem* it : t->selectedItems()) EXPECT_TRUE(it->row() >= 2 && it->column() >= 1);
  }
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QApplication::sendEvent(t, &tab);
  EXPECT_NE(t->window()->focusWidget(), t);
  EXPECT_EQ(t->currentRow(), 5);
  EXPECT_EQ(t->currentColumn(), 2);
}

// A grid in a box that scrolls: the box reaches below the grid.
struct BoxedGrid : TForm {
  BoxedGrid() : TForm("Boxed", "箱", TFormStyle::Normal, TBorderStyle::Sizeable, 400, 300) {
    StringGrid& g = Grid.Grid();
    g.SetColCount(2);
    g.SetRowCount(30);
    g.FixedRows = 1;
    g.DefaultRowHeight = 18;
    Grid.Refresh();
  }
  TScrollBox Box{this, "Box", 8, 8, 300, 200};
  TStringGridControl Grid{&Box, "Grid", 0, 0, 200, 150};
  TPaintBox Below{&Box, "Below", 0, 160, 10, 60};
};

// A notch over a grid at the end of its rows is the grid's: Qt does not
// pass it on to scroll the box around the grid, either way.
TEST(QtGridWheel, ANotchOverAGridAtItsEndIsUsedUp) {
  ScriptedDialogs dialogs;
  QtWindowHost host(dialogs);
  BoxedGrid f;
  host.AddForm(f);
  f.Show();
  QApplication::processEvents();
  auto* t = testing::WidgetOf<QTableWidget>(host, f.Grid);
  QScrollBar* box = testing::WidgetOf<QScrollArea>(host, f.Box)->verticalScrollBar();
  QScrollBar* rows = t->verticalScrollBar();
  ASSERT_TRUE(testing::WaitUntil([&] { return box->maximum() > 0; }));
  struct Case {
    int delta;
    bool gridAtEnd;  // else at its first row
    bool boxAtEnd;
  };
  for (Case c : {Case{-120, true, false}, Case{120, false, true}}) {
    SCOPED_TRACE(c.delta);
    rows->setValue(c.gridAtEnd ? rows->maximum() : 0);
    box->setValue(c.boxAtEnd ? box->maximum() : 0);
    const int boxAt = box->value(), rowsAt = rows->value();
    testing::SendWheel(t->viewport(), QPoint(20, 100), c.delta);
    EXPECT_EQ(rows->value(), rowsAt);
    EXPECT_EQ(box->value(), boxAt);
  }
  // Away from its end the grid scrolls its rows (the box at its end).
  rows->setValue(rows->maximum());
  testing::SendWheel(t->viewport(), QPoint(20, 100), 120);
  EXPECT_EQ(rows->value(), rows->maximum() - std::min(QApplication::wheelScrollLines(), rows->pageStep()));
}

// One notch: the form's handler scrolls the plan box by 30 and leaves the
// wheel unhandled. Over the grid the grid scrolls its rows once; over the
// plan the box moves by the handler's 30 only.
TEST_F(QtScrollingTest, AnUnhandledWheelScrollsTheControlUnderThePointerOnce) {
  int calls = 0;
  f.OnMouseWheel = [&](TShiftState, int delta, int, int, bool&) {
    ++calls;
    f.Scroll.SetVertPosition(f.Scroll.VertScrollBar().Position - delta / 4);
  };
  auto* area = testing::WidgetOf<QScrollArea>(host, f.Scroll);
  auto wheel = [](QWidget* under) { testing::SendWheel(under, QPoint(20, 50), -120); };
  const int notch = std::min(QApplication::wheelScrollLines(), t->verticalScrollBar()->pageStep());
  wheel(t->viewport());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(f.Scroll.VertScrollBar().Position, 30);
  EXPECT_EQ(t->verticalScrollBar()->value(), notch);
  EXPECT_EQ(CellAt(1, kFixedHeight + 1), std::make_pair(0, 2 + notch));
  EXPECT_EQ(CellAt(1, 1), std::make_pair(0, 0));

  wheel(host.WidgetFor(f.Plan));
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.Scroll.VertScrollBar().Position, 60);
  EXPECT_EQ(area->verticalScrollBar()->value(), 60);
  EXPECT_EQ(t->verticalScrollBar()->value(), notch);
}

// Two notches the system stamps with the same moment are two notches: the
// handler runs for each and the plan moves twice.
TEST_F(QtScrollingTest, TwoNotchesAtOneMomentBothScroll) {
  int calls = 0;
  f.OnMouseWheel = [&](TShiftState, int delta, int, int, bool&) {
    ++calls;
    f.Scroll.SetVertPosition(f.Scroll.VertScrollBar().Position - delta / 4);
  };
  QWidget* plan = testing::WidgetOf<QScrollArea>(host, f.Scroll)->viewport();
  for (int i = 0; i < 2; ++i) testing::SendWheel(plan, QPoint(20, 50), -120, 5000);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(f.Scroll.VertScrollBar().Position, 60);
}

// A combo box with a long list.
struct LongChoice : TForm {
  LongChoice() : TForm("Choice", "選択", TFormStyle::Normal, TBorderStyle::Sizeable, 300, 200) {
    for (int i = 0; i < 60; ++i) Combo.AddItem(std::to_string(i));
  }
  TComboBox Combo{this, "Combo", 8, 8, 120, 21};
};

// A dropped-down list is a window of its own: a notch over it scrolls the
// list and never reaches the form's handler, which would use it up.
TEST(QtComboWheel, ANotchOverADroppedDownListScrollsTheList) {
  ScriptedDialogs dialogs;
  QtWindowHost host(dialogs);
  LongChoice f;
  int calls = 0;
  f.OnMouseWheel = [&](TShiftState, int, int, int, bool& handled) {
    ++calls;
    handled = true;
  };
  host.AddForm(f);
  f.Show();
  QApplication::processEvents();
  auto* box = testing::WidgetOf<QComboBox>(host, f.Combo);
  box->showPopup();
  QAbstractItemView* list = box->view();
  ASSERT_TRUE(testing::WaitUntil([&] { return list->isVisible() && list->verticalScrollBar()->maximum() > 0; }));
  list->verticalScrollBar()->setValue(0);
  testing::SendWheel(list->viewport(), QPoint(10, 10), -120);
  EXPECT_EQ(calls, 0);
  EXPECT_GT(list->verticalScrollBar()->value(), 0);
  box->hidePopup();
}

// A child window whose controls reach past its client area scrolls them
// into reach; one that holds them all shows no scroll bars.
struct WideChild : TForm {
  WideChild() : TForm("Wide", "広い", TFormStyle::MDIChild, TBorderStyle::Sizeable, 1148, 698) {}
  TEdit Near{this, "Near", 8, 8, 100, 21};
  TEdit Far{this, "Far", 1000, 640, 120, 21};
};

struct Frame : TForm {
  Frame() : TForm("Frame", "frame", TFormStyle::MDIForm, TBorderStyle::Sizeable, 1024, 768) {}
};

TEST(QtChildScrolling, AChildSmallerThanItsControlsScrollsToEachOfThem) {
  ScriptedDialogs dialogs;
  QtWindowHost host(dialogs);
  Frame frame;
  WideChild child;
  host.AddForm(frame);
  host.AddForm(child);
  frame.Show();
  child.SetWindowState(TWindowState::Maximized);
  child.Show();
  host.MainWindow()->resize(800, 600);
  QApplication::processEvents();
  auto* sub = qobject_cast<QMdiSubWindow*>(host.WindowFor(child));
  ASSERT_NE(sub, nullptr);
  auto* area = qobject_cast<QScrollArea*>(sub->widget());
  ASSERT_NE(area, nullptr);
  QWidget* far = host.WidgetFor(child.Far);
  auto inView = [&](QWidget* w) {
    const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
    return area->viewport()->rect().contains(r);
  };
  EXPECT_FALSE(inView(far));
  area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
  area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
  EXPECT_TRUE(inView(far));
  EXPECT_FALSE(inView(host.WidgetFor(child.Near)));
  // A control that takes the focus comes into view.
  area->horizontalScrollBar()->setValue(0);
  area->verticalScrollBar()->setValue(0);
  child.Far.SetFocus();
  QApplication::processEvents();
  EXPECT_TRUE(testing::WaitUntil([&] { return inView(far); }, 2000));

  host.MainWindow()->resize(1400, 1000);
  EXPECT_TRUE(testing::WaitUntil([&] { return !area->verticalScrollBar()->isVisible(); }, 2000));
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
}

// A read-only list of lines (the input check's messages) with its scroll
// bar, as the input-check window has it.
struct MessageList : TForm {
  MessageList() : TForm("MessageList", "入力チェック", TFormStyle::Normal, TBorderStyle::Dialog, 560, 200) {
    Memo.SetReadOnly(true);
    Memo.SetScrollBars(TScrollStyle::ssVertical);
    std::vector<std::string> lines;
    for (int i = 1; i <= 100; ++i) lines.push_back("メッセージ " + std::to_string(i));
    Memo.SetLines(lines);
  }
  TMemo Memo{this, "Memo", 8, 8, 513, 170};
};

// The keys move through the list as they move through a grid: Down and Up
// by a line once the view's edge is reached, Page Down and Page Up by a
// page, Ctrl+End and Ctrl+Home to its ends. The text stays as it is.
TEST(QtMessageList, KeysScrollAReadOnlyListOfLines) {
  ScriptedDialogs dialogs;
  QtWindowHost host(dialogs);
  MessageList f;
  host.AddForm(f);
  f.Show();
  auto* memo = testing::WidgetOf<QPlainTextEdit>(host, f.Memo);
  ASSERT_NE(memo, nullptr);
  memo->setFocus(Qt::MouseFocusReason);
  QScrollBar* bar = memo->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 20);
  auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent k(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(memo, &k);
  };
  press(Qt::Key_PageDown);
  const int page = bar->value();
  EXPECT_GT(page, 3);
  press(Qt::Key_PageDown);
  EXPECT_GT(bar->value(), page);
  press(Qt::Key_PageUp);
  EXPECT_EQ(bar->value(), page);
  press(Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), bar->maximum());
  press(Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(bar->value(), 0);
  // Down walks to the foot of the view, then the view follows line by line.
  for (int i = 0; i < 40; ++i) press(Qt::Key_Down);
  EXPECT_GT(bar->value(), 0);
  const int down = bar->value();
  for (int i = 0; i < 40; ++i) press(Qt::Key_Up);
  EXPECT_LT(bar->value(), down);
  EXPECT_EQ(f.Memo.Lines().size(), 100u);
  EXPECT_TRUE(memo->isReadOnly());
}

}  // namespace
}  // namespace clt
