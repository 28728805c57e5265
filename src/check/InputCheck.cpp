#include "check/InputCheck.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>
#include <vector>

#include "check/GridLabels.h"
#include "check/RequiredStrength.h"
#include "generalitems/TForm_Ippan.h"
#include "model/EvaluationInputs.h"
#include "model/GeneralItemRules.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt {

namespace {

// Test 27: the text for each ComboBox75 entry a building without fire
// rating must not have.
const char* UnratedFireSpecText(int index) {
  switch (index) {
    case 0: return "耐火・準耐火なし建物ですが、2階外壁を耐火被覆にしています";
    case 2: return "耐火・準耐火なし建物ですが、2階外壁を燃え代準耐火にしています";
    default: return "耐火・準耐火なし建物ですが、2階外壁を準耐火被覆にしています";
  }
}

// Tests 24..27: the message for a fire class and ComboBox75 entry that do
// not fit together, or nullptr. An index outside 0..3 fits every class.
const char* FireSpecMismatch(int fireClass, int index) {
  if (index < 0 || index > 3) return nullptr;
  switch (fireClass) {
    case 6: return index <= 1 ? "耐火建物ですが、2階外壁を耐火仕様にしていません" : nullptr;
    case 7: return index <= 2 ? "準耐火被覆建物ですが、2階外壁を準耐火被覆にしていません" : nullptr;
    case 8:
      return index != 2 ? "燃え代準耐火建物ですが、2階外壁を燃え代準耐火にしていません" : nullptr;
    case 9: return index != 1 ? UnratedFireSpecText(index) : nullptr;
    default: return nullptr;
  }
}

// What a low-rise wooden building can have; anything outside is a typing
// slip, and would reach the results. A habitable room needs a ceiling of at
// least 2.1 m (the building code), so no storey, eaves or top of a building
// that holds one is lower.
struct Range {
  long double Lo, Hi;
  bool LoOpen;        // Lo itself is out
  const char* Shown;  // the range in the memo line
};
// Taller buildings need a time-history analysis; the window offers 3.0 .. 16.0.
constexpr Range kBuildingHeight{2.1L, 60.0L, false, "2.1～60 m"};
constexpr Range kStoreyHeight{2.1L, 10.0L, false, "2.1～10 m"};  // the window offers 2.5 .. 3.5
// A 0 in these three is missing (see the check), so their ranges leave it out.
constexpr Range kSillHeight{0.0L, 3.0L, true, "0 を超え 3 m 以下"};    // ground to sill top; the window offers 0.3 .. 1.3
constexpr Range kOverhang{0.0L, 3.0L, true, "0 を超え 3 m 以下"};      // eaves and verge; the window offers 0.3 .. 0.9
constexpr Range kRoofPitch{0.0L, 20.0L, true, "0 を超え 20 寸 以下"};  // about 63 degrees; the window offers up to 10
// A 40 cm concrete slab; the window computes 1000s.
constexpr Range kSelfWeight{0.0L, 10000.0L, true, "0 を超え 10000 N/㎡ 以下"};

// Blank, or a number that is 0: a value nobody has entered yet.
bool MissingOrZero(const std::string& text) {
  long double v = 0.0L;
  return IsBlankText(text) || (TryStrToFloat(text, v) && v == 0.0L);
}

bool InRange(const std::string& text, const Range& range, long double& v) {
  return TryStrToFloat(text, v) && std::isfinite(v) && v <= range.Hi && (range.LoOpen ? v > range.Lo : v >= range.Lo);
}

// The memo line for a value that is there but cannot be evaluated: not a
// number, not finite or outside `range`. Empty when the value is fine or
// missing (missing has its own line).
std::string ImpossibleValue(const std::string& name, const std::string& text, const Range& range) {
  long double v = 0.0L;
  if (IsBlankText(text) || InRange(text, range, v)) return "";
  if (!TryStrToFloat(text, v)) return name + "の入力「" + text + "」が数値ではありません";
  return name + "「" + text + "」が範囲外です（" + range.Shown + "）";
}

// The memo line for a choice whose text is none of its items (the boxes
// accept typed text, and the evaluation would keep the previous choice).
// Empty when the text is one of them or empty (empty has its own line).
std::string UnknownChoice(const std::string& name, const std::string& text, const std::vector<std::string>& items) {
  if (text.empty() || std::find(items.begin(), items.end(), text) != items.end()) return "";
  std::string list;
  for (const std::string& item : items) list += (list.empty() ? "" : "、") + item;
  return name + "「" + text + "」が選択肢（" + list + "）にありません";
}

// Marks the storey-2 walls of a direction that stand on a storey-1 CLT wall
// of the same kind and end points; true when a storey-2 CLT wall stands on none.
bool UnmatchedUpperCltWalls(ProjectModel& m, int dir) {
  auto& upper = m.WallList[2][static_cast<size_t>(dir)];
  const auto& lower = m.WallList[1][static_cast<size_t>(dir)];
  const int nUpper = m.WallCount[2][static_cast<size_t>(dir)];
  const int nLower = m.WallCount[1][static_cast<size_t>(dir)];
  for (int j = 1; j <= nUpper; ++j) upper[static_cast<size_t>(j)].Mark = 0;
  for (int i = 1; i <= nLower; ++i) {
    const TWallRec& a = lower[static_cast<size_t>(i)];
    if (!IsCltWall(a.Kind)) continue;
    for (int j = 1; j <= nUpper; ++j) {
      TWallRec& b = upper[static_cast<size_t>(j)];
      if (b.X1 > 0 && b.X1 == a.X1 && b.Y1 == a.Y1 && b.X2 == a.X2 && b.Y2 == a.Y2 && b.Kind == a.Kind) b.Mark = 1;
    }
  }
  for (int j = 1; j <= nUpper; ++j) {
    const TWallRec& b = upper[static_cast<size_t>(j)];
    if (IsCltWall(b.Kind) && b.Mark == 0) return true;
  }
  return false;
}

// CLT walls on the top grid line (Y34) or the right grid line (X21) lie on
// no frame line: their strength would count in the storey total only.
void ReportWallsOffFrameLines(ProjectModel& m, std::vector<std::string>& memo) {
  for (int s = 1; s <= m.StoreyCount && s <= 2; ++s) {
    const std::string storey = IntToStr(s) + "階";
    const TWallTable& xs = m.WallTable[static_cast<size_t>(s)][DirX];
    for (int r = 1; r <= m.WallTableCount[static_cast<size_t>(s)][DirX]; ++r) {
      const TWallTableRow& row = xs[static_cast<size_t>(r)];
      if (StrToInt(row[wt::Y1]) != 36) continue;
      memo.push_back(storey + "X方向CLT壁（" + XLabel(StrToInt(row[wt::X1])) + "～" + XLabel(StrToInt(row[wt::X2])) +
                     "）が上端の通りY34上にあります：この通りの壁は評価できません");
    }
    const TWallTable& ys = m.WallTable[static_cast<size_t>(s)][DirY];
    for (int r = 1; r <= m.WallTableCount[static_cast<size_t>(s)][DirY]; ++r) {
      const TWallTableRow& row = ys[static_cast<size_t>(r)];
      if (StrToInt(row[wt::X1]) != 828) continue;
      memo.push_back(storey + "Y方向CLT壁（" + YLabel(StrToInt(row[wt::Y1])) + "～" + YLabel(StrToInt(row[wt::Y2])) +
                     "）が右端の通りX21上にあります：この通りの壁は評価できません");
    }
  }
}

// The one selected fire class (6..9), 0 when none is.
int SelectedFireClass(const TForm_Ippan& f) {
  if (f.RadioButton6.Checked()) return 6;
  if (f.RadioButton7.Checked()) return 7;
  if (f.RadioButton8.Checked()) return 8;
  if (f.RadioButton9.Checked()) return 9;
  return 0;
}

// FNV-1a over the bytes fed in.
struct Digest {
  uint64_t h = 1469598103934665603ULL;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ULL;
  }
  void Text(std::string_view s) {
    const uint64_t n = s.size();
    Bytes(&n, sizeof n);
    Bytes(s.data(), s.size());
  }
  template <class T>
  void Value(const T& v) {
    Bytes(&v, sizeof v);
  }
};

}  // namespace

