/*
 * Defines the ten tool rows looked up by button number, captions for the further buttons, the
 * items of each option list, and the drawing of each legend. ToolCaption asks FindPlanTool first
 * and falls back to its own switch, so a number with a row always gets that row's caption.
 * DrawLegend sets the font and a clear brush, writes the heading, then draws one Legend case at
 * fixed pixel positions. Solid sets only the pen, which is why several cases set the brush again
 * right after it.
 */
#include "plan/PlanTools.h"

#include "plan/PlanSheets.h"
#include "model/ProjectModel.h"

namespace clt {

using namespace colors;

// Every row's enabled array contains its own number, so a tool stays enabled after it is clicked.
// SetToolState takes enabled, lists and listColor from the clicked row.
const std::array<PlanTool, 10> kPlanTools{{
    {1, "垂壁受け材、柱", kPagePostWall, {1, 2, 3, 4}, {0, 0}, kWindowColor, Legend::Posts},
    {2, "壁", kPagePostWall, {1, 2, 3, 4}, {2, 0}, kWindowColor, Legend::Walls},
    {3, "開口", kPagePostWall, {1, 2, 3, 4}, {4, 0}, kWindowColor, Legend::Openings},
    {4, "室名", kPagePostWall, {1, 2, 3, 4}, {0, 0}, kWindowColor, Legend::RoomNames},
    {52, "上階床版", kPageSlab, {52, 0, 0, 0}, {52, 53}, clWhite, Legend::Slabs},
    // The storey-1 live-load tool leaves the storey-2 one enabled, not the reverse.
    {56, "1階用(1F屋根・2F床)", kPageLiveLoad, {56, 57, 0, 0}, {58, 0}, clWhite, Legend::LiveLoad1F},
    {57, "2階用(2階屋根・3階床)", kPageLiveLoad, {57, 0, 0, 0}, {58, 0}, clWhite, Legend::LiveLoad2F},
    {58, "1階屋根・妻壁", kPageGable, {58, 0, 0, 0}, {59, 0}, clWhite, Legend::GableWalls},
    {59, "2階屋根・妻壁", kPageGable, {59, 0, 0, 0}, {59, 0}, clWhite, Legend::GableWalls},
    {10, "当該階屋根", kPageRoof, {10, 0, 0, 0}, {3, 0}, kWindowColor, Legend::Roofs},
}};

const PlanTool* FindPlanTool(int number) {
  for (const auto& t : kPlanTools)
    if (t.number == number) return &t;
  return nullptr;
}

// Numbers 5 to 9 have no row in kPlanTools and get the fixed captions below. Any other unknown
// number yields nullptr.
const char* ToolCaption(int number) {
  if (const PlanTool* t = FindPlanTool(number)) return t->caption;
  switch (number) {
    case 5: return "ブロック";
    case 6: return "内　壁";
    case 7: return "筋カイ";
    case 8: return "CLT耐力壁";
    case 9: return "外　壁";
    default: return nullptr;
  }
}

namespace {
// Copies the texts into strings, in the same order. With emptyLast an empty item is appended as a
// blank last choice. For example, three texts with emptyLast give four items.
template <size_t N>
std::vector<std::string> Items(const std::array<const char*, N>& texts, bool emptyLast = false) {
  std::vector<std::string> v(texts.begin(), texts.end());
  if (emptyLast) v.emplace_back();
  return v;
}
}  // namespace

// Lists 7, 8 and 9 share the interior face texts. Lists 6 to 9 end with an empty item. Numbers not
// listed give an empty vector.
std::vector<std::string> OptionListItems(int number) {
  switch (number) {
    case 2: return Items(kWallKindTexts);
    case 3: return Items(kRoofKindTexts);
    case 4: return Items(kOpeningKindTexts);
    case 6: return Items(kExtFaceSpecTexts, true);
    case 7:
    case 8:
    case 9: return Items(kIntFaceSpecTexts, true);
    case 10: return Items(kBraceKindTexts);
    case 11: return Items(kCltWallKindTexts);
    case 52: return Items(kSlabKindTexts);
    case 53: return Items(kSlabAxisTexts);
    case 58: return Items(kLiveLoadUseTexts);
    case 59: return Items(kGableWallKindTexts);
    default: return {};
  }
}

// ---- legends ----

namespace {

constexpr const char* kLeftDrag = "左ドラッグで入力";
constexpr const char* kRightErase = "右クリックで削除";

struct Text {
  int x, y;
  const char* s;
};

void Texts(Canvas& c, std::initializer_list<Text> texts) {
  for (const Text& t : texts) c.TextOut(t.x, t.y, t.s);
}

// Replaces the whole pen: colour, width, solid style and copy mode. The brush is left as it was,
// so callers set it afterwards.
void Solid(Canvas& c, TColor colour, int width) {
  c.Pen = TPen{colour, width, PenStyle::Solid, PenMode::Copy};
}

struct OpeningSample {
  int y;
  TColor colour;
  int ticks;  // 0, 1 (at 15) or 2 (at 13 and 17)
  const char* name;
};
// Rows are 48 pixels apart. Each sample's three text lines at y-6, y+10 and y+26 end before the
// next row starts (32+26=58 < 80-6=74).
constexpr OpeningSample kOpeningSamples[] = {
    {32, clTeal, 1, "外壁窓型開口"},
    {80, clTeal, 2, "外壁掃出開口"},
    {128, clTeal, 0, "外壁床梁"},
    {176, clPurple, 1, "内壁(間仕切)窓型開口"},
    {224, clPurple, 2, "内壁(間仕切)掃出開口 "},
    {272, clPurple, 0, "内壁(間仕切)床梁"},
};

struct GableSample {
  TPoint a, b, apex;
  TColor pen, fill;
  Text t1, t2;  // t2.s may be nullptr
};
// An apex above the midpoint of a..b gives an isosceles triangle. An apex above a gives a right
// triangle whose first point is the tip.
constexpr GableSample kGableSamples[] = {
    {{6, 40}, {30, 40}, {18, 32}, clPurple, clBtnFace, {38, 32, "外壁2等辺妻壁"}, {0, 0, nullptr}},
    {{6, 64}, {30, 64}, {6, 56}, clPurple, clBtnFace, {38, 56, "外壁半妻壁"}, {38, 68, "(第1点が先端部)"}},
    {{6, 102}, {30, 102}, {18, 94}, clGray, clWhite, {38, 94, "内壁2等辺妻壁"}, {0, 0, nullptr}},
    {{6, 126}, {30, 126}, {6, 118}, clGray, clWhite, {38, 118, "内壁半妻壁"}, {38, 130, "(第1点が先端部)"}},
};

}  // namespace

void DrawLegend(Canvas& c, Legend legend) {
  c.Font = TFont{"MS Pゴシック", 10, clBlack, false};
  c.Brush.Style = BrushStyle::Clear;
  // The room-name legend gets no heading and draws its own text lines from y=16.
  if (legend != Legend::RoomNames) c.TextOut(6, 9, "凡例");

  switch (legend) {
    case Legend::Posts:
      Solid(c, clFuchsia, 2);
      // Clears the brush again after Solid so the post sample is an outline only.
      c.Brush.Style = BrushStyle::Clear;
      c.Rectangle(11, 28, 19, 37);
      Texts(c, {{32, 26, "垂壁受け、柱"}, {32, 42, "左クリックで入力"}, {32, 58, kRightErase}});
      break;
    case Legend::Walls: {
      struct Band {
        int y1, y2;
        TColor colour;
        const char* name;
        int ty;
      };
      // The bar spans y1..y2, and its three text lines start at ty. The second band sits 48 pixels
      // below the first.
      constexpr Band bands[] = {{30, 34, clTeal, "外壁", 26}, {78, 82, clPurple, "内壁(間仕切)", 74}};
      for (const Band& b : bands) {
        Solid(c, b.colour, 1);
        // The bar is filled in its own colour. The brush is cleared again before the texts are
        // drawn.
        c.Brush = TBrush{b.colour, BrushStyle::Solid};
        c.Rectangle(6, b.y1, 24, b.y2);
        c.Brush.Style = BrushStyle::Clear;
        Texts(c, {{32, b.ty, b.name}, {32, b.ty + 16, kLeftDrag}, {32, b.ty + 32, kRightErase}});
      }
      break;
    }
    case Legend::Openings:
      for (const OpeningSample& s : kOpeningSamples) {
        Solid(c, s.colour, 2);
        c.Brush.Style = BrushStyle::Clear;
        c.DrawLine(6, s.y, 24, s.y);
        // mid = 6 + 18/2 = 15, the centre of the sample line. Two ticks are drawn at 13 and 17.
        const int mid = 6 + (24 - 6) / 2;
        if (s.ticks == 1) c.DrawLine(mid, s.y + 3, mid, s.y - 3);
        if (s.ticks == 2) {
          c.DrawLine(mid - 2, s.y + 3, mid - 2, s.y - 3);
          c.DrawLine(mid + 2, s.y + 3, mid + 2, s.y - 3);
        }
        Texts(c, {{32, s.y - 6, s.name}, {32, s.y + 10, kLeftDrag}, {32, s.y + 26, kRightErase}});
      }
      break;
    case Legend::RoomNames:
      Texts(c, {{6, 16, "[室名入力]"},
                {6, 32, "左Clickで入力位置指定"},
                {6, 48, "室名Boxから室名選択"},
                {6, 64, "室名頭上右Clickで削除"},
                {6, 96, "[画面清掃]"},
                {6, 112, "グリッド上を右Click"}});
      break;
    case Legend::Slabs:
      Solid(c, clBlue, 3);
      // A silver-filled rectangle with a 3-pixel blue outline.
      c.Brush = TBrush{clSilver, BrushStyle::Solid};
      c.Rectangle(6, 32, 24, 64);
      c.TextOut(32, 32, "床版矩形 ");
      break;
    case Legend::LiveLoad1F:
    case Legend::LiveLoad2F:
      Solid(c, clMaroon, 3);
      c.Brush = TBrush{clSilver, BrushStyle::Solid};
      c.Rectangle(6, 32, 24, 64);
      // Both live-load legends draw the same maroon sample. Only the first text line differs.
      Texts(c, {{32, 32, legend == Legend::LiveLoad1F ? "１階用積載矩形" : "2階用積載矩形"},
                {32, 48, "(積載なし"},
                {32, 64, "バルコニー用"},
                {32, 80, "居住室、宿泊室"},
                {32, 96, "小屋裏床下収納"},
                {32, 112, "事務室など）"}});
      break;
    case Legend::GableWalls:
      for (const GableSample& g : kGableSamples) {
        Solid(c, g.pen, 3);
        c.Brush = TBrush{g.fill, BrushStyle::Solid};
        c.Polygon({g.a, g.b, g.apex});
        // Only the brush colour changes here. The style stays solid from the polygon fill.
        c.Brush.Color = clSilver;
        c.TextOut(g.t1.x, g.t1.y, g.t1.s);
        // t2 is set only for the right-triangle samples.
        if (g.t2.s) c.TextOut(g.t2.x, g.t2.y, g.t2.s);
      }
      break;
    case Legend::Roofs:
      Solid(c, clPurple, 3);
      c.Brush.Style = BrushStyle::Clear;
      c.Rectangle(6, 32, 24, 64);
      Texts(c, {{32, 32, "屋根矩形を示す"}, {32, 48, "(添数字は種別"}});
      break;
  }
}

}  // namespace clt
