#include "plan/TForm_Fusezu.h"

#include <algorithm>

#include "plan/PlanCoords.h"
#include "plan/PlanDraw.h"
#include "plan/PlanInput.h"
#include "plan/PlanSheets.h"
#include "plan/PlanTools.h"
#include "plan/TForm_Shitsu.h"
#include "model/ProjectModel.h"

namespace clt {

using namespace colors;

namespace {

struct PageCaption {
  TTabSheet TForm_Fusezu::*sheet;
  const char* caption;
  bool shownAfterActivation;
};
constexpr PageCaption kPages[] = {
    {&TForm_Fusezu::TabSheet1, "柱・壁", true},      {&TForm_Fusezu::TabSheet2, "耐力壁ブロック", false},
    {&TForm_Fusezu::TabSheet3, "CLT壁", false},      {&TForm_Fusezu::TabSheet5, "床版", true},
    {&TForm_Fusezu::TabSheet6, "積載", true},        {&TForm_Fusezu::TabSheet7, "妻壁", true},
    {&TForm_Fusezu::TabSheet8, "壁下地", false},     {&TForm_Fusezu::TabSheet9, "筋カイ", false},
    {&TForm_Fusezu::TabSheet10, "屋根", true},
};

template <size_t N>
bool Contains(const std::array<int, N>& a, int n) {
  return n != 0 && std::find(a.begin(), a.end(), n) != a.end();
}

TFont FontPx(int px) {
  TFont f;
  f.Name = "ＭＳ Ｐゴシック";
  f.Size = (px * 72 + 48) / 96;  // pixels at 96 dpi to the nearest point size (13 px: 10 pt)
  return f;
}

}  // namespace

TForm_Fusezu::TForm_Fusezu(AppContext& c)
    : TForm("Form_Fusezu", "プラン入力", TFormStyle::MDIChild), ctx(c) {
  SetColor(clSilver);
  SetFont(FontPx(12));

  SpeedButton11.SetCaption("表示100%");
  SpeedButton12.SetCaption("表示200%");
  for (TSpeedButton* b : {&SpeedButton11, &SpeedButton12}) {
    b->GroupIndex = 2;
    b->AllowAllUp = false;
  }
  SpeedButton11.OnClick = [this] { SpeedButton11Click(); };
  SpeedButton12.OnClick = [this] { SpeedButton12Click(); };

  Panel1.SetColor(clSilver);
  Panel1.SetBevelInner(TBevelCut::bvRaised);
  ListBox13.SetFont(FontPx(15));
  ListBox13.SetItemHeight(15);
  ListBox13.OnClick = [this] { ListBox13Click(); };
  Label10.SetCaption("（上記のリストからタブを選択します）");
  PageControl1.SetFont(FontPx(13));
  PageControl1.SetMultiLine(true);
  for (const PageCaption& p : kPages) {
    (this->*p.sheet).SetCaption(p.caption);
    (this->*p.sheet).SetTabVisible(p.shownAfterActivation);
  }
  PageControl1.SetActivePageIndex(kPageLiveLoad);
  PageControl1.OnChange = [this] { PageControl1Change(); };

  for (int n : kToolNumbers) {
    TSpeedButton* b = ToolButton(n);
    b->SetCaption(ToolCaption(n));
    b->SetFont(FontPx(15));
    b->GroupIndex = 1;
    b->AllowAllUp = true;
    if (FindPlanTool(n)) b->OnClick = [this, n] { ToolClick(n); };
    // The roof tool has no press handler.
    if (n != 10 && FindPlanTool(n))
      b->OnMouseDown = [this, n](TMouseButton, TShiftState, int, int) { ToolMouseDown(n); };
  }
  SpeedButton1.OnMouseUp = [this](TMouseButton, TShiftState, int, int) { SpeedButton1MouseUp(); };
  for (int n : kOptionListNumbers) {
    TListBox* l = OptionList(n);
    l->SetItems(OptionListItems(n));
    l->SetItemHeight(13);
    // The item chosen is taken once, here, for every later entry.
    l->OnClick = [this, n, l] { Model().PlanEditor.SetListItem(n, l->ItemIndex()); };
  }

  Label9.SetCaption("1）相互に接するように配置");
  Label5.SetCaption("2）相互の部分重複・不可");
  Label8.SetCaption("3）入れ子重複も不可");
  Label4.SetCaption("1）耐力線ブロック辺に沿って配置");
  Label7.SetCaption("2）上下階と一致するように配置");
  Label3.SetCaption("注）床版を割付配置します");
  Label2.SetCaption("（自重計算用）");
  Label1.SetCaption("（自重計算用）");
  Label6.SetCaption("注）軒出・ケラバを含めた矩形を入力");

  ScrollBox11.SetColor(0xE1FFFF);  // the system's tooltip background
  PaintBox11.SetColor(clBtnFace);
  PaintBox11.OnPaint = [this](Canvas& cv) { PaintBox11Paint(cv); };
  PaintBox11.OnMouseDown = [this](TMouseButton b, TShiftState s, int x, int y) {
    PlanMouseDown(Model(), ctx.dialogs, View(), b, s, x, y);
  };
  PaintBox11.OnMouseMove = [this](TShiftState s, int x, int y) { PlanMouseMove(Model(), View(), s, x, y); };
  PaintBox11.OnMouseUp = [this](TMouseButton b, TShiftState s, int x, int y) {
    PlanMouseUp(Model(), ctx.dialogs, View(), b, s, x, y);
  };
  // The legend box has no paint handler: a repaint shows the window's
  // background, which clears the legend.
  PaintBox1.SetColor(clSilver);

  OnCreate = [this] { FormCreate(); };
  OnActivate = [this] { FormActivate(); };
  OnShow = [this] { FormShow(); };
  OnMouseWheel = [this](TShiftState s, int delta, int x, int y, bool& handled) {
    FormMouseWheel(s, delta, x, y, handled);
  };
}

TSpeedButton* TForm_Fusezu::ToolButton(int n) {
  switch (n) {
    case 1: return &SpeedButton1;
    case 2: return &SpeedButton2;
    case 3: return &SpeedButton3;
    case 4: return &SpeedButton4;
    case 5: return &SpeedButton5;
    case 6: return &SpeedButton6;
    case 7: return &SpeedButton7;
    case 8: return &SpeedButton8;
    case 9: return &SpeedButton9;
    case 10: return &SpeedButton10;
    case 52: return &SpeedButton52;
    case 56: return &SpeedButton56;
    case 57: return &SpeedButton57;
    case 58: return &SpeedButton58;
    case 59: return &SpeedButton59;
    default: return nullptr;
  }
}

TListBox* TForm_Fusezu::OptionList(int n) {
  switch (n) {
    case 2: return &ListBox2;
    case 3: return &ListBox3;
    case 4: return &ListBox4;
    case 6: return &ListBox6;
    case 7: return &ListBox7;
    case 8: return &ListBox8;
    case 9: return &ListBox9;
    case 10: return &ListBox10;
    case 11: return &ListBox11;
    case 52: return &ListBox52;
    case 53: return &ListBox53;
    case 58: return &ListBox58;
    case 59: return &ListBox59;
    default: return nullptr;
  }
}

PlanView TForm_Fusezu::View() {
  return PlanView{PaintBox11.GetCanvas(), [this] { PaintBox11.Repaint(); }, [this] { PaintBox11.Flush(); },
                  [this](std::string& name) {
                    TForm_Shitsu* picker = ctx.Form_Shitsu;
                    if (!picker || picker->ShowModal() != mrOk) return false;
                    name = picker->ComboBox1.Text();
                    return true;
                  }};
}

void TForm_Fusezu::CancelInput() { CancelPlanInput(Model(), View()); }

// ---- tool state ----

void TForm_Fusezu::SetToolState(const std::array<int, 4>& enabled, int down,
                                 const std::array<int, 2>& lists, TColor listColor) {
  for (int n : kToolNumbers) ToolButton(n)->SetEnabled(Contains(enabled, n));
  for (int n : kToolNumbers)
    if (n != down) ToolButton(n)->SetDown(false);
  if (TSpeedButton* b = ToolButton(down)) b->SetDown(true);
  Model().PlanEditor.tool = ToolButton(down) ? down : 0;
  for (int n : kOptionListNumbers) {
    TListBox* l = OptionList(n);
    const bool on = Contains(lists, n);
    l->SetEnabled(on);
    l->SetColor(on ? listColor : clBtnFace);
    l->SetItemIndex(on ? 0 : -1);
    Model().PlanEditor.SetListItem(n, l->ItemIndex());
  }
}

// ---- window ----

void TForm_Fusezu::FormCreate() {
  TabSheet1.SetTabVisible(true);
  SpeedButton11.SetDown(true);
  for (int n : kToolNumbers) {
    ToolButton(n)->SetEnabled(n == 1 || n == 2 || n == 3 || n == 4 || n == 52);
    ToolButton(n)->SetDown(false);
  }
  for (int n : kOptionListNumbers) {
    TListBox* l = OptionList(n);
    l->SetEnabled(false);
    l->SetColor(clBtnFace);
    l->SetItemIndex(-1);
    Model().PlanEditor.SetListItem(n, -1);
  }
  Model().PlanEditor.tool = 0;
  Model().PlanEditor.DragState = 0;
}

void TForm_Fusezu::FormActivate() {
  // The storey count may have changed while the window was inactive.
  CancelInput();
  for (const PageCaption& p : kPages) (this->*p.sheet).SetTabVisible(p.shownAfterActivation);
  const ProjectModel& m = Model();
  // A project reset returns the zoom to 100 % while the window is away: the
  // zoom buttons and the plan box follow it, so "表示200%" never stays down
  // over a plan drawn at 100 %.
  if (TSpeedButton& zoom = m.ZoomPercent == 200 ? SpeedButton12 : SpeedButton11; !zoom.Down()) {
    zoom.SetDown(true);
    SizePlanBox();
  }
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  std::vector<std::string> items;
  for (const PlanSheet& s : kPlanSheets) {
    if (s.storey > m.StoreyCount) continue;
    if (s.listIndex == 6) items.push_back(kSheetListSeparator);
    items.push_back(s.item);
  }
  ListBox13.SetItems(std::move(items));
  ListBox13.SetItemIndex(-1);
  if (const PlanSheet* s = FindPlanSheet(m.PlanSheetCode); s && s->storey <= m.StoreyCount)
    PageControl1.SetActivePageIndex(s->page);
}

void TForm_Fusezu::FormShow() { SizePlanBox(); }

bool TForm_Fusezu::SetBoxSize() {
  const int zoom = Model().ZoomPercent;
  if (zoom != 100 && zoom != 200) return false;
  const int w = zoom == 200 ? kBoxWidth200 : kBoxWidth100;
  const int h = zoom == 200 ? kBoxHeight200 : kBoxHeight100;
  if (PaintBox11.Width() != w || PaintBox11.Height() != h) PaintBox11.SetBounds(0, 0, w, h);
  return true;
}

void TForm_Fusezu::SetScrollRanges() {
  if (ScrollBox11.HorzScrollBar().Range != PaintBox11.Width()) ScrollBox11.SetHorzRange(PaintBox11.Width());
  if (ScrollBox11.VertScrollBar().Range != PaintBox11.Height()) ScrollBox11.SetVertRange(PaintBox11.Height());
}

void TForm_Fusezu::SizePlanBox() {
  if (!SetBoxSize()) return;
  SetScrollRanges();
  // Brings the lower part of the plan, where Y0 lies, into view.
  ScrollBox11.SetVertPosition(Model().ZoomPercent == 200 ? kScrollTop200 : kScrollTop100);
}

void TForm_Fusezu::ListBox13Click() {
  const int count = Model().StoreyCount;
  if (count != 1 && count != 2) return;
  const PlanSheet* s = FindPlanSheetByListIndex(ListBox13.ItemIndex());
  if (!s || s->storey > count) return;
  ShowSheet(s->code);
}

void TForm_Fusezu::PageControl1Change() {
  SizePlanBox();
  const int i = ListBox13.ItemIndex();
  const int storey = (i >= 0 && i <= 4) ? 1 : (i >= 6 && i <= 10) ? 2 : 0;
  if (storey == 0) return;
  const int to = SheetListIndexForPage(PageControl1.ActivePageIndex(), storey);
  if (to >= 0) ListBox13.SetItemIndex(to);
}

void TForm_Fusezu::SpeedButton11Click() {
  if (!SpeedButton11.Down()) return;
  CancelInput();
  Model().ZoomPercent = 100;
  SizePlanBox();
  PaintBox11.Invalidate();
}

void TForm_Fusezu::SpeedButton12Click() {
  if (!SpeedButton12.Down()) return;
  CancelInput();
  Model().ZoomPercent = 200;
  SizePlanBox();
  PaintBox11.Invalidate();
}

int TForm_Fusezu::WheelScroll(int zoom, int middleClicks, int delta, int& hPos, int& vPos) {
  const bool horizontal = middleClicks % 2 != 0;
  int divisor = 0;
  if (zoom == 100) divisor = horizontal ? 2 : 6;
  else if (zoom == 200) divisor = 2;
  else return 0;
  // Integer division truncates toward zero, as the wheel arithmetic needs.
  if (horizontal) hPos -= delta / divisor;
  else vPos -= delta / divisor;
  return horizontal ? 1 : 2;
}

void TForm_Fusezu::FormMouseWheel(TShiftState, int delta, int, int, bool& handled) {
  const ProjectModel& m = Model();
  int h = ScrollBox11.HorzScrollBar().Position, v = ScrollBox11.VertScrollBar().Position;
  const int axis = WheelScroll(m.ZoomPercent, m.MiddleClickCount, delta, h, v);
  if (axis == 0) return;
  if (axis == 1) ScrollBox11.SetHorzPosition(h);
  else ScrollBox11.SetVertPosition(v);
  PaintBox11.Invalidate();
  // The scroll box is moved here; the view must not scroll it a second time.
  handled = true;
}

// ---- sheets ----

void TForm_Fusezu::ShowSheet(int code) {
  const PlanSheet* s = FindPlanSheet(code);
  if (!s) return;
  CancelInput();
  if (SetBoxSize()) SetScrollRanges();
  Model().PlanSheetCode = code;
  PageControl1.SetActivePageIndex(s->page);
  SetToolState(s->tools, s->downTool, s->lists, clWhite);
  // The repaint draws the grid and the sheet's layers; the plan box is
  // repainted at once, so the views need not draw them beforehand.
  PaintBox11.Invalidate();
  if (s->kind == SheetKind::Roof) PaintBox1.Invalidate();
}

void TForm_Fusezu::DrawSheet(Canvas& c) {
  ProjectModel& m = Model();
  DrawPlanGrid(c, EditorMapping(m.ZoomPercent), ScrollBox11.HorzScrollBar().Position,
               ScrollBox11.VertScrollBar().Position);
  DrawSheetLayers(c, m, m.PlanSheetCode, EditorMapping(m.ZoomPercent));
}

void TForm_Fusezu::PaintBox11Paint(Canvas& c) {
  // The view clears the box to its colour before this runs. The box is
  // sized by whoever changes the zoom or opens a sheet, before the paint,
  // so that the image is not replaced while it is being drawn.
  PlanInputRepainted(Model());  // a rubber band drawn before is gone now
  ProjectModel& m = Model();
  if (m.StoreyCount != 1 && m.StoreyCount != 2) return;
  const PlanSheet* s = FindPlanSheet(m.PlanSheetCode);
  if (!s || s->storey > m.StoreyCount) return;
  DrawSheet(c);
  c.Pen.Mode = PenMode::Copy;
}

// ---- tools ----

void TForm_Fusezu::ToolClick(int n) {
  const PlanTool* t = FindPlanTool(n);
  if (!t) return;
  ProjectModel& m = Model();
  // Any tool click ends an open two-point input (the post tool's own rule,
  // kept for every tool so that no input outlives the tool it began with).
  CancelInput();
  if (n == 1) {
    m.PlanEditor.DragState = 0;
    // As the release on the post tool does: a view that reports only the
    // click still gets the plan box redrawn without a stale rubber band.
    PaintBox11.Invalidate();
  }
  if (n == 58 || n == 59) {
    // The gable tools open their storey's gable sheet again, drawn straight
    // onto the plan box without a repaint.
    SetBoxSize();
    Canvas& c = PaintBox11.GetCanvas();
    DrawPlanGrid(c, EditorMapping(m.ZoomPercent), ScrollBox11.HorzScrollBar().Position,
                 ScrollBox11.VertScrollBar().Position);
    m.PlanSheetCode = n == 58 ? 7 : 15;
    DrawSheetLayers(c, m, m.PlanSheetCode, EditorMapping(m.ZoomPercent));
    PaintBox11.Flush();
    PageControl1.SetActivePageIndex(kPageGable);
  }
  SetToolState(t->enabled, n, t->lists, t->listColor);
  if (n == 58) ListBox13.SetItemIndex(-1);
  // The press clears the legend box; clearing here too keeps the box right
  // when a view reports only the click. The roof tool draws over the box.
  if (n != 10) PaintBox1.Invalidate();
  DrawLegend(PaintBox1.GetCanvas(), t->legend);
  PaintBox1.Flush();
}

void TForm_Fusezu::ToolMouseDown(int n) {
  if (!ToolButton(n) || !ToolButton(n)->Enabled()) return;
  PaintBox1.Invalidate();
}

void TForm_Fusezu::SpeedButton1MouseUp() { PaintBox11.Invalidate(); }

}  // namespace clt