CheckEntries ReadCheckEntries(const TForm_Ippan& f) {
  CheckEntries e;
  e.StoreyCount = f.ComboBox1.Text();
  e.Ground = f.ComboBox22.Text();
  e.SoilForRt = f.ComboBox23.Text();
  e.ZoneFactor = f.ComboBox26.Text();
  e.GridModule = f.ComboBox27.Text();
  e.MaxHeight = f.ComboBox38.Text();
  e.EavesHeight = f.ComboBox39.Text();
  e.StoreyHeight2F = f.ComboBox42.Text();
  e.StoreyHeight1F = f.ComboBox43.Text();
  e.SillHeight = f.ComboBox44.Text();
  e.RoofPitch = f.ComboBox45.Text();
  e.Overhang = f.ComboBox49.Text();
  e.SelfWeights = {f.Edit67.Text(), f.Edit28.Text(), f.Edit32.Text(), f.Edit36.Text(),
                   f.Edit40.Text(), f.Edit71.Text(), f.Edit75.Text()};
  e.FireClass = SelectedFireClass(f);
  e.FireSpecIndex = f.ComboBox75.ItemIndex();
  e.ExtCltChoice = f.ComboBox7.Text();
  e.IntCltChoice = f.ComboBox13.Text();
  return e;
}

