/*
 * Checks the form controls as the program and the user each drive them. Changes made by code set
 * values quietly. Actions taken as the user check read-only and enabled state, clean the text and
 * fire events. The tests also cover radio and speed-button groups within a parent, modal runs
 * through a host, Enter and Esc on a dialog, tab order, scroll limits, painting and design
 * defaults. Most tests build the Sample form, whose members are created in declaration order with
 * the form or a panel as parent.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "platform/Controls.h"

namespace clt {
namespace {

// A form with a few controls and counters on their events.
struct Sample : TForm {
  Sample() : TForm("Sample", "sample", TFormStyle::Normal, TBorderStyle::Dialog) {}
  TPanel Panel1{this, "Panel1", 0, 0, 200, 100};
  TPanel Panel2{this, "Panel2", 0, 100, 200, 100};
  TEdit Edit1{this, "Edit1"};
  TComboBox Combo{this, "Combo"};
  // R1 and R2 share Panel1 and R3 sits in Panel2, so they form two separate radio groups.
  TRadioButton R1{&Panel1, "R1"}, R2{&Panel1, "R2"}, R3{&Panel2, "R3"};
  TButton Ok{this, "Ok"}, Cancel{this, "Cancel"};
};

// SetText fires OnChange only when the text differs. UserSetText is dropped while the field is
// read-only or disabled.
TEST(EditControl, ChangeFiresOnlyForADifferentTextAndUserTypingRespectsState) {
  Sample f;
  int changes = 0;
  f.Edit1.OnChange = [&] { ++changes; };
  f.Edit1.SetText("12");
  f.Edit1.SetText("12");
  EXPECT_EQ(changes, 1);
  f.Edit1.UserSetText("13");
  EXPECT_EQ(changes, 2);
  f.Edit1.SetReadOnly(true);
  f.Edit1.UserSetText("14");
  f.Edit1.SetReadOnly(false);
  f.Edit1.SetEnabled(false);
  f.Edit1.UserSetText("15");
  EXPECT_EQ(f.Edit1.Text(), "13");
  EXPECT_EQ(changes, 2);
  // Code may still set a read-only or disabled field.
  f.Edit1.SetText("16");
  EXPECT_EQ(changes, 3);
}

// SetText picks the index of the item that matches exactly, or -1 when none does, and keeps the
// text either way. Changes made by code fire neither OnChange nor OnClick.
TEST(ComboControl, IndexFollowsTextAndCodeFiresNothing) {
  Sample f;
  int events = 0;
  f.Combo.OnChange = [&] { ++events; };
  f.Combo.OnClick = [&] { ++events; };
  f.Combo.SetItems({"平屋", "2階建", "3階建"});
  struct Case {
    const char* text;
    int index;
  } cases[] = {{"2階建", 1}, {"平屋", 0}, {"4階建", -1}, {"", -1}, {"3階建", 2}};
  for (auto& c : cases) {
    f.Combo.SetText(c.text);
    EXPECT_EQ(f.Combo.ItemIndex(), c.index) << c.text;
    EXPECT_EQ(f.Combo.Text(), c.text);
  }
  f.Combo.SetItemIndex(1);
  EXPECT_EQ(f.Combo.Text(), "2階建");
  // An index past the items clears the box: index -1 and empty text.
  f.Combo.SetItemIndex(7);
  EXPECT_EQ(f.Combo.ItemIndex(), -1);
  EXPECT_EQ(f.Combo.Text(), "");
  EXPECT_EQ(events, 0);
  // A text set before the items are there finds its item when they come.
  TComboBox late{&f, "late"};
  late.SetText("b");
  late.AddItem("a");
  late.AddItem("b");
  EXPECT_EQ(late.ItemIndex(), 1);
}

// UserSelect fires OnClick and then OnChange. UserType fires only OnChange: typing "x" matches no
// item and gives -1, and typing "a" gives 0.
TEST(ComboControl, UserActionsFireAndFixedListRefusesStrangeText) {
  Sample f;
  std::vector<std::string> log;
  f.Combo.OnClick = [&] { log.push_back("click " + f.Combo.Text()); };
  f.Combo.OnChange = [&] { log.push_back("change " + std::to_string(f.Combo.ItemIndex())); };
  f.Combo.SetItems({"a", "b"});
  f.Combo.UserSelect(1);
  f.Combo.UserType("x");
  f.Combo.UserType("a");
  EXPECT_EQ(log, (std::vector<std::string>{"click b", "change 1", "change -1", "change 0"}));

  // With DropDownList, text that matches no item is refused and "a" stays. User typing is ignored
  // and fires nothing, so the log keeps its four entries.
  f.Combo.Style = TComboBoxStyle::DropDownList;
  f.Combo.SetText("zzz");
  EXPECT_EQ(f.Combo.Text(), "a");
  f.Combo.UserType("b");  // no typing into a fixed list
  EXPECT_EQ(f.Combo.ItemIndex(), 0);
  EXPECT_EQ(log.size(), 4u);
}

// What the user types or pastes into an edit or a combo box loses every
// control character but the tab; what the program sets stays as it is.
TEST(TextEntry, UserTextLosesControlCharactersButTheTab) {
  const struct {
    std::string entered, taken;
  } cases[] = {
      {"a\x01" "b\tc", "ab\tc"},
      {"テスト邸\t2F", "テスト邸\t2F"},
      {"行1\r\n行2\n", "行1行2"},
      {std::string("a\0b", 3), "ab"},
      {"\x1B[0m室\x1F\x7F", "[0m室"},
      {" ~ ", " ~ "},
      {"\x01\x02", ""},
  };
  // A fresh form for each case keeps earlier text from leaking in. The single item "ab" shows that
  // cleaned text is still matched against the items.
  for (const auto& c : cases) {
    Sample f;
    f.Combo.SetItems({"ab"});
    f.Edit1.UserSetText(c.entered);
    f.Combo.UserType(c.entered);
    EXPECT_EQ(f.Edit1.Text(), c.taken);
    EXPECT_EQ(f.Combo.Text(), c.taken);
    EXPECT_EQ(f.Combo.ItemIndex(), c.taken == "ab" ? 0 : -1);
  }
  Sample f;
  f.Edit1.SetText("a\x01");
  EXPECT_EQ(f.Edit1.Text(), "a\x01");
}

// SetChecked(true) fires OnClick just as UserClick does. Clicking a button that is already checked
// fires nothing, so the log has three entries, not four.
TEST(RadioControl, CheckingOneClearsItsSiblingsOnly) {
  Sample f;
  std::vector<std::string> clicks;
  for (TRadioButton* r : {&f.R1, &f.R2, &f.R3}) r->OnClick = [&clicks, r] { clicks.push_back(r->Name()); };
  f.R1.SetChecked(true);
  f.R3.SetChecked(true);  // another panel: R1 stays
  f.R2.UserClick();
  f.R2.UserClick();  // already checked: nothing new
  EXPECT_FALSE(f.R1.Checked());
  EXPECT_TRUE(f.R2.Checked());
  EXPECT_TRUE(f.R3.Checked());
  EXPECT_EQ(clicks, (std::vector<std::string>{"R1", "R3", "R2"}));
}

// With group 0, no button stays down. In a group with AllowAllUp, clicking the button that is down
// releases it; without AllowAllUp, it stays down. Groups are counted per parent, so the button D
// on the other panel keeps its state.
TEST(SpeedButtonControl, GroupRules) {
  // Clicks on buttons 0..2 of one panel; expected down states after each.
  struct Case {
    int group;
    bool allowAllUp;
    std::vector<int> clicks;
    std::vector<std::string> downs;  // "010" per click
  } cases[] = {
      {1, true, {0, 1, 1, 2}, {"100", "010", "000", "001"}},
      {2, false, {0, 0, 2}, {"100", "100", "001"}},
      {0, false, {0, 1}, {"000", "000"}},
  };
  for (auto& c : cases) {
    TForm f("F", "");
    TPanel p{&f, "P"}, other{&f, "Other"};
    TSpeedButton b[3] = {{&p, "A"}, {&p, "B"}, {&p, "C"}};
    TSpeedButton elsewhere{&other, "D"};
    elsewhere.GroupIndex = c.group;
    elsewhere.SetDown(c.group != 0);
    int clicks = 0;
    for (auto& x : b) {
      x.GroupIndex = c.group;
      x.AllowAllUp = c.allowAllUp;
      x.OnClick = [&] { ++clicks; };
    }
    for (size_t i = 0; i < c.clicks.size(); ++i) {
      b[c.clicks[i]].Click();
      std::string d;
      for (auto& x : b) d += x.Down() ? '1' : '0';
      EXPECT_EQ(d, c.downs[i]) << "group " << c.group << " click " << i;
    }
    // Every click fires OnClick, even one that leaves the down states as they were.
    EXPECT_EQ(clicks, static_cast<int>(c.clicks.size()));
    EXPECT_EQ(elsewhere.Down(), c.group != 0) << "other parent is another group";
  }
}

// A disabled button ignores Click. SetDown on one member of a group releases the others but fires
// no OnClick.
TEST(SpeedButtonControl, DisabledClickDoesNothingAndSetDownFiresNothing) {
  TForm f("F", "");
  TSpeedButton a{&f, "A"}, b{&f, "B"};
  a.GroupIndex = b.GroupIndex = 1;
  int clicks = 0;
  a.OnClick = b.OnClick = [&] { ++clicks; };
  a.SetDown(true);
  b.SetEnabled(false);
  b.Click();
  EXPECT_TRUE(a.Down());
  EXPECT_FALSE(b.Down());
  b.SetDown(true);
  EXPECT_FALSE(a.Down());
  EXPECT_EQ(clicks, 0);
}

// ShowModal shows the form and calls the host's onModal. It then hides the form and returns
// ModalResult. A button click sets that result, Close ends the run with mrCancel, and a run that
// sets nothing also yields mrCancel.
TEST(ModalForm, ResultComesFromTheButtonOrCancel) {
  Sample f;
  HeadlessHost host;
  f.SetHost(&host);
  f.Ok.ModalResult = mrOk;
  f.Cancel.ModalResult = mrCancel;
  std::vector<std::string> log;
  f.OnShow = [&] { log.push_back("show"); };
  f.OnHide = [&] { log.push_back("hide"); };

  host.onModal = [&](TForm&) {
    EXPECT_TRUE(f.Visible());
    EXPECT_TRUE(f.InModal());
    f.Ok.Click();
  };
  EXPECT_EQ(f.ShowModal(), mrOk);
  EXPECT_FALSE(f.Visible());
  EXPECT_EQ(log, (std::vector<std::string>{"show", "hide"}));

  host.onModal = [&](TForm&) { f.Close(); };
  EXPECT_EQ(f.ShowModal(), mrCancel);
  EXPECT_TRUE(host.closed.empty()) << "closing a modal form only ends the run";

  host.onModal = [&](TForm&) {};
  // The host returns without anything setting a result, so ShowModal gives mrCancel.
  EXPECT_EQ(f.ShowModal(), mrCancel);
  f.Ok.SetEnabled(false);
  host.onModal = [&](TForm&) { f.Ok.Click(); };
  EXPECT_EQ(f.ShowModal(), mrCancel) << "a disabled button sets no result";
  // Each ShowModal runs the host's modal loop once, so there are four runs.
  EXPECT_EQ(host.modalRuns.size(), 4u);

  // The result is set before the handler: the handler may withdraw it, and
  // a failing handler leaves it.
  f.Ok.SetEnabled(true);
  f.Ok.OnClick = [&] { f.ModalResult = mrNone; };
  EXPECT_EQ(f.ShowModal(), mrCancel);
  f.Ok.OnClick = [&] { throw std::runtime_error("bad"); };
  // The throw is caught inside onModal, so ShowModal still returns, with the mrOk that Click set
  // before calling the handler.
  host.onModal = [&](TForm&) { EXPECT_THROW(f.Ok.Click(), std::runtime_error); };
  EXPECT_EQ(f.ShowModal(), mrOk);
}

// UserToggle fires OnClickCheck but SetChecked does not, so toggles stays at 1. Items that come
// from AddItem or SetItems start unchecked, and an index past the items reads as unchecked.
TEST(CheckListControl, NewItemsStartUnchecked) {
  TForm f("F", "");
  TCheckListBox l{&f, "L"};
  int toggles = 0;
  l.OnClickCheck = [&] { ++toggles; };
  l.SetItems({"a", "b"});
  l.SetChecked(1, true);
  l.UserToggle(0);
  EXPECT_TRUE(l.Checked(0));
  EXPECT_EQ(toggles, 1);
  l.ClearItems();
  l.AddItem("x");
  l.AddItem("y");
  EXPECT_FALSE(l.Checked(0));
  EXPECT_FALSE(l.Checked(1));
  l.SetChecked(0, true);
  l.SetItems({"p", "q"});
  EXPECT_FALSE(l.Checked(0));
  EXPECT_FALSE(l.Checked(5));
}

// The position is kept between 0 and the content height minus the client height. The 900×1440
// paint box sets the content size. With a client height of 200, a request for 5000 gives 1440 -
// 200 = 1240; with 183 it gives 1257.
TEST(ScrollBoxControl, PositionStaysWithinWhatCanBeScrolled) {
  TForm f("F", "");
  TScrollBox box{&f, "Box", 0, 0, 300, 200};
  TPaintBox plan{&box, "Plan", 0, 0, 900, 1440};
  box.SetVertPosition(5000);
  EXPECT_EQ(box.VertScrollBar().Position, 1440 - 200) << "the children set the extent";
  box.SetClientExtent(283, 183);  // inside the frame and scroll bars
  box.SetVertPosition(5000);
  EXPECT_EQ(box.VertScrollBar().Position, 1440 - 183);
  box.SetHorzRange(2000);
  box.SetHorzPosition(-5);
  EXPECT_EQ(box.HorzScrollBar().Position, 0);
  box.SetHorzPosition(5000);
  EXPECT_EQ(box.HorzScrollBar().Position, 2000 - 283);
  // The plan is now 720 high and the client 800, so nothing is left to scroll and the position
  // drops to 0.
  plan.SetBounds(0, 0, 450, 720);
  box.SetClientExtent(300, 800);
  EXPECT_EQ(box.VertScrollBar().Position, 0) << "nothing left to scroll";
}

// UserSetText splits lines on CRLF, LF or a lone CR. A final line break adds no line, but "\n\n"
// leaves one empty line. Text() puts CRLF after every line.
TEST(MemoControl, UserTextSplitsIntoLines) {
  TForm f("F", "");
  TMemo m{&f, "M"};
  m.UserSetText("a\r\nb\nc\rd\n\n");
  EXPECT_EQ(m.Lines(), (std::vector<std::string>{"a", "b", "c", "d", ""}));
  EXPECT_EQ(m.Text(), "a\r\nb\r\nc\r\nd\r\n\r\n");
  m.SetReadOnly(true);
  m.UserSetText("x");
  EXPECT_EQ(m.Lines().size(), 5u);
}

// Repaint clears the recording before it calls OnPaint. When OnPaint throws, ViewEndPaint and then
// ViewUpdate still run after ViewBeginPaint, and the exception is passed on to the caller.
TEST(PaintBoxControl, RepaintRecordsAndClosesTheViewPaintWhenTheHandlerThrows) {
  TForm f("F", "");
  TPaintBox box{&f, "Box", 0, 0, 10, 10};
  box.OnPaint = [](Canvas& c) { c.DrawLine(0, 0, 5, 5); };
  box.Repaint();
  box.Repaint();
  EXPECT_EQ(box.Recording().Count(RecordingCanvas::Op::Line), 1u) << "each repaint starts afresh";

  std::vector<std::string> hooks;
  box.ViewBeginPaint = [&] { hooks.push_back("begin"); };
  box.ViewEndPaint = [&] { hooks.push_back("end"); };
  box.ViewUpdate = [&] { hooks.push_back("update"); };
  box.OnPaint = [](Canvas&) { throw std::runtime_error("bad"); };
  EXPECT_THROW(box.Repaint(), std::runtime_error);
  EXPECT_EQ(hooks, (std::vector<std::string>{"begin", "end", "update"}));
}

// Enter and Esc on a form: which button, if any, each key presses.
// A view told of every cell would redo its table per cell: data changes of
// the grid shown go to DataChanged where a view listens there, the
// control's own changes to ViewChanged as for every control.
TEST(StringGridControl, DataChangesOfTheGridShownReachDataChangedOthersViewChanged) {
  Sample f;
  TStringGridControl grid(&f, "Grid");
  StringGrid results;
  int data = 0, view = 0;
  grid.ViewChanged = [&] { ++view; };
  grid.SetCell(1, 1, "x");
  // While DataChanged is unset, a cell change goes to ViewChanged.
  EXPECT_EQ(view, 1) << "no DataChanged: the view hears of it as of any change";
  grid.DataChanged = [&] { ++data; };
  grid.SetCell(1, 2, "y");
  grid.SetRowCount(9);
  grid.SetCellColor(0, 0, colors::clRed);
  EXPECT_EQ(data, 3);
  EXPECT_EQ(view, 1);
  // SetBounds, Refresh and Bind are changes to the control itself, so view goes from 1 to 4.
  grid.SetBounds(0, 0, 100, 50);
  grid.Refresh();
  grid.Bind(results);
  EXPECT_EQ(view, 4);
  results.SetCell(2, 2, "z");
  EXPECT_EQ(data, 4) << "the bound grid's changes";
  EXPECT_EQ(view, 4);
}

// Enter (13) presses the focused button if it is enabled, and otherwise the Default button. Esc
// (27) presses the Cancel button. A disabled or hidden button is passed over. DialogKey returns
// true only when a button was pressed.
TEST(DialogKeys, EnterPressesTheFocusedOrDefaultButtonEscTheCancelButton) {
  struct Case {
    const char* what;
    char key;
    std::function<void(Sample&)> setUp;
    const char* pressed;  // "" for none
  } cases[] = {
      {"default", 13, [](Sample&) {}, "Ok"},
      {"cancel", 27, [](Sample&) {}, "Cancel"},
      {"focused button first", 13, [](Sample& f) { f.ActiveControl = &f.Cancel; }, "Cancel"},
      {"focused edit", 13, [](Sample& f) { f.ActiveControl = &f.Edit1; }, "Ok"},
      {"disabled default", 13, [](Sample& f) { f.Ok.SetEnabled(false); }, ""},
      {"hidden cancel", 27, [](Sample& f) { f.Cancel.Hide(); }, ""},
      {"disabled focused button", 13, [](Sample& f) { f.Cancel.SetEnabled(false); f.ActiveControl = &f.Cancel; }, "Ok"},
      {"other key", 'a', [](Sample&) {}, ""},
  };
  for (const Case& c : cases) {
    Sample f;
    f.Ok.Default = true;
    f.Cancel.Cancel = true;
    std::string pressed;
    f.Ok.OnClick = [&] { pressed += "Ok"; };
    f.Cancel.OnClick = [&] { pressed += "Cancel"; };
    c.setUp(f);
    // *c.pressed != 0 is true exactly when a button is expected to be pressed.
    EXPECT_EQ(f.DialogKey(c.key), *c.pressed != 0) << c.what;
    EXPECT_EQ(pressed, c.pressed) << c.what;
  }
  // A button inside a hidden panel cannot be pressed either.
  TForm f("F", "");
  TPanel p{&f, "P"};
  TButton inside{&p, "Inside"};
  inside.Default = true;
  p.Hide();
  EXPECT_FALSE(f.DialogKey(13));
}

// A key that presses a button during a modal run ends the run with that button's ModalResult.
TEST(DialogKeys, EnterEndsAModalRunWithTheDefaultButtonsResult) {
  Sample f;
  HeadlessHost host;
  f.SetHost(&host);
  f.Ok.Default = true;
  f.Ok.ModalResult = mrOk;
  f.Cancel.Cancel = true;
  f.Cancel.ModalResult = mrCancel;
  host.onModal = [&](TForm&) { f.DialogKey(13); };
  EXPECT_EQ(f.ShowModal(), mrOk);
  host.onModal = [&](TForm&) { f.DialogKey(27); };
  EXPECT_EQ(f.ShowModal(), mrCancel);
}

// TabList holds only the controls that take focus, in creation order. SetTabOrder moves a control
// to that place and shifts the others. TabOrderChanged fires once for each move that takes effect.
TEST(TabOrderOfControls, SettingAPlaceShiftsTheOthersAndSkipsGraphicControls) {
  TForm f("F", "");
  TMemo memo{&f, "Memo"};
  TLabel label{&f, "Label"};
  TButton b1{&f, "B1"}, b2{&f, "B2"};
  TSpeedButton speed{&f, "Speed"};
  int changes = 0;
  f.TabOrderChanged = [&] { ++changes; };
  auto names = [&] {
    std::string s;
    for (TControl* c : f.TabList()) s += c->Name() + " ";
    return s;
  };
  EXPECT_EQ(names(), "Memo B1 B2 ") << "creation order; labels and speed buttons take no focus";
  EXPECT_EQ(label.TabOrder(), -1);
  EXPECT_EQ(speed.TabOrder(), -1);
  b1.SetTabOrder(0);
  EXPECT_EQ(names(), "B1 Memo B2 ");
  EXPECT_EQ(memo.TabOrder(), 1);
  b1.SetTabOrder(9);  // beyond the end: last
  EXPECT_EQ(names(), "Memo B2 B1 ");
  // From "Memo B2 B1", moving B2 to place 2 gives "Memo B1 B2".
  b2.SetTabOrder(2);
  EXPECT_EQ(names(), "Memo B1 B2 ");
  label.SetTabOrder(0);  // no effect
  EXPECT_EQ(names(), "Memo B1 B2 ");
  EXPECT_EQ(changes, 3);
  EXPECT_EQ(f.Children().size(), 5u) << "the children keep their creation order";
}

// The border style sets the border icons: Sizeable turns all three on, and Dialog turns on only
// the first.
TEST(DesignProperties, DefaultsAndDerivedValues) {
  TForm sizeable("S", "", TFormStyle::Normal, TBorderStyle::Sizeable);
  TForm dialog("D", "", TFormStyle::Normal, TBorderStyle::Dialog);
  EXPECT_EQ(sizeable.BorderIcons(), (TBorderIcons{true, true, true}));
  EXPECT_EQ(dialog.BorderIcons(), (TBorderIcons{true, false, false}));

  TLabel label{&sizeable, "L"};
  EXPECT_TRUE(label.AutoSize());
  EXPECT_FALSE(label.WordWrap());

  // A memo wraps its lines unless told not to or given a horizontal bar.
  TMemo memo{&sizeable, "M"};
  struct Case {
    TScrollStyle bars;
    bool wordWrap, wraps;
  } cases[] = {{TScrollStyle::ssNone, true, true},        {TScrollStyle::ssVertical, true, true},
               {TScrollStyle::ssHorizontal, true, false}, {TScrollStyle::ssBoth, true, false},
               {TScrollStyle::ssVertical, false, false}};
  EXPECT_EQ(memo.ScrollBars(), TScrollStyle::ssNone);
  for (const Case& c : cases) {
    memo.SetScrollBars(c.bars);
    memo.SetWordWrap(c.wordWrap);
    EXPECT_EQ(memo.WrapsLines(), c.wraps) << int(c.bars) << c.wordWrap;
  }

  TPanel panel{&sizeable, "P"};
  // Each bevel that is not bvNone adds 1 to the extent: the raised outer bevel gives 1, and adding
  // a raised inner one gives 2.
  EXPECT_EQ(panel.BevelExtent(), 1) << "raised outer bevel only";
  panel.SetBevelInner(TBevelCut::bvRaised);
  EXPECT_EQ(panel.BevelExtent(), 2);
  panel.SetBevelOuter(TBevelCut::bvNone);
  panel.SetBevelInner(TBevelCut::bvNone);
  EXPECT_EQ(panel.BevelExtent(), 0);

  TListBox list{&sizeable, "List"};
  list.SetItemHeight(-3);
  EXPECT_EQ(list.ItemHeight(), 0) << "no negative heights: the font's height";
}

}  // namespace
}  // namespace clt
