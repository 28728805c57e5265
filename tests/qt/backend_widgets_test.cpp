/*
 * Tests the Qt back end with a form that holds one control of each kind. Some tests call the
 * model's setters and then read the Qt widgets. Others act on the widgets (clicks, emitted
 * signals, sent key, mouse and wheel events) and then read handler logs and the model's state. The
 * fixture fills captions and item lists, adds the form to the host and shows it before each test
 * body runs, so widget lookups find live widgets. Errors thrown by handlers are caught by the back
 * end and reported through the dialogs object the host was built with, and tests count those
 * messages.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <stdexcept>

#include "platform/Guarded.h"
#include "platform/qt/QtPlatform.h"
#include "QtWait.h"

namespace clt {
namespace {

// One control of every kind, as a window class declares them.
struct AllKinds : TForm {
  // Each control below takes its parent, name, left, top, width and height in that order, as the
  // geometry check on Label1 (8, 8, 80, 13) confirms.
  AllKinds() : TForm("AllKinds", "全部", TFormStyle::Normal, TBorderStyle::Sizeable, 700, 500) {}
  TLabel Label1{this, "Label1", 8, 8, 80, 13};
  TEdit Edit1{this, "Edit1", 8, 24, 120, 21};
  TMemo Memo1{this, "Memo1", 8, 50, 120, 60};
  TButton Button1{this, "Button1", 8, 120, 75, 25};
  TCheckBox CheckBox1{this, "CheckBox1", 8, 150, 97, 17};
  TPanel Panel1{this, "Panel1", 140, 8, 200, 60};
  // Both radio buttons and both speed buttons have Panel1 as parent, so their widgets are children
  // of the panel's widget.
  TRadioButton Radio1{&Panel1, "Radio1", 8, 8, 80, 17};
  TRadioButton Radio2{&Panel1, "Radio2", 8, 30, 80, 17};
  TSpeedButton Speed1{&Panel1, "Speed1", 100, 8, 40, 22};
  TSpeedButton Speed2{&Panel1, "Speed2", 140, 8, 40, 22};
  TComboBox Combo1{this, "Combo1", 140, 80, 120, 21};
  TListBox List1{this, "List1", 140, 110, 120, 60};
  TCheckListBox Checks1{this, "Checks1", 270, 110, 120, 60};
  TPageControl Pages{this, "Pages", 360, 8, 300, 200};
  TTabSheet Tab1{&Pages, "Tab1"}, Tab2{&Pages, "Tab2"}, Tab3{&Pages, "Tab3"};
  TStringGridControl Grid{&Tab1, "Grid", 0, 0, 280, 150};
  TScrollBox Scroll{this, "Scroll", 8, 220, 200, 150};
  // Plan (400 by 600) is taller than its 200 by 150 scroll box, which gives the box a vertical
  // range, so SetVertPosition(100) can leave a position above zero.
  TPaintBox Plan{&Scroll, "Plan", 0, 0, 400, 600};
  TEdit Edit2{this, "Edit2", 220, 220, 120, 21};
};

class QtBackendTest : public ::testing::Test {
 protected:
  // host is built from dialogs, so dialogs must be declared before it; f comes last, so it is
  // destroyed before the host it was added to.
  QtBackendTest() : host(dialogs) {
    f.Label1.SetCaption("平屋(&A)");
    f.Tab1.SetCaption("柱・壁");
    f.Tab2.SetCaption("屋根");
    f.Tab3.SetCaption("隠し");
    // Sharing group index 1 makes the two speed buttons one group, so pressing Speed2 releases
    // Speed1.
    f.Speed1.GroupIndex = f.Speed2.GroupIndex = 1;
    f.Combo1.SetItems({"平屋", "2階建"});
    f.List1.SetItems({"a", "b", "c"});
    f.Checks1.SetItems({"x", "y"});
    host.AddForm(f);
    f.Show();
  }
  template <class W>
  W* Widget(const TControl& c) {
    return testing::WidgetOf<W>(host, c);
  }
  // Collects the messages that failing handlers report, so tests can count them instead of
  // answering real boxes.
  ScriptedDialogs dialogs;
  QtWindowHost host;
  AllKinds f;
};

TEST_F(QtBackendTest, ModelChangesReachTheWidgets) {
  f.Edit1.SetText("910");
  f.Memo1.SetLines({"一行", "二行"});
  f.Button1.SetCaption("OK");
  f.CheckBox1.SetChecked(true);
  f.Radio2.SetChecked(true);
  f.Speed2.SetDown(true);
  f.Combo1.SetText("2階建");
  f.List1.SetItemIndex(2);
  f.List1.SetColor(colors::clWhite);
  f.Checks1.SetChecked(1, true);
  f.Pages.SetActivePageIndex(1);
  f.Tab3.SetTabVisible(false);
  f.Grid.SetColCount(3);
  f.Grid.SetRowCount(2);
  f.Grid.SetCell(1, 1, "OK");
  f.Grid.SetCellColor(1, 1, colors::clRed);
  f.Grid.Refresh();
  f.Edit1.SetEnabled(false);
  f.Button1.Hide();
  f.Scroll.SetVertPosition(100);
  f.Label1.SetAutoSize(false);  // keeps its designed bounds

  // The accelerator marker is dropped from the shown text: "平屋(&A)" becomes "平屋(A)".
  EXPECT_EQ(Widget<QLabel>(f.Label1)->text(), "平屋(A)");
  EXPECT_EQ(Widget<QLabel>(f.Label1)->geometry(), QRect(8, 8, 80, 13));
  EXPECT_EQ(Widget<QLineEdit>(f.Edit1)->text(), "910");
  EXPECT_FALSE(Widget<QLineEdit>(f.Edit1)->isEnabled());
  EXPECT_EQ(Widget<QPlainTextEdit>(f.Memo1)->toPlainText(), "一行\n二行");
  EXPECT_TRUE(Widget<QPushButton>(f.Button1)->isHidden());
  EXPECT_TRUE(Widget<QCheckBox>(f.CheckBox1)->isChecked());
  EXPECT_FALSE(Widget<QRadioButton>(f.Radio1)->isChecked());
  EXPECT_TRUE(Widget<QRadioButton>(f.Radio2)->isChecked());
  EXPECT_TRUE(Widget<QToolButton>(f.Speed2)->isChecked());
  EXPECT_EQ(Widget<QToolButton>(f.Speed1)->parentWidget(), host.WidgetFor(f.Panel1));
  EXPECT_EQ(Widget<QComboBox>(f.Combo1)->currentIndex(), 1);
  // The combo box is editable, which the typing check in the next test relies on.
  EXPECT_TRUE(Widget<QComboBox>(f.Combo1)->isEditable());
  EXPECT_EQ(Widget<QListWidget>(f.List1)->currentRow(), 2);
  EXPECT_EQ(Widget<QListWidget>(f.List1)->palette().color(QPalette::Base), QColor(Qt::white));
  EXPECT_EQ(Widget<QListWidget>(f.Checks1)->item(1)->checkState(), Qt::Checked);
  auto* tabs = Widget<QTabWidget>(f.Pages);
  EXPECT_EQ(tabs->count(), 3) << "a hidden tab keeps its page";
  EXPECT_EQ(tabs->currentIndex(), 1);
  EXPECT_EQ(tabs->tabText(0), "柱・壁");
  EXPECT_FALSE(tabs->isTabVisible(2));
  auto* grid = Widget<QTableWidget>(f.Grid);
  ASSERT_EQ(grid->columnCount(), 3);
  EXPECT_EQ(grid->item(1, 1)->text(), "OK");
  EXPECT_EQ(grid->item(1, 1)->background().color(), QColor(Qt::red));
  // The expectation is not exactly 100, only that the model and the widget agree and that the
  // position is above zero.
  EXPECT_EQ(Widget<QScrollArea>(f.Scroll)->verticalScrollBar()->value(), f.Scroll.VertScrollBar().Position);
  EXPECT_GT(f.Scroll.VertScrollBar().Position, 0);
}

TEST_F(QtBackendTest, UserActionsReachTheModelWithTheirEvents) {
  std::vector<std::string> log;
  f.Edit1.OnChange = [&] { log.push_back("edit " + f.Edit1.Text()); };
  f.Button1.OnClick = [&] { log.push_back("button"); };
  f.CheckBox1.OnClick = [&] { log.push_back(std::string("check ") + (f.CheckBox1.Checked() ? "1" : "0")); };
  f.Radio1.OnClick = [&] { log.push_back("radio1"); };
  f.Speed1.OnClick = [&] { log.push_back(std::string("speed1 ") + (f.Speed1.Down() ? "down" : "up")); };
  f.Combo1.OnChange = [&] { log.push_back("combo " + std::to_string(f.Combo1.ItemIndex())); };
  f.List1.OnClick = [&] { log.push_back("list " + std::to_string(f.List1.ItemIndex())); };
  f.Checks1.OnClickCheck = [&] { log.push_back("checks"); };
  f.Pages.OnChange = [&] { log.push_back("page " + std::to_string(f.Pages.ActivePageIndex())); };

  // Emitting textEdited stands for a user edit; the handler logs "edit 12", so the model already
  // holds the new text when OnChange runs.
  emit Widget<QLineEdit>(f.Edit1)->textEdited("12");
  Widget<QPushButton>(f.Button1)->click();
  Widget<QCheckBox>(f.CheckBox1)->click();
  Widget<QRadioButton>(f.Radio1)->click();
  Widget<QToolButton>(f.Speed1)->click();
  Widget<QComboBox>(f.Combo1)->setCurrentIndex(1);
  // setCurrentIndex changes only the widget, while activated stands for the user's choice;
  // together they give one "combo 1" entry.
  emit Widget<QComboBox>(f.Combo1)->activated(1);
  Widget<QListWidget>(f.List1)->setCurrentRow(1);
  // Checking item 0 on the widget runs OnClickCheck and makes Checks1.Checked(0) true.
  Widget<QListWidget>(f.Checks1)->item(0)->setCheckState(Qt::Checked);
  Widget<QTabWidget>(f.Pages)->setCurrentIndex(2);
  // The scroll bar and the memo have no handlers here; their effect is checked on the model's
  // state below.
  Widget<QScrollArea>(f.Scroll)->verticalScrollBar()->setValue(40);
  Widget<QPlainTextEdit>(f.Memo1)->setPlainText("p\nq");

  // Entries follow the order of the actions; the check box reads 1 and Speed1 reads down, so each
  // model is updated before its handler runs.
  EXPECT_EQ(log, (std::vector<std::string>{"edit 12", "button", "check 1", "radio1", "speed1 down",
                                           "combo 1", "list 1", "checks", "page 2"}));
  EXPECT_TRUE(f.Checks1.Checked(0));
  EXPECT_EQ(f.Scroll.VertScrollBar().Position, 40);
  EXPECT_EQ(f.Memo1.Lines(), (std::vector<std::string>{"p", "q"}));

  // Typing into the combo box: the index follows, -1 for a strange text.
  auto* combo = Widget<QComboBox>(f.Combo1);
  // A text that is not one of the items leaves ItemIndex at -1, and OnChange still runs, logging
  // "combo -1".
  emit combo->lineEdit()->textEdited("3階建");
  EXPECT_EQ(f.Combo1.Text(), "3階建");
  EXPECT_EQ(f.Combo1.ItemIndex(), -1);
  EXPECT_EQ(log.back(), "combo -1");
}

TEST_F(QtBackendTest, WidgetFollowsTheModelWhereTheModelRefuses) {
  // A disabled check box in the model ignores the click; the widget shows
  // the model's state again. A grouped button without all-up stays down.
  f.CheckBox1.SetEnabled(false);
  // The widget is enabled behind the model's back so the click reaches the back end; the still
  // disabled model keeps Checked false and resets the widget.
  Widget<QCheckBox>(f.CheckBox1)->setEnabled(true);
  Widget<QCheckBox>(f.CheckBox1)->click();
  EXPECT_FALSE(f.CheckBox1.Checked());
  EXPECT_FALSE(Widget<QCheckBox>(f.CheckBox1)->isChecked());

  // Speed1 is already down, and a second click leaves it down in both model and widget; clicking
  // Speed2 of the same group then takes the down state from Speed1.
  f.Speed1.SetDown(true);
  Widget<QToolButton>(f.Speed1)->click();
  EXPECT_TRUE(f.Speed1.Down());
  EXPECT_TRUE(Widget<QToolButton>(f.Speed1)->isChecked());
  Widget<QToolButton>(f.Speed2)->click();
  EXPECT_FALSE(Widget<QToolButton>(f.Speed1)->isChecked());

  // A handler that changes its own edit's text: the widget shows it.
  f.Edit1.OnChange = [&] {
    // The handler replaces the typed "x" with "0" during OnChange, and the widget must show "0".
    if (f.Edit1.Text() == "x") f.Edit1.SetText("0");
  };
  emit Widget<QLineEdit>(f.Edit1)->textEdited("x");
  EXPECT_EQ(Widget<QLineEdit>(f.Edit1)->text(), "0");
}

TEST_F(QtBackendTest, AnErrorInAHandlerIsShownAndTheProgramGoesOn) {
  // The exception does not leave click(); its text becomes the first recorded message.
  f.Button1.OnClick = [] { throw std::runtime_error("「abc」は数値ではありません"); };
  Widget<QPushButton>(f.Button1)->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "「abc」は数値ではありません");
  // An internal English text does not reach the user.
  f.Button1.OnClick = [] { throw std::out_of_range("vector::_M_range_check"); };
  Widget<QPushButton>(f.Button1)->click();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[1].text, kUnexpectedError);
  // A plain handler set afterwards runs exactly once, so the earlier throws left the button
  // working.
  int clicks = 0;
  f.Button1.OnClick = [&] { ++clicks; };
  Widget<QPushButton>(f.Button1)->click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtBackendTest, PaintBoxShowsWhatOnPaintDrewAndReportsTheMouse) {
  f.Plan.OnPaint = [](Canvas& c) {
    c.Brush.Color = colors::clTeal;
    c.FillRect(10, 10, 30, 30);
  };
  auto* w = host.WidgetFor(f.Plan);
  ASSERT_NE(w, nullptr);
  // grab renders through OnPaint: the fill covers pixel (20, 20), while (5, 5) lies outside it.
  QImage shot = w->grab().toImage();
  // clTeal comes out as RGB (0, 128, 128).
  EXPECT_EQ(QColor(shot.pixel(20, 20)), QColor(0, 0x80, 0x80));
  EXPECT_EQ(QColor(shot.pixel(5, 5)), QColor(0xF0, 0xF0, 0xF0)) << "the box's colour behind";

  // A rubber band drawn outside the paint shows without a repaint.
  f.Plan.GetCanvas().Pen.Color = colors::clRed;
  // A line drawn on the canvas outside OnPaint, from (0, 50) to (40, 50), is flushed before the
  // grab and turns pixel (20, 50) red.
  f.Plan.GetCanvas().DrawLine(0, 50, 40, 50);
  f.Plan.Flush();
  EXPECT_EQ(QColor(w->grab().toImage().pixel(20, 50)), QColor(Qt::red));

  std::vector<std::string> log;
  f.Plan.OnMouseDown = [&](TMouseButton b, TShiftState s, int x, int y) {
    log.push_back("down " + std::to_string(int(b)) + (s.Shift ? " shift " : " ") +
                  std::to_string(x) + "," + std::to_string(y));
  };
  f.Plan.OnMouseMove = [&](TShiftState s, int x, int y) {
    log.push_back(std::string("move") + (s.Right ? " right " : " ") + std::to_string(x) + "," + std::to_string(y));
  };
  f.Plan.OnMouseUp = [&](TMouseButton b, TShiftState, int x, int y) {
    log.push_back("up " + std::to_string(int(b)) + " " + std::to_string(x) + "," + std::to_string(y));
  };
  // The press is a right button press with Shift, so the log reads "down 1 shift 12,34". The move
  // holds the right button, which sets s.Right. The release holds nothing, yet reports the right
  // button.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(12, 34), w->mapToGlobal(QPointF(12, 34)),
                    Qt::RightButton, Qt::RightButton, Qt::ShiftModifier);
  QMouseEvent move(QEvent::MouseMove, QPointF(15, 36), w->mapToGlobal(QPointF(15, 36)), Qt::NoButton,
                   Qt::RightButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(15, 36), w->mapToGlobal(QPointF(15, 36)),
                      Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QApplication::sendEvent(w, &move);
  QApplication::sendEvent(w, &release);
  EXPECT_EQ(log, (std::vector<std::string>{"down 1 shift 12,34", "move right 15,36", "up 1 15,36"}));
}

TEST_F(QtBackendTest, PaintBoxResizesWithTheModel) {
  int paints = 0;
  f.Plan.OnPaint = [&](Canvas& c) {
    ++paints;
    c.Brush.Color = colors::clNavy;
    c.FillRect(0, 0, 800, 1200);
  };
  // Doubling the bounds to 800 by 1200 resizes the widget, and one grab paints it once, so pixel
  // (790, 1190) is navy and paints is 1.
  f.Plan.SetBounds(0, 0, 800, 1200);  // the 200 % view
  auto* w = host.WidgetFor(f.Plan);
  EXPECT_EQ(w->size(), QSize(800, 1200));
  QImage shot = w->grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(790, 1190)), QColor(0, 0, 0x80));
  EXPECT_EQ(paints, 1);
  // 10000 is asked for; the model and the widget still agree, and a position past 1000 shows that
  // the taller Plan widened the range.
  f.Scroll.SetVertPosition(10000);
  EXPECT_EQ(Widget<QScrollArea>(f.Scroll)->verticalScrollBar()->value(), f.Scroll.VertScrollBar().Position);
  EXPECT_GT(f.Scroll.VertScrollBar().Position, 1000);
}

TEST_F(QtBackendTest, WheelGoesToTheFormAndAHandledWheelDoesNotScroll) {
  int calls = 0, lastDelta = 0;
  bool handle = true;
  // handled takes the value of handle. While it is true, the wheel is consumed and the scroll bar
  // stays at 100.
  f.OnMouseWheel = [&](TShiftState, int delta, int, int, bool& handled) {
    ++calls;
    lastDelta = delta;
    handled = handle;
  };
  auto* area = Widget<QScrollArea>(f.Scroll);
  auto wheel = [&](int delta) { testing::SendWheel(area->viewport(), QPoint(5, 5), delta); };
  area->verticalScrollBar()->setValue(100);
  wheel(-120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(lastDelta, -120);
  EXPECT_EQ(area->verticalScrollBar()->value(), 100);
  handle = false;
  wheel(-120);
  EXPECT_EQ(calls, 2);
  // With handled false the area scrolls down, and the model's position follows the new value.
  EXPECT_GT(area->verticalScrollBar()->value(), 100);
  EXPECT_EQ(f.Scroll.VertScrollBar().Position, area->verticalScrollBar()->value());
}

// Typed characters pass OnKeyPress first: kept, swallowed or replaced, and
// Enter arrives as character 13.
TEST_F(QtBackendTest, TypedKeysGoThroughOnKeyPress) {
  auto* le = Widget<QLineEdit>(f.Edit1);
  std::string seen;
  f.Edit1.OnKeyPress = [&](char& k) {
    // Enter (13) is logged as "|" and Backspace (8) as "<", so the log shows which keys reached
    // the handler.
    seen += k == 13 ? '|' : k == 8 ? '<' : k;
    // Setting k to 0 swallows "1", "a" is replaced by "b", and "e" throws, so its key is dropped
    // and reported.
    if (k == '1') k = 0;
    if (k == 'a') k = 'b';
    if (k == 'e') throw std::runtime_error("入力できません");
  };
  auto type = [&](Qt::Key key, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(le, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(le, &release);
  };
  struct Case {
    Qt::Key key;
    const char* text;
  } keys[] = {{Qt::Key_X, "x"}, {Qt::Key_1, "1"}, {Qt::Key_A, "a"}, {Qt::Key_2, "2"},
              {Qt::Key_Backspace, "\b"}, {Qt::Key_E, "e"}, {Qt::Key_unknown, "床"}, {Qt::Key_Return, "\r"}};
  // Traced: x is kept, 1 swallowed, a typed as b, 2 typed and then erased by Backspace, e dropped,
  // 床 bypasses the handler, and Return adds nothing, which gives "xb床".
  for (const Case& c : keys) type(c.key, QString::fromUtf8(c.text));
  EXPECT_EQ(seen, "x1a2<e|") << "beyond ASCII nothing passes the handler";
  EXPECT_EQ(le->text(), QString::fromUtf8("xb床"));
  EXPECT_EQ(f.Edit1.Text(), "xb床");
  ASSERT_EQ(dialogs.messages.size(), 1u) << "a failing handler is reported and its key dropped";
  EXPECT_EQ(dialogs.messages[0].text, "入力できません");

  // A swallowed Enter that moves the focus on: the caret goes where the
  // handler put it, with nothing selected.
  f.Edit2.SetText("木造2階");
  f.Edit1.OnKeyPress = [&](char& k) {
    if (k != 13) return;
    k = 0;
    // The selection is set in the model before SetFocus, and it must win over the selectAll done
    // on the widget beforehand: caret at 2, nothing selected.
    f.Edit2.SelStart = 2;
    f.Edit2.SelLength = 0;
    f.Edit2.SetFocus();
  };
  auto* next = Widget<QLineEdit>(f.Edit2);
  next->selectAll();
  // Key_Enter with "\r" also reaches the handler as 13 and is swallowed, so Edit1's text stays
  // "xb床".
  type(Qt::Key_Enter, "\r");
  EXPECT_EQ(f.ActiveControl, &f.Edit2);
  EXPECT_EQ(host.WindowFor(f)->focusWidget(), next);
  EXPECT_EQ(next->cursorPosition(), 2);
  EXPECT_FALSE(next->hasSelectedText());
  EXPECT_EQ(le->text(), QString::fromUtf8("xb床"));
}

// A field's exit handler runs when the focus moves to another control of
// its window only: the message box its change handler shows, or another
// window, takes the focus without an exit. One bad keystroke, one message.
TEST(QtFieldExit, OneBadKeystrokeShowsOneMessage) {
  // Real QtDialogs are used, so a real modal message box appears, and the timer below answers it.
  QtDialogs dialogs;
  QtWindowHost host(dialogs);
  // other gives a second window that can take the focus away from f.
  AllKinds f, other;
  host.AddForm(f);
  host.AddForm(other);
  int boxes = 0, exits = 0;
  // check shows a box when the text holds any character other than a digit or ".", so a single "a"
  // fails it.
  auto check = [&] {
    if (f.Edit1.Text().find_first_not_of("0123456789.") != std::string::npos)
      dialogs.MessageBox("２階の床面積が正しくありません！");
  };
  f.Edit1.OnChange = check;
  f.Edit1.OnExit = [&] {
    ++exits;
    check();
  };
  // Every message box is answered with OK once it is up.
  QTimer answer;
  // Every 2 ms the timer accepts any visible modal message box and counts it, so each modal loop
  // ends without blocking the test.
  QObject::connect(&answer, &QTimer::timeout, &answer, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); box && box->isVisible()) {
      ++boxes;
      box->accept();
    }
  });
  answer.start(2);
  auto* le = testing::WidgetOf<QLineEdit>(host, f.Edit1);
  // Shows the form, activates its window, focuses the edit through the model, and returns whether
  // Qt's focus widget becomes that edit's widget in time.
  auto focusOn = [&](TForm& form, TEdit& edit) {
    form.Show();
    QWidget* w = host.WidgetFor(edit);
    w->window()->activateWindow();
    edit.SetFocus();
    return testing::WaitUntil([&] { return QApplication::focusWidget() == w; });
  };
  ASSERT_TRUE(focusOn(f, f.Edit1));

  QKeyEvent a(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
  QApplication::sendEvent(le, &a);
  EXPECT_EQ(f.Edit1.Text(), "a");
  // Pending events are processed so that a second box, had an exit run, would be counted.
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(exits, 0);
  EXPECT_EQ(le->window()->focusWidget(), le);

  // Another window takes the focus and gives it back: no exit.
  ASSERT_TRUE(focusOn(other, other.Edit1));
  ASSERT_TRUE(focusOn(f, f.Edit1));
  EXPECT_EQ(exits, 0);
  // The next field of the same window: the exit, and its one message.
  f.Edit2.SetFocus();
  EXPECT_TRUE(testing::WaitUntil([&] { return boxes == 2; }));
  EXPECT_EQ(exits, 1);
}

// A press on a speed button fires OnMouseDown first; the release clicks
// (left button only) and then fires OnMouseUp.
TEST_F(QtBackendTest, SpeedButtonReportsPressClickAndRelease) {
  auto* b = Widget<QToolButton>(f.Speed1);
  std::vector<std::string> log;
  auto mouse = [&](const char* what) {
    // what is captured by value because the returned handler outlives this call, while log is
    // captured by reference.
    return [&log, what](TMouseButton btn, TShiftState s, int x, int y) {
      log.push_back(std::string(what) + (btn == TMouseButton::Left ? " L" : " R") + (s.Shift ? "+shift" : "") +
                    (s.Left ? "+left" : "") + " " + std::to_string(x) + "," + std::to_string(y));
    };
  };
  f.Speed1.OnMouseDown = mouse("down");
  f.Speed1.OnMouseUp = mouse("up");
  f.Speed1.OnClick = [&] { log.push_back(f.Speed1.Down() ? "click down" : "click up"); };
  auto send = [&](QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons held, Qt::KeyboardModifiers mods) {
    const QPointF at(5, 6);
    QMouseEvent e(type, at, b->mapToGlobal(at), button, held, mods);
    QApplication::sendEvent(b, &e);
  };
  // A left press with Shift sets both s.Shift and s.Left. The click comes on the release, between
  // the down and up entries, with Speed1 already down. The right press and release give down and
  // up entries but no click.
  send(QEvent::MouseButtonPress, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  send(QEvent::MouseButtonRelease, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  send(QEvent::MouseButtonPress, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  send(QEvent::MouseButtonRelease, Qt::RightButton, Qt::NoButton, Qt::NoModifier);
  EXPECT_EQ(log, (std::vector<std::string>{"down L+shift+left 5,6", "click down", "up L 5,6", "down R 5,6", "up R 5,6"}));
  // Only the left click toggled the button, so the widget stays checked.
  EXPECT_TRUE(b->isChecked());
}

}  // namespace
}  // namespace clt