void CheckInputCompleteness(ProjectModel& m, const CheckEntries& e, const PlanOverlaps& overlaps) {
  if (!m.InputCheckDone) return;
  const int n = m.StoreyCount;
  if (n != 1 && n != 2) return;
  m.InputCheckFailed = false;

  // The required strength's first steps; their results stay in the model.
  // A self-weight that is not a number stops them; its own test below
  // reports it, so the check goes on.
  try {
    CalcUnitLoads(m);
    if (n == 1) CalcPartAreasOneStorey(m);
    else CalcPartAreasTwoStorey(m, MeasurePartAreas(m, 1));
  } catch (const EConvertError&) {
  }

  std::vector<std::string>& memo = m.Results.CheckMemo;
  const size_t before = memo.size();
  auto test = [&](bool failed, const char* text) {
    if (failed) memo.emplace_back(text);
  };
  const auto& gi = m.GeneralItems;
  const bool two = n == 2;

  test(gi[2] == "0", "計画名の入力がありません");
  test(gi[5] == "0" && gi[6] == "0" && gi[7] == "0" && gi[8] == "0" && gi[9] == "0" && gi[10] == "0",
       "プラン型の選択がありません");
  auto line = [&](const std::string& text) {
    if (!text.empty()) memo.push_back(text);
  };
  test(e.StoreyCount.empty(), "階数の入力がありません");
  line(UnknownChoice("階数", e.StoreyCount, kStoreyCountItems));
  test(e.Ground.empty(), "地盤の入力がありません");
  line(UnknownChoice("地盤", e.Ground, kGroundItems));
  test(e.SoilForRt.empty(), "Rt用地盤種の入力がありません");
  line(UnknownChoice("Rt用地盤種", e.SoilForRt, kSoilForRtItems));
  test(m.SoilType < 1 || m.SoilType > 3, "地盤（1種2種3種）の入力がありません");
  test(e.ZoneFactor.empty(), "地震地域係数の入力がありません");
  line(UnknownChoice("地震地域係数", e.ZoneFactor, kZoneFactorItems));
  test(e.GridModule.empty(), "グリッドの入力がありません");
  line(UnknownChoice("グリッド", e.GridModule, kGridModuleItems));
  // A value that is blank or 0 is missing (named where `tested`), any other
  // one must be a number within `range`. A storey height of 0 has lines of
  // its own.
  auto entry = [&](const std::string& name, const std::string& text, const Range& range, bool tested = true) {
    if (!MissingOrZero(text)) line(ImpossibleValue(name, text, range));
    else if (tested) memo.push_back(name + "の入力がありません");
  };
  entry("最高の高さ", e.MaxHeight, kBuildingHeight);
  entry("軒高", e.EavesHeight, kBuildingHeight);
  if (long double top = 0.0L, eaves = 0.0L; InRange(e.MaxHeight, kBuildingHeight, top) &&
                                             InRange(e.EavesHeight, kBuildingHeight, eaves) && top < eaves)
    memo.push_back("最高の高さ「" + e.MaxHeight + "」が軒高「" + e.EavesHeight + "」より低くなっています");
  // A storey height is tested twice: its field empty, and its value 0 (an
  // empty field is collected as 0, so an empty one fails both).
  auto storeyHeight = [&](const std::string& name, const std::string& text, long double value) {
    if (IsBlankText(text)) memo.push_back(name + "の入力がありません");
    if (value == 0.0L) memo.push_back(name + "の入力が「0」です");
    else if (!MissingOrZero(text)) line(ImpossibleValue(name, text, kStoreyHeight));
  };
  if (two) storeyHeight("2階階高", e.StoreyHeight2F, m.StoreyHeight[2]);
  // Storey 1's height enters the evaluation of both storey counts.
  storeyHeight("1階階高", e.StoreyHeight1F, m.StoreyHeight[1]);
  // A save writes "0" for an empty sill, roof pitch or eaves field and none
  // of their lists offers 0: a 0 there is one nobody has entered, missing
  // before a save and after it alike. A roof pitch of 0 would evaluate a
  // pitched roof as flat, without its gable walls.
  entry("土台天高さ", e.SillHeight, kSillHeight, !two);  // tested for one storey only
  entry("屋根勾配", e.RoofPitch, kRoofPitch);
  entry("1階屋根軒の出、けらばの出", e.Overhang, kOverhang);
  // A self-weight of 0 is one the window has not computed yet: missing.
  static constexpr const char* kWeightNames[7] = {"屋根部位", "外壁(1)", "外壁(2)", "内壁(1)",
                                                  "内壁(2)",  "床部(1)", "床部(2)"};
  for (size_t i = 0; i < 7; ++i) entry(std::string(kWeightNames[i]) + "自重", e.SelfWeights[i], kSelfWeight);
  if (two) {
    if (const char* text = FireSpecMismatch(e.FireClass, e.FireSpecIndex)) test(true, text);
    test(UnmatchedUpperCltWalls(m, DirX), "2階X方向CLT壁が1階CLT耐力壁と一致していません");
    test(UnmatchedUpperCltWalls(m, DirY), "2階Y方向CLT壁が1階CLT耐力壁と一致していません");
    test(m.SlabRectCount[1] < 1, "１階の上階床矩形の入力が不十分です");
  }
  test(m.LiveLoadRectCount[1] < 1, "1階の上階積載矩形の入力が不十分です");
  test(two && m.LiveLoadRectCount[2] < 1, "2階の上階積載矩形の入力が不十分です");

  // The CLT thicknesses: any text but one of the three entries would leave
  // the CLT walls without strength and their core without weight.
  for (const auto& [name, text] : {std::pair{"外壁(1)-CLT壁の仕様", &e.ExtCltChoice},
                                   std::pair{"内壁(1)-CLT壁の仕様", &e.IntCltChoice}}) {
    if (text->empty()) memo.push_back(std::string(name) + "の入力がありません");
    else if (std::find(kCltCoreItems.begin(), kCltCoreItems.end(), *text) == kCltCoreItems.end())
      memo.push_back(name + ("「" + *text + "」が選択肢（CLT厚90x1枚～3枚）にありません"));
  }
  ReportWallsOffFrameLines(m, memo);
  // Entries the editor would have refused or trimmed: counted twice.
  memo.insert(memo.end(), overlaps.Lines.begin(), overlaps.Lines.end());

  if (memo.size() > before) m.InputCheckFailed = true;
}

