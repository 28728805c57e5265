// The general items sheet: the planner, the project data, floor areas and
// heights, and the make-up and self-weights of the building parts as ruled
// tables, on a grid of 107.48 x 60 page units.
#include <array>

#include "generalitems/TForm_Ippan.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"
#include "printing/Sheets.h"

namespace clt {

namespace {

// One line of the project table: Row is the grid row that takes both the label and the value, and
// Slot indexes GeneralItems. Rows with Slot 0 are picked out by their row number in
// PrintGeneralItems: 12 is the plan type, 13 the fire class and 23 the grid module.
struct ProjectRow {
  int Row;
  const char* Label;
  int Slot;  // 0: the row's value is worked out below
};

// Labels and general-items slots of the project table (values at C6).
constexpr std::array<ProjectRow, 14> kProjectRows = {{
    {10, "計画名", 2}, {11, "計画地", 22}, {12, "プラン型", 0}, {13, "耐火・準耐火", 0},
    {14, "階　数", 23}, {15, "用　途", 24}, {16, "地階・地下", 25}, {17, "基礎仕様", 26},
    {18, "地　盤", 27}, {19, "地盤種(Rt用)", 28}, {20, "地　形", 29}, {21, "積雪深", 35},
    {22, "地震地域係数", 36}, {23, "グリッド", 0},
}};

// A slot that holds "1" names the row's value.
struct FlagText {
  int Slot;
  const char* Text;
};
// Each entry whose slot holds the text "1" prints its Text at C(6) on the row. If more than one
// slot holds "1", the texts print at the same point.
constexpr std::array<FlagText, 3> kPlanTypes = {{{5, "小屋裏2･3階"}, {6, "外殻CLTプラン"}, {7, "センターコアプラン"}}};
constexpr std::array<FlagText, 3> kFireClasses = {{{40, "耐火・準耐火被覆"}, {41, "燃えしろ準耐火"}, {42, "耐火・準耐火なし"}}};

// Label and GeneralItems slot pairs. They print on rows 10 to 13 in the right half of the project
// table, label at C(15) and value at C(19) - P(30).
constexpr std::array<std::pair<const char*, int>, 4> kFloorAreas = {
    {{"1階床面積", 13}, {"2階床面積", 14}, {"延床面積", 18}, {"建築面積", 19}}};

// Box is a pointer to a combo box member of the form, read through f.*Box, so the printed height
// is whatever text the form shows.
struct HeightRow {
  const char* Label;
  TComboBox TForm_Ippan::*Box;
  const char* Unit;
};
const std::array<HeightRow, 6> kHeights = {{
    {"最高の高さ", &TForm_Ippan::ComboBox38, "m"}, {"軒高", &TForm_Ippan::ComboBox39, "m"},
    {"2F階高", &TForm_Ippan::ComboBox42, "m"}, {"1F階高", &TForm_Ippan::ComboBox43, "m"},
    {"土台天", &TForm_Ippan::ComboBox44, "m"}, {"屋根勾配", &TForm_Ippan::ComboBox45, "/10"},
}};

// Row is the first of three grid rows, one per layer. Makeup and the first three Weights print on
// Row, Row + 1 and Row + 2, and Weights[3], the total, goes on Row + 2 beside "計".
struct PartRow {
  int Row;
  const char* Name;
  std::array<const char*, 3> Layers;
  std::array<TComboBox TForm_Ippan::*, 3> Makeup;
  std::array<TEdit TForm_Ippan::*, 4> Weights;  // three layers and the total
};
using F = TForm_Ippan;
constexpr std::array<const char*, 3> kWallLayers = {"外部仕上", "骨組", "内部仕上"};
// Rows step by three from 26, so the last part fills rows 44 to 46, inside the rules drawn for
// rows 26 to 48.
const std::array<PartRow, 7> kParts = {{
    {26, "外壁(1)", kWallLayers, {&F::ComboBox6, &F::ComboBox7, &F::ComboBox8}, {&F::Edit25, &F::Edit26, &F::Edit27, &F::Edit28}},
    {29, "外壁(2)", kWallLayers, {&F::ComboBox9, &F::ComboBox10, &F::ComboBox11}, {&F::Edit29, &F::Edit30, &F::Edit31, &F::Edit32}},
    {32, "内壁(1)", kWallLayers, {&F::ComboBox12, &F::ComboBox13, &F::ComboBox14}, {&F::Edit33, &F::Edit34, &F::Edit35, &F::Edit36}},
    {35, "内壁(2)", kWallLayers, {&F::ComboBox15, &F::ComboBox16, &F::ComboBox17}, {&F::Edit37, &F::Edit38, &F::Edit39, &F::Edit40}},
    {38, "屋根", {"仕上・耐火", "小屋梁、CLT", "耐火・仕上"}, {&F::ComboBox53, &F::ComboBox54, &F::ComboBox55}, {&F::Edit64, &F::Edit65, &F::Edit66, &F::Edit67}},
    {41, "床(1)", {"仕上・耐火", "骨組", "耐火・仕上"}, {&F::ComboBox56, &F::ComboBox57, &F::ComboBox58}, {&F::Edit68, &F::Edit69, &F::Edit70, &F::Edit71}},
    {44, "床(2)", {"仕上・耐火", "骨組", "耐火・仕上"}, {&F::ComboBox59, &F::ComboBox60, &F::ComboBox61}, {&F::Edit72, &F::Edit73, &F::Edit74, &F::Edit75}},
}};

}  // namespace

// Reads ctx.model for slot values and ctx.ippan for form fields, and draws everything between
// job.Header() and job.End().
void PrintGeneralItems(SheetContext& ctx) {
  const ProjectModel& m = ctx.model;
  const TForm_Ippan& f = ctx.ippan;
  // Slot values are compared as text, "0" and "1", not as numbers.
  auto slot = [&](int s) -> const std::string& { return m.GeneralItems[static_cast<size_t>(s)]; };

  SheetJob job(ctx, SheetId::GeneralItems);
  job.Header();
  const long double k = job.K();
  // C and R turn grid columns and rows into device units through the job scale k. For example,
  // with k = 1, C(3) = trunc(322.44) = 322 and R(4) = 240.
  auto C = [&](int i) { return static_cast<int>(Trunc(107.48L * i * k)); };
  auto R = [&](int j) { return static_cast<int>(Trunc(60 * j * k)); };
  auto P = [&](int p) { return job.P(p); };
  Canvas& c = job.C();
  auto hline = [&](int y, int x1, int x2) {
    c.MoveTo(x1, y);
    c.LineTo(x2, y);
  };
  auto vline = [&](int x, int y1, int y2) {
    c.MoveTo(x, y1);
    c.LineTo(x, y2);
  };

  job.TitleAtPixels({C(3), R(4)}, {C(9), R(4)}, {C(19), R(4)});

  // Planner box, thin.
  c.Pen.Width = 1;
  // Each rule sits P(10) above its row, so the text printed at R(7) and R(8) falls between two
  // rules.
  for (int j : {7, 8, 9}) hline(R(j) - P(10), C(11) - P(60), C(21));
  for (int x : {C(11) - P(60), C(14) - P(30), C(21)}) vline(x, R(7) - P(10), R(9) - P(10));
  // A slot holding "0" counts as empty and prints nothing.
  auto valueOrEmpty = [&](int s) { return slot(s) == "0" ? std::string() : slot(s); };
  c.TextOut(C(11), R(7), "計画者住所");
  c.TextOut(C(14), R(7), valueOrEmpty(3));
  c.TextOut(C(11), R(8), "計画者氏名");
  c.TextOut(C(14), R(8), valueOrEmpty(4));

  // The pen is reset before width 2 is set, so nothing carries over from the planner box. The
  // clear brush keeps text from painting over the rules.
  c.Pen = TPen{};
  c.Pen.Width = 2;
  c.Brush.Style = BrushStyle::Clear;

  for (const ProjectRow& row : kProjectRows) {
    c.TextOut(C(3), R(row.Row), row.Label);
    // Captures the current row, so the flag text lands on the row being printed.
    auto flags = [&](const std::array<FlagText, 3>& list) {
      for (const FlagText& ft : list)
        if (slot(ft.Slot) == "1") c.TextOut(C(6), R(row.Row), ft.Text);
    };
    if (row.Row == 12) flags(kPlanTypes);
    else if (row.Row == 13) flags(kFireClasses);
    else if (row.Row == 23) c.TextOut(C(6), R(row.Row), "@" + IntToStr(m.GridModule));
    else if (row.Slot == 2 || row.Slot == 22) {
      if (slot(row.Slot) != "0") c.TextOut(C(6), R(row.Row), slot(row.Slot));
    } else {
      c.TextOut(C(6), R(row.Row), slot(row.Slot));
    }
  }

  // Rows 10 to 24 and 26 to 48 are ruled. No rule is drawn at row 25, where the parts heading
  // sits.
  for (int j = 10; j <= 24; ++j) hline(R(j) - P(10), C(2) + P(60), C(21));
  for (int j = 26; j <= 48; ++j) hline(R(j) - P(10), C(2) + P(60), C(21));
  // The C(12) - P(30) divider, which separates the project data from the areas and heights, runs
  // only from row 10 to row 24.
  for (int x : {C(2) + P(60), C(6) - P(30), C(12) - P(30), C(21)}) vline(x, R(10) - P(10), R(24) - P(10));
  c.TextOut(C(12), R(10), "床面積等");
  for (size_t i = 0; i < kFloorAreas.size(); ++i) {
    const int y = R(10 + static_cast<int>(i));
    c.TextOut(C(15), y, kFloorAreas[i].first);
    c.TextOut(C(19) - P(30), y, slot(kFloorAreas[i].second));
    c.TextOut(C(20), y, "m");
    // Prints the squared mark as a superscript "2" in size 6, raised P(3), then goes back to size
    // 10.
    c.Font.Size = 6;
    c.TextOut(C(20) + P(30), y - P(3), "2");
    c.Font.Size = 10;
  }

  // The parts table has only three verticals. They are drawn in two spans, rows 26 to 33 here and
  // rows 33 to 48 further down.
  for (int x : {C(2) + P(60), C(6) - P(30), C(21)}) vline(x, R(26) - P(10), R(33) - P(10));

  // Heights follow the floor areas: rows 14 to 19 in the same columns.
  c.TextOut(C(12), R(14), "高さ関係");
  for (size_t i = 0; i < kHeights.size(); ++i) {
    const int y = R(14 + static_cast<int>(i));
    c.TextOut(C(15), y, kHeights[i].Label);
    c.TextOut(C(19) - P(30), y, (f.*kHeights[i].Box).Text());
    c.TextOut(C(20), y, kHeights[i].Unit);
  }

  c.TextOut(C(3), R(25), "部位の仕様と自重");
  c.TextOut(C(19) + P(60), R(25), "N/㎡");
  for (const PartRow& part : kParts) {
    c.TextOut(C(3), R(part.Row), part.Name);
    for (int l = 0; l < 3; ++l) {
      const int y = R(part.Row + l);
      c.TextOut(C(6), y, part.Layers[static_cast<size_t>(l)]);
      c.TextOut(C(10), y, (f.*part.Makeup[static_cast<size_t>(l)]).Text());
      c.TextOut(C(15), y, (f.*part.Weights[static_cast<size_t>(l)]).Text());
    }
    c.TextOut(C(19) - P(60), R(part.Row + 2), "計");
    // Weights[3] is the part's total, printed on the third layer row.
    c.TextOut(C(19) + P(60), R(part.Row + 2), (f.*part.Weights[3]).Text());
  }

  for (int x : {C(2) + P(60), C(6) - P(30), C(21)}) vline(x, R(33) - P(10), R(48) - P(10));
  job.End();
}

}  // namespace clt
