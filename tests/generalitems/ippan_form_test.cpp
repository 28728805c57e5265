// The general-items window: reset defaults, floor-area and height checks,
// page changes, the Enter chain and the element list.
#include <gtest/gtest.h>

#include <map>

#include "general_items_fixture.h"
#include "platform/Numbers.h"

namespace clt::testing {
namespace {

using IppanForm = GeneralItemsWindow;

// Every control that holds a value, with its text after a reset.
const std::map<std::string, std::string> kResetTexts = {
    {"Edit2", ""},         {"Edit3", ""},         {"Edit4", ""},          {"Edit6", ""},
    {"Edit7", ""},         {"Edit11", "001.00"},  {"Edit12", "000.00"},   {"Edit13", "000.00"},
    {"Edit14", "000.00"},  {"Edit15", "000.00"},  {"Edit16", "000.00"},   {"Edit17", "000.00"},
    {"ComboBox1", "平屋"}, {"ComboBox2", "専用住宅"}, {"ComboBox3", "地下室なし"}, {"ComboBox4", "布基礎"},
    {"ComboBox22", "よい普通(Cg=1.0)"}, {"ComboBox23", "1種"}, {"ComboBox24", "平坦な一般地"},
    {"ComboBox25", "一般地"}, {"ComboBox26", "Z=1.0"}, {"ComboBox27", "@990"},
    {"ComboBox7", "CLT厚90x1枚"}, {"ComboBox10", "軸組"}, {"ComboBox13", "CLT厚90x1枚"},
    {"ComboBox16", "軸組"}, {"ComboBox57", "CLT"}, {"ComboBox60", "在来床組"},
    {"ComboBox18", "ComboBox18"}, {"ComboBox76", "ComboBox76"}, {"ComboBox79", "ComboBox79"},
    {"ComboBox80", "ComboBox80"}, {"ComboBox81", "ComboBox81"}, {"ComboBox84", "ComboBox84"},
};
// Lists whose reset item is their empty first item.
const std::vector<std::string> kResetEmpty = {
    "ComboBox6",  "ComboBox8",  "ComboBox9",  "ComboBox11", "ComboBox12", "ComboBox14", "ComboBox15",
    "ComboBox17", "ComboBox38", "ComboBox39", "ComboBox40", "ComboBox41", "ComboBox42", "ComboBox43",
    "ComboBox44", "ComboBox45", "ComboBox49", "ComboBox53", "ComboBox54", "ComboBox55", "ComboBox56",
    "ComboBox58", "ComboBox59", "ComboBox61", "ComboBox73", "ComboBox74", "ComboBox75"};

// Reads the text of an edit or a list; any other control fails the test and yields an empty
// string.
std::string TextOf(TControl* c) {
  if (auto* e = dynamic_cast<TEdit*>(c)) return e->Text();
  if (auto* b = dynamic_cast<TComboBox*>(c)) return b->Text();
  ADD_FAILURE() << "not a text control: " << c->Name();
  return {};
}

// Puts a non-default value into every control that the reset sets.
void DirtyEverything(TForm_Ippan& f, ProjectModel& m) {
  // Every edit gets "12" and every list gets "x", a text no list item matches, so the reset has to
  // set both item and text.
  for (TControl* c : f.AllControls()) {
    if (c->Parent() == &f.TabSheet7) continue;  // nothing ever sets the spare lists
    if (auto* e = dynamic_cast<TEdit*>(c)) e->SetText("12");
    if (auto* b = dynamic_cast<TComboBox*>(c)) b->SetText("x");
    if (auto* r = dynamic_cast<TRadioButton*>(c)) r->SetChecked(false);
  }
  // The enabled states, the hidden tab and the active page are flipped from what ExpectResetState
  // demands, and one grid cell is changed, so the reset must restore each of them.
  f.RadioButton3.SetEnabled(false);
  f.RadioButton5.SetEnabled(true);
  f.RadioButton6.SetEnabled(true);
  f.TabSheet6.SetTabVisible(true);
  f.PageControl1.SetActivePageIndex(4);
  f.StringGrid1.SetCell(3, 3, "9");
  // The model's scalars are dirtied as well, because the form's reset is expected to reset them
  // too.
  m.StoreyCount = 2;
  m.GridModule = 1080;
  m.GroundFactorCg = 1.5L;
  m.SoilType = 1;
  m.ZoneFactorZ = 0.7L;
  m.SnowDepthCm = 150;
  m.MaxHeight = m.EavesHeight = 3;
  for (auto& h : m.StoreyHeight) h = 3;
  for (auto& p : m.RoofPitch) p = 4;
}

// Checks form and model together; it is used on the fresh window and again after DirtyEverything.
void ExpectResetState(TForm_Ippan& f, ProjectModel& m) {
  for (auto& [name, text] : kResetTexts) {
    TControl* c = f.FindControl(name);
    ASSERT_NE(c, nullptr) << name;
    EXPECT_EQ(TextOf(c), text) << name;
  }
  // A list whose reset item is its empty first item must show index 0 and an empty text.
  for (auto& name : kResetEmpty) {
    auto* b = dynamic_cast<TComboBox*>(f.FindControl(name));
    ASSERT_NE(b, nullptr) << name;
    EXPECT_EQ(b->ItemIndex(), 0) << name;
    EXPECT_EQ(b->Text(), "") << name;
  }
  for (int n : {25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 55, 56, 57, 58, 59, 60, 61,
                64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75})
    EXPECT_EQ(TextOf(f.FindControl("Edit" + std::to_string(n))), "0") << "Edit" << n;

  EXPECT_EQ(f.PageControl1.ActivePage(), &f.TabSheet1);
  EXPECT_TRUE(f.TabSheet1.TabVisible());
  EXPECT_FALSE(f.TabSheet6.TabVisible());
  EXPECT_FALSE(f.TabSheet7.TabVisible());

  // After a reset only RadioButton2 and RadioButton9 of these are checked; RadioButton3 is enabled
  // and RadioButton5 and RadioButton6 are greyed.
  const std::vector<std::pair<TRadioButton*, bool>> checked = {
      {&f.RadioButton1, false}, {&f.RadioButton2, true},  {&f.RadioButton3, false},
      {&f.RadioButton4, false}, {&f.RadioButton5, false}, {&f.RadioButton10, false},
      {&f.RadioButton6, false}, {&f.RadioButton7, false}, {&f.RadioButton8, false},
      {&f.RadioButton9, true}};
  for (auto& [r, on] : checked) EXPECT_EQ(r->Checked(), on) << r->Name();
  EXPECT_TRUE(f.RadioButton3.Enabled());
  EXPECT_FALSE(f.RadioButton5.Enabled());
  EXPECT_FALSE(f.RadioButton6.Enabled());

  EXPECT_EQ(m.StoreyCount, 1);
  EXPECT_EQ(m.GridModule, 910);  // the grid list shows @990 until the next collection
  EXPECT_EQ(m.GroundFactorCg, 1.0L);
  // SoilType resets to 3 although the reset soil item 1種 is item 0, which collects as 1. As with
  // the grid, the model and the list disagree until the next collection.
  EXPECT_EQ(m.SoilType, 3);
  EXPECT_EQ(m.ZoneFactorZ, 1.0L);
  EXPECT_EQ(m.SnowDepthCm, 0);
  EXPECT_EQ(m.MaxHeight, 0);
  EXPECT_EQ(m.EavesHeight, 0);
  for (int s = 1; s <= 3; ++s) EXPECT_EQ(m.StoreyHeight[s], 0);
  for (int s = 1; s <= 4; ++s) EXPECT_EQ(m.RoofPitch[s], 0);

  // The grid is seven columns by ten rows: column 0 and row 0 hold labels, and every cell of the 6
  // by 9 body reads 000.00.
  EXPECT_EQ(f.StringGrid1.ColCount(), 7);
  EXPECT_EQ(f.StringGrid1.RowCount(), 10);
  for (int c = 1; c <= 6; ++c)
    for (int r = 1; r <= 9; ++r) EXPECT_EQ(f.StringGrid1.Cell(c, r), "000.00");
  EXPECT_EQ(f.StringGrid1.Cell(6, 0), "hej (減衰定数）");
  EXPECT_EQ(f.StringGrid1.Cell(0, 9), "U-9");
}

// The fixture's window must already be in the reset state, and no dialog may have been shown while
// it was built.
TEST_F(IppanForm, StartsInTheResetState) {
  ExpectResetState(f(), *model);
  EXPECT_EQ(slot(13), "001.00");  // the changed edits copied their texts
  EXPECT_EQ(slot(14), "000.00");
  EXPECT_TRUE(dialogs.messages.empty());
}

// DirtyEverything puts "12" into slot 14, because Edit12's change handler copies its text there.
// The reset's 000.00 passes through the same handler and overwrites it.
TEST_F(IppanForm, ResetRestoresEveryDefaultAfterEdits) {
  dialogs.messages.clear();
  DirtyEverything(f(), *model);
  f().ResetGeneralItemsForm();
  ExpectResetState(f(), *model);
  EXPECT_EQ(slot(14), "000.00");
}

// Hidden and greyed controls are still built and can be found by name, and the lists carry their
// full item sets.
TEST_F(IppanForm, HiddenAndGreyedControlsExist) {
  for (const char* name : {"ComboBox18", "ComboBox19", "ComboBox20", "ComboBox21", "ComboBox76",
                           "ComboBox79", "ComboBox80", "ComboBox81", "ComboBox84", "StringGrid1"})
    EXPECT_NE(f().FindControl(name), nullptr) << name;
  for (TControl* c : std::vector<TControl*>{&f().Edit13, &f().Edit14, &f().Edit15, &f().ComboBox40,
                                            &f().ComboBox41, &f().RadioButton4, &f().RadioButton10})
    EXPECT_FALSE(c->Enabled()) << c->Name();
  EXPECT_EQ(f().ComboBox45.Items().back(), " ");
  EXPECT_EQ(f().ComboBox38.Items().size(), 14u);  // empty, 4.0 .. 16.0
  EXPECT_EQ(f().ComboBox38.Items()[13], "16.0");
  EXPECT_EQ(f().ComboBox42.Items().size(), 12u);  // empty, 2.5 .. 3.5
  EXPECT_EQ(f().ComboBox42.Items()[6], "3.0");
  EXPECT_EQ(f().ComboBox44.Items()[1], "0.3");
  EXPECT_EQ(f().ComboBox49.Items().back(), "0.9");
  EXPECT_EQ(f().ListBox1.Items().size(), 20u);
}

// index is the edit's offset from Edit11, and its slot is 13 + index: Edit17, with index 6, writes
// slot 19.
struct FloorAreaCase {
  int index;
  const char* edit;
  const char* message;
};
class FloorArea : public GeneralItemsWindow, public ::testing::WithParamInterface<FloorAreaCase> {};

TEST_P(FloorArea, BadTextKeepsItsSlotAndShowsTheFieldsMessage) {
  const auto& c = GetParam();
  auto* e = dynamic_cast<TEdit*>(f().FindControl(c.edit));
  ASSERT_NE(e, nullptr);
  dialogs.messages.clear();
  e->SetText("1a");  // 3F, 4F and BF are disabled: only a restore can fill them
  // A bad text is still copied into the slot; only the message marks it as bad.
  EXPECT_EQ(slot(13 + c.index), "1a");
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, c.message);