uint64_t ProjectFingerprint(const ProjectModel& m, const CheckEntries& e) {
  Digest d;
  d.Value(EvaluationInputsDigest(m));  // plan, storey count, general items but the names
  d.Text(m.GeneralItems[2]);           // the plan name is tested too
  for (const std::string* t : {&e.StoreyCount, &e.Ground, &e.SoilForRt, &e.ZoneFactor, &e.GridModule, &e.MaxHeight, &e.EavesHeight,
                               &e.StoreyHeight2F, &e.StoreyHeight1F, &e.SillHeight, &e.RoofPitch, &e.Overhang,
                               &e.ExtCltChoice, &e.IntCltChoice})
    d.Text(*t);
  for (const std::string& w : e.SelfWeights) d.Text(w);
  d.Value(e.FireClass);
  d.Value(e.FireSpecIndex);
  return d.h;
}

void ClearWallSummaryGrids(ProjectModel& m) {
  for (int storey : {2, 1}) {
    StringGrid& grid = m.Results.Grid(storey == 2 ? "StringGrid21" : "StringGrid11");
    const int rows = m.WallTableCount[static_cast<size_t>(storey)][DirX] + m.WallTableCount[static_cast<size_t>(storey)][DirY];
    for (int r = 1; r <= rows; ++r) {
      grid.SetCell(0, r, storey == 2 ? "2F" : "1F");
      for (int c = 1; c <= 5; ++c) grid.SetCell(c, r, "");
    }
  }
}

}  // namespace clt
