#include "verification/TForm_Fes.h"

#include <string>
#include <vector>

#include "model/ProjectModel.h"
#include "verification/BalancePlanMarks.h"
#include "verification/VerdictColours.h"

namespace clt {

namespace {

TFont FontPx(int px) {
  TFont f;
  f.Name = "ＭＳ Ｐゴシック";
  f.Size = (px * 72 + 48) / 96;  // pixels at 96 dpi to the nearest point size (13 px: 10 pt)
  return f;
}

struct SheetCaption {
  TTabSheet TForm_Fes::*sheet;
  const char* caption;
};

const SheetCaption kCaptions[] = {
    {&TForm_Fes::TabSheet40, "４階偏心率"},
    {&TForm_Fes::TabSheet41, "剛心算出（４F）"},
    {&TForm_Fes::TabSheet42, "ねじり剛性（４F)"},
    {&TForm_Fes::TabSheet43, "重心・偏心率（４F)"},
    {&TForm_Fes::TabSheet30, "３階偏心率"},
    {&TForm_Fes::TabSheet31, "剛心算出（３F）"},
    {&TForm_Fes::TabSheet32, "ねじり剛性（３F)"},
    {&TForm_Fes::TabSheet33, "重心・偏心率（３F)"},
    {&TForm_Fes::TabSheet20, "２階偏心率"},
    {&TForm_Fes::TabSheet21, "剛心（２Ｆ） "},
    {&TForm_Fes::TabSheet22, "ねじり剛性（２F)"},
    {&TForm_Fes::TabSheet23, " 重心・偏心率(２Ｆ) "},
    {&TForm_Fes::TabSheet10, "１階偏心率 "},
    {&TForm_Fes::TabSheet11, "剛心算出 （１Ｆ）"},
    {&TForm_Fes::TabSheet12, "ねじり剛性（１F)"},
    {&TForm_Fes::TabSheet13, " 重心・偏心率(１Ｆ) "},
    {&TForm_Fes::TabSheet60, "中地震時耐震評価"},
    {&TForm_Fes::TabSheet61, "必要耐力"},
    {&TForm_Fes::TabSheet62, "中地震時評価"},
    {&TForm_Fes::TabSheet63, "存在耐力"},
    {&TForm_Fes::TabSheet1, " 1F 耐力剛性集計"},
    {&TForm_Fes::TabSheet2, " 2F耐力剛性集計 "},
    {&TForm_Fes::TabSheet3, "3F耐力剛性集計"},
    {&TForm_Fes::TabSheet4, "４F耐力剛性集計"},
    {&TForm_Fes::TabSheet50, "大地震時(限界耐力)評価"},
    {&TForm_Fes::TabSheet51, "構面の骨格曲線"},
    {&TForm_Fes::TabSheet52, "層の荷重変形曲線"},
    {&TForm_Fes::TabSheet53, "応答計算（平屋）"},
    {&TForm_Fes::TabSheet54, "応答計算（2階建）"},
    {&TForm_Fes::TabSheet55, "応答計算（平屋・制震補強）"},
    {&TForm_Fes::TabSheet56, "応答計算（2階建・制震補強）"},
};

// Which tabs an activation shows for one and for two storeys; other storey
// counts leave every tab as it is.
struct TabRule {
  TTabSheet TForm_Fes::*sheet;
  bool oneStorey, twoStoreys;
};

const TabRule kTabRules[] = {
    {&TForm_Fes::TabSheet10, true, true},   {&TForm_Fes::TabSheet11, true, true},
    {&TForm_Fes::TabSheet12, true, true},   {&TForm_Fes::TabSheet13, true, true},
    {&TForm_Fes::TabSheet20, false, true},  {&TForm_Fes::TabSheet21, false, true},
    {&TForm_Fes::TabSheet22, false, true},  {&TForm_Fes::TabSheet23, false, true},
    {&TForm_Fes::TabSheet30, false, false}, {&TForm_Fes::TabSheet31, false, false},
    {&TForm_Fes::TabSheet32, false, false}, {&TForm_Fes::TabSheet33, false, false},
    {&TForm_Fes::TabSheet40, false, false}, {&TForm_Fes::TabSheet41, false, false},
    {&TForm_Fes::TabSheet42, false, false}, {&TForm_Fes::TabSheet43, false, false},
    {&TForm_Fes::TabSheet60, true, true},   {&TForm_Fes::TabSheet61, true, true},
    {&TForm_Fes::TabSheet62, true, true},   {&TForm_Fes::TabSheet63, true, true},
    {&TForm_Fes::TabSheet1, true, true},    {&TForm_Fes::TabSheet2, false, true},
    {&TForm_Fes::TabSheet3, false, false},  {&TForm_Fes::TabSheet4, false, false},
    {&TForm_Fes::TabSheet50, true, true},   {&TForm_Fes::TabSheet51, true, true},
    {&TForm_Fes::TabSheet52, true, true},   {&TForm_Fes::TabSheet53, true, false},
    {&TForm_Fes::TabSheet54, false, true},  {&TForm_Fes::TabSheet55, false, false},
    {&TForm_Fes::TabSheet56, false, false},
};

constexpr BalancePlan kPlans[] = {BalancePlan::Rigidity, BalancePlan::Torsion, BalancePlan::Gravity};

// A page control whose page in front lost its tab shows its first page
// that still has one, as a tab control cannot show a page without a tab.
void KeepActivePageShown(TPageControl& pc) {
  const TTabSheet* active = pc.ActivePage();
  if (!active || active->TabVisible()) return;
  const auto pages = pc.Pages();
  for (size_t i = 0; i < pages.size(); ++i)
    if (pages[i]->TabVisible()) {
      pc.SetActivePageIndex(static_cast<int>(i));
      return;
    }
}

}  // namespace

TForm_Fes::TForm_Fes(AppContext& ctx)
    : TForm("Form_Fes", "プラン検証", TFormStyle::MDIChild, TBorderStyle::Sizeable, 1148, 698), ctx_(ctx) {
  SetColor(colors::clSilver);
  SetFont(FontPx(12));
  PageControl10.SetFont(FontPx(15));
  for (const SheetCaption& s : kCaptions) (this->*s.sheet).SetCaption(s.caption);
  PageControl10.SetActivePageIndex(5);  // TabSheet50
  PageControl13.SetActivePageIndex(2);  // TabSheet33

  // The balance plans: each box draws what the evaluation stored.
  for (int storey = 1; storey <= kStoreys; ++storey)
    for (BalancePlan plan : kPlans) {
      TPaintBox& box = PlanBox(storey, plan);
      box.SetFont(FontPx(15));
      box.OnPaint = [this, storey, plan](Canvas& c) { PlanBoxPaint(storey, plan, c); };
    }
  Label31.SetCaption("必要耐力");
  Label41.SetCaption("必要耐力");

  // Every result grid shows the results' grid of its name.
  for (TStringGridControl* g :
       {&StringGrid2, &StringGrid5, &StringGrid11, &StringGrid13, &StringGrid21, &StringGrid23, &StringGrid33,
        &StringGrid43, &StringGrid57, &StringGrid58, &StringGrid59, &StringGrid61, &StringGrid62, &StringGrid63,
        &StringGrid64, &StringGrid65, &StringGrid66, &StringGrid67, &StringGrid68, &StringGrid69, &StringGrid70})
    g->Bind(ctx_.model.Results.Grid(g->Name()));
  for (TStringGridControl* g : {&StringGrid13, &StringGrid23, &StringGrid33, &StringGrid43})
    g->SetFont(FontPx(15));
  for (TStringGridControl* g : {&StringGrid57, &StringGrid11, &StringGrid21}) g->SetFont(FontPx(13));
  for (TStringGridControl* g : {&StringGrid31, &StringGrid41}) g->SetColCount(25);

  Label1.SetCaption("自重");
  Label2.SetCaption("(屋根の単位自重は水平投影換算)");
  Label3.SetCaption("必要耐力");
  Label4.SetCaption("Rt(振動特性係数)");
  Label5.SetCaption("剛性率");
  Label6.SetCaption("中地震時評価");
  Label6.SetWordWrap(true);

  Label51.SetCaption("１階");
  Label52.SetCaption("2階");
  Label53.SetCaption("１階");
  Label54.SetCaption("2階");
  Label55.SetCaption("X方向");
  Label56.SetCaption("Y方向");
  for (TLabel* note : {&Label57, &Label58, &Label59, &Label60}) note->SetWordWrap(true);
  Button51.SetCaption("構面の骨格曲線");
  Button52.SetCaption("要素の骨格曲線");
  Button53.SetCaption("ねじれ補正");
  Button54.SetCaption("1階の荷重変形曲線");
  Button55.SetCaption("ねじれ補正");
  Button56.SetCaption("2階の荷重変形曲線");
  Button1.SetCaption("評価（X方向）");
  Button2.SetCaption("評価（Y方向）");
  Button3.SetCaption("評点（X方向）");
  Button4.SetCaption("評点（Y方向）");

  OnCreate = [this] { FormCreate(); };
  OnShow = [this] { FormShow(); };
  OnActivate = [this] { FormActivate(); };
  // Deactivation empties nothing: the results stay until the next
  // evaluation, reset or open, and printing reads them.
  OnMouseWheel = [this](TShiftState s, int delta, int x, int y, bool& handled) {
    FormMouseWheel(s, delta, x, y, handled);
  };
  PageControl11.OnChange = [this] { PageControl11Change(); };
  PageControl12.OnChange = [this] { PageControl12Change(); };
}

TPaintBox& TForm_Fes::PlanBox(int storey, BalancePlan plan) {
  static constexpr TPaintBox TForm_Fes::*kBoxes[4][3] = {
      {&TForm_Fes::PaintBox11, &TForm_Fes::PaintBox12, &TForm_Fes::PaintBox13},
      {&TForm_Fes::PaintBox21, &TForm_Fes::PaintBox22, &TForm_Fes::PaintBox23},
      {&TForm_Fes::PaintBox31, &TForm_Fes::PaintBox32, &TForm_Fes::PaintBox33},
      {&TForm_Fes::PaintBox41, &TForm_Fes::PaintBox42, &TForm_Fes::PaintBox43}};
  return this->*kBoxes[storey - 1][static_cast<int>(plan) - 1];
}

TScrollBox& TForm_Fes::PlanScrollBox(int storey, BalancePlan plan) {
  static constexpr TScrollBox TForm_Fes::*kBoxes[4][3] = {
      {&TForm_Fes::ScrollBox11, &TForm_Fes::ScrollBox12, &TForm_Fes::ScrollBox13},
      {&TForm_Fes::ScrollBox21, &TForm_Fes::ScrollBox22, &TForm_Fes::ScrollBox23},
      {&TForm_Fes::ScrollBox31, &TForm_Fes::ScrollBox32, &TForm_Fes::ScrollBox33},
      {&TForm_Fes::ScrollBox41, &TForm_Fes::ScrollBox42, &TForm_Fes::ScrollBox43}};
  return this->*kBoxes[storey - 1][static_cast<int>(plan) - 1];
}

TPageControl& TForm_Fes::StoreyPages(int storey) {
  static constexpr TPageControl TForm_Fes::*kPages[4] = {&TForm_Fes::PageControl11, &TForm_Fes::PageControl12,
                                                         &TForm_Fes::PageControl13, &TForm_Fes::PageControl14};
  return this->*kPages[storey - 1];
}

TEdit& TForm_Fes::ResultEdit(int n) {
  static constexpr TEdit TForm_Fes::*kEdits[8] = {&TForm_Fes::Edit1, &TForm_Fes::Edit2, &TForm_Fes::Edit3,
                                                  &TForm_Fes::Edit4, &TForm_Fes::Edit5, &TForm_Fes::Edit6,
                                                  &TForm_Fes::Edit7, &TForm_Fes::Edit8};
  return this->*kEdits[n - 1];
}

void TForm_Fes::FormCreate() {
  for (int n = 1; n <= 8; ++n) ResultEdit(n).SetText("");
}

void TForm_Fes::ResetPlanBox(int storey, BalancePlan plan) {
  TPaintBox& box = PlanBox(storey, plan);
  TScrollBox& sb = PlanScrollBox(storey, plan);
  const int width = plan == BalancePlan::Gravity ? kGravityBoxWidth : kWideBoxWidth;
  // The box sits at the top of the scrolled area; the scroll position says
  // which part is in view.
  box.SetBounds(box.Left(), 0, width, kPlanBoxHeight);
  sb.SetHorzRange(width);
  sb.SetVertRange(kPlanBoxHeight);
  sb.SetVertPosition(kOpeningScrollTop);
}

void TForm_Fes::FormShow() {
  // Not maximised here: the window is shown once, at start-up, where the
  // frame restores it as soon as the plan input opens maximised; the input
  // check maximises it for the results.
  for (int storey = 1; storey <= 2; ++storey)
    for (BalancePlan plan : kPlans) ResetPlanBox(storey, plan);
  const int count = Model().StoreyCount;
  if (count == 1 || count == 2)
    for (TTabSheet* t : {&TabSheet53, &TabSheet54, &TabSheet55, &TabSheet56}) t->SetTabVisible(true);
  RefreshResultViews();
}

void TForm_Fes::ApplyTabVisibility(int storeyCount) {
  if (storeyCount != 1 && storeyCount != 2) return;
  for (const TabRule& r : kTabRules)
    (this->*r.sheet).SetTabVisible(storeyCount == 1 ? r.oneStorey : r.twoStoreys);
  for (TPageControl* pc : {&PageControl10, &PageControl11, &PageControl12, &PageControl13, &PageControl14,
                           &PageControl21, &PageControl22, &PageControl1})
    KeepActivePageShown(*pc);
}

void TForm_Fes::FormActivate() {
  ApplyTabVisibility(Model().StoreyCount);
  TabSheet61.SetCaption("必要耐力");
  TabSheet62.SetCaption("中地震時評価");
  for (int storey = 1; storey <= kStoreys; ++storey)
    for (BalancePlan plan : kPlans) ResetPlanBox(storey, plan);
  RefreshResultViews();
}

void TForm_Fes::FormMouseWheel(TShiftState, int delta, int, int, bool&) {
  // 30 px per notch of 120; integer division cuts toward zero.
  const int step = delta / 4;
  for (int storey = 1; storey <= kStoreys; ++storey) {
    const int page = StoreyPages(storey).ActivePageIndex();
    if (page < 0 || page > 2) continue;
    const BalancePlan plan = kPlans[page];
    TScrollBox& sb = PlanScrollBox(storey, plan);
    sb.SetVertPosition(sb.VertScrollBar().Position - step);
    PlanBox(storey, plan).Invalidate();
  }
  // Left unhandled: the wheel goes on to the control under the pointer (a
  // grid scrolls its rows; the window does not scroll a plan moved here).
}

void TForm_Fes::PageControl11Change() {
  for (BalancePlan plan : kPlans) ResetPlanBox(1, plan);
}

void TForm_Fes::PageControl12Change() {
  for (BalancePlan plan : kPlans) ResetPlanBox(2, plan);
}

void TForm_Fes::PlanBoxPaint(int storey, BalancePlan plan, Canvas& c) {
  // A paint starts from the box's own font and colour; from then on each
  // routine leaves its pen, brush and font to the next.
  const TPaintBox& box = PlanBox(storey, plan);
  c.Pen = TPen{};
  c.Brush = TBrush{box.Color(), BrushStyle::Solid};
  c.Font = box.Font();
  const ProjectModel& m = Model();
  DrawBalanceBackground(c, plan);
  switch (plan) {
    case BalancePlan::Rigidity:
      DrawWallPanels(c, m, storey, DirX);
      DrawWallPanels(c, m, storey, DirY);
      DrawRigidityMarks(c, m, storey);
      break;
    case BalancePlan::Torsion:
      DrawWallPanels(c, m, storey, DirX);
      DrawWallPanels(c, m, storey, DirY);
      DrawTorsionMarks(c, m, storey);
      break;
    case BalancePlan::Gravity:
      DrawGravityMarks(c, m, storey);
      break;
  }
}

void TForm_Fes::ShowResults() {
  // As an activation would: the run may have changed the storey count
  // while the window stayed the active one.
  FormActivate();
}

void TForm_Fes::RefreshResultViews() {
  ProjectModel& m = Model();
  ColourVerdictCells(m.Results.Grid("StringGrid5"), m.StoreyCount);
  for (int n = 1; n <= 8; ++n) {
    TEdit& edit = ResultEdit(n);
    auto it = m.Results.Edits.find(edit.Name());
    edit.SetText(it != m.Results.Edits.end() ? it->second.Text : "");
    const bool coloured = it != m.Results.Edits.end() && it->second.Colour;
    edit.SetColor(coloured ? *it->second.Colour : colors::clWhite);
  }
  const LimitStrengthValues& limit = m.Results.LimitStrength;
  if (!limit.Button1Caption.empty()) Button1.SetCaption(limit.Button1Caption);
  if (!limit.Button2Caption.empty()) Button2.SetCaption(limit.Button2Caption);
  Button1.SetEnabled(limit.Button1Enabled);
  Button2.SetEnabled(limit.Button2Enabled);
  Label57.SetCaption(limit.OneStoreyNote[DirX]);
  Label58.SetCaption(limit.OneStoreyNote[DirY]);
  Label59.SetCaption(limit.TwoStoreyNote[DirX]);
  Label60.SetCaption(limit.TwoStoreyNote[DirY]);
  // The per-storey tables are made enabled and visible once a run wrote them.
  for (int d : {DirX, DirY}) {
    if (!limit.PerStoreyTableShown[static_cast<size_t>(d)]) continue;
    TStringGridControl& perStorey = d == DirX ? StringGrid69 : StringGrid70;
    perStorey.SetEnabled(true);
    perStorey.SetVisible(true);
  }
  for (int storey = 1; storey <= kStoreys; ++storey)
    for (BalancePlan plan : kPlans) PlanBox(storey, plan).Invalidate();
}

}  // namespace clt