  // Leaving the field repeats the check and adds a second message.
  e->OnExit();  // leaving the field checks again
  EXPECT_EQ(dialogs.messages.size(), 2u);

  // A valid decimal replaces the slot text without a message, so the count stays at 2.
  e->SetText("45.5");
  EXPECT_EQ(slot(13 + c.index), "45.5");
  EXPECT_EQ(dialogs.messages.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    IppanForm, FloorArea,
    ::testing::Values(FloorAreaCase{0, "Edit11", "１階の床面積の入力が正しくありません！"},
                      FloorAreaCase{1, "Edit12", "２階の床面積が正しくありません！"},
                      FloorAreaCase{2, "Edit13", "３階の床面積が正しくありません！"},
                      FloorAreaCase{3, "Edit14", "４階の床面積が正しくありません！"},
                      FloorAreaCase{4, "Edit15", "地階床面積が正しくありません！"},
                      FloorAreaCase{5, "Edit16", "延床面積が正しくありません！"},
                      FloorAreaCase{6, "Edit17", "建築面積が正しくありません！"}));

// A comma decimal throws as soon as it is typed, and the error names the field. Empty text, a
// single space and 2.8 are all accepted.
TEST_F(IppanForm, StoreyHeightThatIsNotANumberNamesTheField) {
  const std::vector<std::pair<TComboBox*, std::string>> fields = {
      {&f().ComboBox42, "2F階高"}, {&f().ComboBox43, "1F階高"}, {&f().ComboBox44, "土台天"}};
  for (auto& [box, label] : fields) {
    try {
      box->UserType("2,8");
      ADD_FAILURE() << label << " accepted a bad number";
    } catch (const EConvertError& e) {
      EXPECT_NE(std::string(e.what()).find(label), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(box->UserType("")) << label;
    EXPECT_NO_THROW(box->UserType(" ")) << label;
    EXPECT_NO_THROW(box->UserType("2.8")) << label;
  }
}

TEST_F(IppanForm, FirstPageSetsTheStoreyCountFromTypedText) {
  // CollectGeneralItems keeps the old count for typed text, but the page change maps 2階建 to 4階建 to
  // their counts and maps 5階建, like 平屋, to 1.
  const std::vector<std::pair<std::string, int>> cases = {
      {"2階建", 2}, {"3階建", 3}, {"4階建", 4}, {"平屋", 1}, {"5階建", 1}};
  for (auto& [text, storeys] : cases) {
    f().ComboBox1.UserType(text);
    // The round trip through TabSheet2 fires the page-change handler that sets the count; typing
    // alone is not checked here.
    ShowPage(f().TabSheet2);
    ShowPage(f().TabSheet1);
    EXPECT_EQ(model->StoreyCount, storeys) << text;
  }
}

// Each move to TabSheet2 copies the checked fire-class radio's words into Edit6. Showing TabSheet1
// first makes each move a real page change.
TEST_F(IppanForm, HeightPageEchoesTheFireClass) {
  const std::vector<std::pair<TRadioButton*, std::string>> cases = {
      {&f().RadioButton6, "耐火"},
      {&f().RadioButton7, "準耐火被覆"},
      {&f().RadioButton8, "燃え代準耐火"},
      {&f().RadioButton9, "耐火・準耐火なし"}};
  for (auto& [radio, words] : cases) {
    radio->SetChecked(true);
    ShowPage(f().TabSheet1);
    ShowPage(f().TabSheet2);
    EXPECT_EQ(f().Edit6.Text(), words);
  }
  // The pitch list is white and the greyed ComboBox41 is silver.
  EXPECT_EQ(f().ComboBox45.Color(), colors::clWhite);
  EXPECT_EQ(f().ComboBox41.Color(), colors::clSilver);
}

// Enter (key 13) is swallowed by setting the key to 0, and focus moves to the next edit with
// nothing selected. Edit7, the last in the chain, keeps focus.
TEST_F(IppanForm, EnterMovesThroughTheTextFieldsAndStaysInTheSite) {
  f().Edit3.SetText("東京都");
  const std::vector<std::pair<TEdit*, TEdit*>> chain = {
      {&f().Edit2, &f().Edit3}, {&f().Edit3, &f().Edit4}, {&f().Edit4, &f().Edit7}, {&f().Edit7, &f().Edit7}};
  for (auto& [from, to] : chain) {
    char key = 13;
    from->UserKeyPress(key);
    EXPECT_EQ(key, 0) << from->Name();
    EXPECT_EQ(f().ActiveControl, to) << from->Name();
    EXPECT_EQ(to->SelLength, 0);
  }
  // Entering Edit3 put the caret after its three characters instead of selecting them.
  EXPECT_EQ(f().Edit3.SelStart, 3);  // after the last of three characters
  // Keys other than Enter pass through unchanged.
  char other = 'a';
  f().Edit2.UserKeyPress(other);
  EXPECT_EQ(other, 'a');
}

// Deactivation runs the collection: the grid list's item 2 gives GridModule 1080 and puts index 2
// in slot 38.
TEST_F(IppanForm, DeactivationCollectsTheGeneralItems) {
  f().ComboBox27.UserSelect(2);
  f().Activate();
  f().Deactivate();
  EXPECT_EQ(model->GridModule, 1080);
  EXPECT_EQ(slot(38), "2");
}

// shown holds the seven edit texts after the click, and curveY holds the y of the five curve
// points after the origin; their x values are the same for every element.
struct ElementClick {
  const char* item;
  int storeys;
  std::array<const char*, 7> shown;  // 1/200 .. 1/15, base strength, base stiffness
  std::array<int, 5> curveY;
};
class ElementList : public GeneralItemsWindow, public ::testing::WithParamInterface<ElementClick> {};

TEST_P(ElementList, ClickShowsTheCurveAndDrawsIt) {
  const auto& c = GetParam();
  model->StoreyCount = c.storeys;
  const auto& items = f().ListBox1.Items();
  // Finding the item by its text keeps the cases independent of the list's order.
  auto it = std::find(items.begin(), items.end(), c.item);
  ASSERT_NE(it, items.end());
  f().ListBox1.UserSelect(static_cast<int>(it - items.begin()));

  const std::array<TEdit*, 7> edits = {&f().Edit55, &f().Edit56, &f().Edit57, &f().Edit58,
                                       &f().Edit59, &f().Edit60, &f().Edit61};
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(edits[i]->Text(), c.shown[i]) << i;

  // The curve: five thick blue segments from the origin.
  std::vector<TPoint> points;
  // Only the curve is drawn with pen width 3. The first segment's start is kept as the origin, and
  // each segment adds its end point.
  for (auto& call : f().PaintBox1.Recording().Calls())
    if (call.op == RecordingCanvas::Op::Line && call.pen.Width == 3) {
      if (points.empty()) points.push_back(call.pts[0]);
      points.push_back(call.pts[1]);
    }
  ASSERT_EQ(points.size(), 6u);
  // The origin is (72, 468), and y grows downward, so larger values sit higher on the chart.
  EXPECT_EQ(points[0], (TPoint{72, 468}));
  const std::array<int, 5> xs = {108, 132, 192, 312, 552};
  // Each y is 468 minus 9 times the matching shown value, with the fraction dropped. For example,
  // 2.11 gives 18.99, so 18 and y 450; 20.0 gives 180 and y 288; 45.0 gives 405 and y 63.
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(points[i + 1], (TPoint{xs[i], c.curveY[i]})) << i;
}

INSTANTIATE_TEST_SUITE_P(
    IppanForm, ElementList,
    ::testing::Values(
        ElementClick{"R1(片30x90釘接合)", 1, {"2.11", "2.55", "2.94", "2.65", "1.56", "2.55", "306"},
                     {450, 446, 442, 445, 454}},
        ElementClick{"J2(CLT壁厚36mm真壁)", 2, {"8.39", "11.93", "17.29", "19.27", "0.0", "11.93", "1432"},
                     {393, 361, 313, 295, 468}},
        ElementClick{"CLT壁厚90mmx2", 3, {"20.0", "20.0", "20.0", "20.0", "20.0", "20.0", "2400"},
                     {288, 288, 288, 288, 288}},
        ElementClick{"CLT壁厚90mmx3", 1, {"45.0", "45.0", "45.0", "45.0", "45.0", "45.0", "5400"},
                     {63, 63, 63, 63, 63}},
        ElementClick{"G3(非耐力大壁)", 2, {"1.91", "2.07", "2.15", "2.00", "1.45", "2.07", "248"},
                     {451, 450, 449, 450, 455}}));

// With nothing selected, the click leaves the edits alone and the chart shows only its frame: five
// blue angle verticals, the axes, arrows and ticks, and their labels.
TEST_F(IppanForm, ChartWithoutSelectionShowsTheAxesOnly) {
  f().Edit55.SetText("7");
  f().ListBox1Click();  // no item selected: the edits stay
  EXPECT_EQ(f().Edit55.Text(), "7");
  const auto& rec = f().PaintBox1.Recording();
  EXPECT_EQ(rec.Count(RecordingCanvas::Op::Line, colors::clBlue), 5u);   // the angle verticals
  EXPECT_EQ(rec.Count(RecordingCanvas::Op::Line, colors::clBlack), 51u);  // 2 axes, 4 arrow lines, 45 ticks
  EXPECT_EQ(rec.Texts().size(), 5u + 2u + 22u);
  // The scroll ranges are set even when no curve is drawn.
  EXPECT_EQ(f().ScrollBox1.HorzScrollBar().Range, 650);
  EXPECT_EQ(f().ScrollBox1.VertScrollBar().Range, 500);
}

}  // namespace
}  // namespace clt::testing
