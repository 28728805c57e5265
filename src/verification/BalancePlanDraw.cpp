#include "verification/BalancePlanDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "platform/Canvas.h"

namespace clt {

namespace {

constexpr TColor kTeal = RGBColor(0, 128, 128);
constexpr TColor kPurple = RGBColor(128, 0, 128);
constexpr TColor kBlue = RGBColor(0, 0, 255);
constexpr TColor kBlack = RGBColor(0, 0, 0);

// Plan area of every balance plan: grid lines X0..X21 and Y34..Y0.
constexpr int kGridLeft = 72, kGridRight = 828, kGridTop = 342, kGridBottom = 1566, kModule = 36;

int Nearest(long double v) { return static_cast<int>(std::nearbyintl(v)); }

void DrawModuleGrid(Canvas& c) {
  auto bluePen = [&c] {
    c.Pen.Style = PenStyle::Solid;
    c.Pen.Color = kBlue;
    c.Pen.Width = 1;
  };
  for (int i = 0; i <= 21; ++i) {
    bluePen();
    c.DrawLine(kGridLeft + kModule * i, kGridTop, kGridLeft + kModule * i, kGridBottom);
  }
  for (int j = 0; j <= 34; ++j) {
    bluePen();
    c.DrawLine(kGridLeft, kGridTop + kModule * j, kGridRight, kGridTop + kModule * j);
  }
  for (int k = 0; k <= 42; ++k)
    for (int l = 0; l <= 68; ++l) c.SetPixel(kGridLeft + 18 * k, kGridTop + 18 * l, kBlue);
}

// A head of a value table: its text at a font size, and an overline (over
// a distance from the centre of rigidity) when x2 > x1.
struct Head {
  const char* Text;
  int X, Y, Size;
  int OverX1 = 0, OverX2 = 0, OverY = 0;
};

// What differs between the rigidity and the torsion tables.
struct TableHeads {
  std::vector<Head> Columns;  // the right table, X-direction frame lines
  int HeadColumnX;            // separator after the top table's head column
  std::vector<Head> Rows;     // the top table, Y-direction frame lines
};

const TableHeads kRigidityHeads = {
    {{"Lx", 888, 310, 10}, {"Y", 964, 310, 10}, {"Lx･Y", 1040, 310, 10}},
    47,
    {{"Ly･X", 15, 84, 10}, {"X", 15, 168, 10}, {"Ly", 15, 252, 10}},
};
const TableHeads kTorsionHeads = {
    {{"Lx", 888, 310, 10},
     {"Y", 964, 310, 10, 964, 971, 309},
     {"Lx･Y", 1032, 310, 10, 1051, 1061, 309},
     {"2", 1064, 305, 8}},
    51,
    {{"Ly･X", 15, 84, 10, 34, 41, 81}, {"2", 42, 79, 8}, {"X", 15, 168, 10, 15, 22, 166}, {"Ly", 15, 252, 10}},
};

void DrawHeads(Canvas& c, const std::vector<Head>& heads) {
  for (const Head& h : heads) {
    c.Font.Size = h.Size;
    c.TextOut(h.X, h.Y, h.Text);
    if (h.OverX2 > h.OverX1) c.DrawLine(h.OverX1, h.OverY, h.OverX2, h.OverY);
  }
  c.Font.Size = 10;
}

void DrawValueTables(Canvas& c, const TableHeads& heads) {
  c.Pen.Style = PenStyle::Solid;
  c.Pen.Color = kBlack;
  // Right table: three columns 76 px wide under a 36 px header.
  c.Rectangle(864, 1602, 1092, 294);
  c.DrawLine(940, 294, 940, 1602);
  c.DrawLine(1016, 294, 1016, 1602);
  c.DrawLine(864, 330, 1092, 330);
  DrawHeads(c, heads.Columns);
  // Top table: three rows 84 px high after the head column.
  c.Rectangle(8, 294, 940, 42);
  c.DrawLine(8, 126, 940, 126);
  c.DrawLine(8, 210, 940, 210);
  c.DrawLine(heads.HeadColumnX, 294, heads.HeadColumnX, 42);
  DrawHeads(c, heads.Rows);
}

// What the wall panels of a storey draw.
struct PanelRules {
  int TealKind, PurpleKind;  // wall kinds drawn (others are not)
  bool Labels;               // "(1)" beside each panel
  bool Openings;             // openings after the walls
  int OpeningLimitX;         // openings reaching further right are left out
};

// Storeys 1..4. Storeys 3 and 4 draw the CLT kinds as storeys 1 and 2 do
// (exterior 1, interior 3) and every opening up to grid line X21.
const std::array<PanelRules, 5> kPanelRules = {{
    {},
    {wkExtClt, wkIntClt, true, false, kGridRight},
    {wkExtClt, wkIntClt, true, false, kGridRight},
    {wkExtClt, wkIntClt, false, true, kGridRight},
    {wkExtClt, wkIntClt, false, true, kGridRight},
}};

void DrawPanel(Canvas& c, const TWallRec& w, Dir dir, TColor colour, bool label) {
  c.Pen.Mode = PenMode::Copy;
  c.Pen.Color = colour;
  c.Pen.Style = PenStyle::Solid;
  c.Pen.Width = 1;
  c.Brush.Style = BrushStyle::Solid;
  c.Brush.Color = colour;
  const int y1 = w.Y1 + kBalancePlanShiftY, y2 = w.Y2 + kBalancePlanShiftY;
  int labelX, labelY;
  if (dir == DirX) {
    // A band about 4 px high on the wall line, 3 px short of each end.
    c.Rectangle(w.X1 + 3, y1 + 2, w.X2 - 3, y1 - 2);
    labelX = Nearest(std::min(w.X1, w.X2) - 9 + std::abs(w.X2 - w.X1) / 2.0L);
    labelY = y1 - 17;
  } else {
    c.Rectangle(w.X1 + 2, y1 - 3, w.X2 - 2, y2 + 3);
    labelX = w.X1 - 16;
    labelY = Nearest(std::min(y1, y2) - 6 + std::abs(y1 - y2) / 2.0L);
  }
  if (!label) return;
  c.Font.Color = kBlack;
  c.Font.Name = "MS Pゴシック";
  c.Font.Size = 10;
  c.Brush.Style = BrushStyle::Clear;
  c.TextOut(labelX, labelY, "(1)");
}

// An opening: a line on the wall line with one tick (window type, kinds 1
// and 3) or two ticks (full height, kinds 2 and 4) at its middle.
void DrawOpening(Canvas& c, const TWallRec& o, Dir dir, TColor colour) {
  c.Pen.Mode = PenMode::Copy;
  c.Pen.Color = colour;
  c.Pen.Style = PenStyle::Solid;
  c.Pen.Width = 2;
  const int y1 = o.Y1 + kBalancePlanShiftY, y2 = o.Y2 + kBalancePlanShiftY;
  const bool oneTick = o.Kind == okExtWindow || o.Kind == okIntWindow;
  const std::vector<int> ticks = oneTick ? std::vector<int>{0} : std::vector<int>{-2, 3};
  if (dir == DirX) {
    c.DrawLine(o.X1 + 3, y1, o.X2 - 3, y1);
    const int mid = Nearest(std::min(o.X1, o.X2) + std::abs(o.X2 - o.X1) / 2.0L);
    for (int t : ticks) c.DrawLine(mid + t, y1 + 4, mid + t, y1 - 4);
  } else {
    c.DrawLine(o.X1, y1 - 3, o.X2, y2 + 3);
    const int mid = Nearest(std::min(y1, y2) + std::abs(y1 - y2) / 2.0L);
    for (int t : ticks) c.DrawLine(o.X1 - 4, mid + t, o.X1 + 4, mid + t);
  }
}

bool WithinGrid(const TWallRec& r, int limitX) { return r.X1 >= kGridLeft && r.X2 <= limitX; }

}  // namespace

void DrawBalanceBackground(Canvas& c, BalancePlan plan) {
  DrawModuleGrid(c);
  if (plan == BalancePlan::Rigidity) DrawValueTables(c, kRigidityHeads);
  if (plan == BalancePlan::Torsion) DrawValueTables(c, kTorsionHeads);
}

void DrawWallPanels(Canvas& c, const ProjectModel& m, int storey, Dir dir) {
  if (storey < 1 || storey > kStoreys) return;
  const PanelRules& rules = kPanelRules[storey];
  const int walls = std::clamp(m.WallCount[storey][dir], 0, kWallRows);
  for (int i = 1; i <= walls; ++i) {
    const TWallRec& w = m.WallList[storey][dir][i];
    if (!WithinGrid(w, kGridRight)) continue;
    if (w.Kind == rules.TealKind) DrawPanel(c, w, dir, kTeal, rules.Labels);
    if (w.Kind == rules.PurpleKind) DrawPanel(c, w, dir, kPurple, rules.Labels);
  }
  if (!rules.Openings) return;
  const int openings = std::clamp(m.OpeningCount[storey][dir], 0, kOpeningRows);
  for (int i = 1; i <= openings; ++i) {
    const TWallRec& o = m.OpeningList[storey][dir][i];
    if (!WithinGrid(o, rules.OpeningLimitX)) continue;
    if (o.Kind == okExtWindow || o.Kind == okExtFullHeight) DrawOpening(c, o, dir, kTeal);
    if (o.Kind == okIntWindow || o.Kind == okIntFullHeight) DrawOpening(c, o, dir, kPurple);
  }
}

}  // namespace clt
