/*
 * Tests the input completeness check on projects built by the CompleteProject fixture. Each test
 * calls Make, changes inputs in the model or in the check entries, runs Check and compares the
 * memo with the exact expected lines, in order. A check with lines must set InputCheckFailed.
 * Single breakages come from a static table walked by one test. Other tests cover typed texts that
 * match no list item, values at their limits, empty and zero fields, the order of several
 * failures, the storey count, upper-wall marks, a call without a pending check and the clearing of
 * the wall summary grids.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "check_fixture.h"
#include "generalitems/TForm_Ippan.h"
#include "platform/Numbers.h"

namespace clt::testing {
namespace {

using Lines = std::vector<std::string>;
using InputCompleteness = CompleteProject;

// Both storey counts must give an empty memo straight from Make. That way, any line a later test
// expects comes from its own change alone.
TEST_F(InputCompleteness, CompleteProjectsPass) {
  for (int storeys : {1, 2}) {
    SCOPED_TRACE(storeys);
    Make(storeys);
    EXPECT_EQ(Check(), Lines{});
    EXPECT_FALSE(m->InputCheckFailed);
  }
}

// Each case breaks exactly one input of a complete project.
struct Breakage {
  // Shown in the trace, and compared by text to single out the one case that expects two lines.
  const char* what;
  // Storey count given to Make before breakIt runs.
  int storeys;
  // Changes the model, the entries or both, leaving every other input complete.
  std::function<void(ProjectModel&, CheckEntries&)> breakIt;
  // The only memo line this breakage may produce.
  const char* text;
};

// Built once on first call. The lambdas capture nothing, so every test can reuse the same cases.
const std::vector<Breakage>& Breakages() {
  static const std::vector<Breakage> cases = {
      {"plan name", 1, [](ProjectModel& m, CheckEntries&) { m.GeneralItems[2] = "0"; }, "計画名の入力がありません"},
      {"plan type", 2, [](ProjectModel& m, CheckEntries&) { m.GeneralItems[5] = "0"; }, "プラン型の選択がありません"},
      {"storey count", 1, [](ProjectModel&, CheckEntries& e) { e.StoreyCount = ""; }, "階数の入力がありません"},
      {"ground", 1, [](ProjectModel&, CheckEntries& e) { e.Ground = ""; }, "地盤の入力がありません"},
      {"soil for Rt", 1, [](ProjectModel&, CheckEntries& e) { e.SoilForRt = ""; }, "Rt用地盤種の入力がありません"},
      {"soil type", 2, [](ProjectModel& m, CheckEntries&) { m.SoilType = 4; }, "地盤（1種2種3種）の入力がありません"},
      {"zone", 1, [](ProjectModel&, CheckEntries& e) { e.ZoneFactor = ""; }, "地震地域係数の入力がありません"},
      {"grid", 1, [](ProjectModel&, CheckEntries& e) { e.GridModule = ""; }, "グリッドの入力がありません"},
      {"max height", 1, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = ""; }, "最高の高さの入力がありません"},
      {"eaves height", 2, [](ProjectModel&, CheckEntries& e) { e.EavesHeight = ""; }, "軒高の入力がありません"},
      {"roof weight", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[0] = "0"; }, "屋根部位自重の入力がありません"},
      {"ext wall (1)", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[1] = "0"; }, "外壁(1)自重の入力がありません"},
      {"ext wall (2) not a number", 2,
       [](ProjectModel& m, CheckEntries& e) { e.SelfWeights[2] = m.GeneralItems[155] = "5OO"; },
       "外壁(2)自重の入力「5OO」が数値ではありません"},
      {"int wall (1) negative", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[3] = "-5"; },
       "内壁(1)自重「-5」が範囲外です（0 を超え 10000 N/㎡ 以下）"},
      {"roof weight beyond any building", 2, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[0] = "1e4000"; },
       "屋根部位自重「1e4000」が範囲外です（0 を超え 10000 N/㎡ 以下）"},
      {"floor (1) weight above the limit", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[5] = "10000.5"; },
       "床部(1)自重「10000.5」が範囲外です（0 を超え 10000 N/㎡ 以下）"},
      {"max height 0", 1, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = "0"; }, "最高の高さの入力がありません"},
      {"max height blank", 2, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = " "; }, "最高の高さの入力がありません"},
      {"eaves height 0.0", 1, [](ProjectModel&, CheckEntries& e) { e.EavesHeight = "0.0"; }, "軒高の入力がありません"},
      {"max height below the least", 2, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = "2.09"; },
       "最高の高さ「2.09」が範囲外です（2.1～60 m）"},
      {"eaves height a hair above 0", 1, [](ProjectModel&, CheckEntries& e) { e.EavesHeight = "1e-300"; },
       "軒高「1e-300」が範囲外です（2.1～60 m）"},
      {"max height below the eaves", 1, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = "5.9"; },
       "最高の高さ「5.9」が軒高「6.0」より低くなっています"},
      {"1F height a hair above 0", 2,
       [](ProjectModel& m, CheckEntries& e) {
         // The typed text and the collected StoreyHeight are set together, so model and entry
         // agree. The memo quotes the text, "1e-300".
         e.StoreyHeight1F = "1e-300";
         m.StoreyHeight[1] = 1e-300L;
       },
       "1階階高「1e-300」が範囲外です（2.1～10 m）"},
      {"2F height 0.0001", 2,
       [](ProjectModel& m, CheckEntries& e) {
         e.StoreyHeight2F = "0.0001";
         m.StoreyHeight[2] = 0.0001L;
       },
       "2階階高「0.0001」が範囲外です（2.1～10 m）"},
      {"max height negative", 1, [](ProjectModel&, CheckEntries& e) { e.MaxHeight = "-8"; },
       "最高の高さ「-8」が範囲外です（2.1～60 m）"},
      {"eaves height huge", 2, [](ProjectModel&, CheckEntries& e) { e.EavesHeight = "1e300"; },
       "軒高「1e300」が範囲外です（2.1～60 m）"},
      {"2F height too tall", 2, [](ProjectModel&, CheckEntries& e) { e.StoreyHeight2F = "10.1"; },
       "2階階高「10.1」が範囲外です（2.1～10 m）"},
      {"1F height negative", 2,
       [](ProjectModel& m, CheckEntries& e) {
         // Text and model value change together again; the line quotes the negative value as
         // typed.
         e.StoreyHeight1F = "-2.9";
         m.StoreyHeight[1] = -2.9L;
       },
       "1階階高「-2.9」が範囲外です（2.1～10 m）"},
      {"sill above 3 m", 1, [](ProjectModel&, CheckEntries& e) { e.SillHeight = "3.5"; },
       "土台天高さ「3.5」が範囲外です（0 を超え 3 m 以下）"},
      {"roof pitch typed as text", 1, [](ProjectModel&, CheckEntries& e) { e.RoofPitch = "4寸"; },
       "屋根勾配の入力「4寸」が数値ではありません"},
      {"roof pitch negative", 1, [](ProjectModel&, CheckEntries& e) { e.RoofPitch = "-4"; },
       "屋根勾配「-4」が範囲外です（0 を超え 20 寸 以下）"},
      {"sill negative, two storeys", 2, [](ProjectModel&, CheckEntries& e) { e.SillHeight = "-0.5"; },
       "土台天高さ「-0.5」が範囲外です（0 を超え 3 m 以下）"},
      {"eaves overhang typed as text", 2, [](ProjectModel&, CheckEntries& e) { e.Overhang = "60cm"; },
       "1階屋根軒の出、けらばの出の入力「60cm」が数値ではありません"},
      {"eaves overhang -1", 1, [](ProjectModel&, CheckEntries& e) { e.Overhang = "-1"; },
       "1階屋根軒の出、けらばの出「-1」が範囲外です（0 を超え 3 m 以下）"},
      {"eaves overhang -3.0", 2, [](ProjectModel&, CheckEntries& e) { e.Overhang = "-3.0"; },
       "1階屋根軒の出、けらばの出「-3.0」が範囲外です（0 を超え 3 m 以下）"},
      {"eaves overhang a hair above 3 m", 2, [](ProjectModel&, CheckEntries& e) { e.Overhang = "3.01"; },
       "1階屋根軒の出、けらばの出「3.01」が範囲外です（0 を超え 3 m 以下）"},
      {"roof pitch a hair above 20", 1, [](ProjectModel&, CheckEntries& e) { e.RoofPitch = "20.01"; },
       "屋根勾配「20.01」が範囲外です（0 を超え 20 寸 以下）"},
      {"eaves overhang 1000", 1, [](ProjectModel&, CheckEntries& e) { e.Overhang = "1000"; },
       "1階屋根軒の出、けらばの出「1000」が範囲外です（0 を超え 3 m 以下）"},
      {"eaves overhang beyond any number kept exactly", 2,
       [](ProjectModel&, CheckEntries& e) { e.Overhang = "99999999999999999999"; },
       "1階屋根軒の出、けらばの出「99999999999999999999」が範囲外です（0 を超え 3 m 以下）"},
      {"int wall (2)", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[4] = "0"; }, "内壁(2)自重の入力がありません"},
      {"floor (1) empty", 1, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[5] = ""; }, "床部(1)自重の入力がありません"},
      {"floor (2)", 2, [](ProjectModel&, CheckEntries& e) { e.SelfWeights[6] = "0"; }, "床部(2)自重の入力がありません"},
      {"fire class 6, entry 1", 2, [](ProjectModel&, CheckEntries& e) { e.FireClass = 6; },
       "耐火建物ですが、2階外壁を耐火仕様にしていません"},
      {"fire class 7, entry 2", 2, [](ProjectModel&, CheckEntries& e) { e.FireClass = 7, e.FireSpecIndex = 2; },
       "準耐火被覆建物ですが、2階外壁を準耐火被覆にしていません"},
      {"fire class 8, entry 3", 2, [](ProjectModel&, CheckEntries& e) { e.FireClass = 8, e.FireSpecIndex = 3; },
       "燃え代準耐火建物ですが、2階外壁を燃え代準耐火にしていません"},
      {"unrated, entry 0", 2, [](ProjectModel&, CheckEntries& e) { e.FireSpecIndex = 0; },
       "耐火・準耐火なし建物ですが、2階外壁を耐火被覆にしています"},
      {"unrated, entry 2", 2, [](ProjectModel&, CheckEntries& e) { e.FireSpecIndex = 2; },
       "耐火・準耐火なし建物ですが、2階外壁を燃え代準耐火にしています"},
      {"unrated, entry 3", 2, [](ProjectModel&, CheckEntries& e) { e.FireSpecIndex = 3; },
       "耐火・準耐火なし建物ですが、2階外壁を準耐火被覆にしています"},
      {"2F X wall shifted", 2, [](ProjectModel& m, CheckEntries&) { m.WallList[2][DirX][1].X2 = 396; },
       "2階X方向CLT壁が1階CLT耐力壁と一致していません"},
      {"2F Y exterior on 1F interior", 2,
       [](ProjectModel& m, CheckEntries&) { m.WallList[1][DirY][2].Kind = wkIntClt; },
       "2階Y方向CLT壁が1階CLT耐力壁と一致していません"},
      {"no slab", 2, [](ProjectModel& m, CheckEntries&) { m.SlabRectCount[1] = 0; }, "１階の上階床矩形の入力が不十分です"},
      {"no 1F live load", 1, [](ProjectModel& m, CheckEntries&) { m.LiveLoadRectCount[1] = 0; },
       "1階の上階積載矩形の入力が不十分です"},
      {"no 1F live load, two storeys", 2, [](ProjectModel& m, CheckEntries&) { m.LiveLoadRectCount[1] = 0; },
       "1階の上階積載矩形の入力が不十分です"},
      {"no 2F live load", 2, [](ProjectModel& m, CheckEntries&) { m.LiveLoadRectCount[2] = 0; },
       "2階の上階積載矩形の入力が不十分です"},
      {"exterior thickness", 1,
       [](ProjectModel& m, CheckEntries& e) { m.GeneralItems[46] = "-1", e.ExtCltChoice = "CLT厚150"; },
       "外壁(1)-CLT壁の仕様「CLT厚150」が選択肢（CLT厚90x1枚～3枚）にありません"},
      {"interior thickness", 1,
       [](ProjectModel& m, CheckEntries& e) {
         // An interior CLT wall inside the box gives the interior choice a wall to apply to. The
         // next case expects the same line with no such wall.
         AddWall(m, 1, DirY, 252, 1260, 252, 1116, wkIntClt);
         m.GeneralItems[52] = "-1", e.IntCltChoice = "CLT厚120";
       },
       "内壁(1)-CLT壁の仕様「CLT厚120」が選択肢（CLT厚90x1枚～3枚）にありません"},
      // Named whatever walls the plan has: the choice also weighs the walls' core.
      {"interior thickness, no interior CLT wall", 2, [](ProjectModel&, CheckEntries& e) { e.IntCltChoice = "7"; },
       "内壁(1)-CLT壁の仕様「7」が選択肢（CLT厚90x1枚～3枚）にありません"},
      {"exterior thickness emptied", 1, [](ProjectModel&, CheckEntries& e) { e.ExtCltChoice = ""; },
       "外壁(1)-CLT壁の仕様の入力がありません"},
      {"X wall on the top grid line", 1,
       [](ProjectModel& m, CheckEntries&) { AddWall(m, 1, DirX, 90, 36, 198, 36, wkIntClt); },
       "1階X方向CLT壁（X0+1/2～X3+1/2）が上端の通りY34上にあります：この通りの壁は評価できません"},
      {"Y wall on X21", 2,
       [](ProjectModel& m, CheckEntries&) {
         // The same wall on both storeys keeps the upper one standing on a lower one. The failures
         // are then the right-edge lines, one per storey, which EachBrokenInputGivesItsOwnLine
         // expects together.
         AddWall(m, 1, DirY, 828, 1260, 828, 1152, wkExtClt);
         AddWall(m, 2, DirY, 828, 1260, 828, 1152, wkExtClt);
       },
       "1階Y方向CLT壁（Y0～Y3）が右端の通りX21上にあります：この通りの壁は評価できません"},
  };
  return cases;
}

// A typed text that is none of the items would leave the evaluation with the
// previous choice: named with its label, its text and the items.
TEST_F(InputCompleteness, ATypedChoiceThatIsNoItemIsNamed) {
  using Entry = std::string CheckEntries::*;
  // Each case names a string member through a pointer to member, so one loop can try every choice
  // entry.
  const struct {
    Entry entry;
    const char* text;
    const char* line;
  } cases[] = {
      {&CheckEntries::StoreyCount, "3階建", "階数「3階建」が選択肢（平屋、2階建）にありません"},
      {&CheckEntries::Ground, "軟弱", "地盤「軟弱」が選択肢（よい普通(Cg=1.0)、悪い(Cg=1.0)、非常に悪い(Cg=1.5)）にありません"},
      {&CheckEntries::Ground, " ", "地盤「 」が選択肢（よい普通(Cg=1.0)、悪い(Cg=1.0)、非常に悪い(Cg=1.5)）にありません"},
      {&CheckEntries::SoilForRt, "abc", "Rt用地盤種「abc」が選択肢（1種、2種、3種）にありません"},
      {&CheckEntries::ZoneFactor, "Z=abc", "地震地域係数「Z=abc」が選択肢（Z=1.0、Z=0.9、Z=0.8、Z=0.7）にありません"},
      {&CheckEntries::ZoneFactor, "Z=9", "地震地域係数「Z=9」が選択肢（Z=1.0、Z=0.9、Z=0.8、Z=0.7）にありません"},
      {&CheckEntries::ZoneFactor, "Z=-1", "地震地域係数「Z=-1」が選択肢（Z=1.0、Z=0.9、Z=0.8、Z=0.7）にありません"},
      {&CheckEntries::GridModule, "@1000", "グリッド「@1000」が選択肢（@910、@990、@1080）にありません"},
  };
  // Each bad text is tried for both storey counts on a fresh project, so exactly one line is
  // expected every time.
  for (int storeys : {1, 2})
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(storeys));
      Make(storeys);
      // Assigns through the pointer, e.g. the StoreyCount entry becomes "3階建" while the model
      // keeps its storeys.
      e.*c.entry = c.text;
      EXPECT_EQ(Check(), Lines{c.line});
      EXPECT_TRUE(m->InputCheckFailed);
    }
  // Every item of every list passes.
  const std::pair<Entry, const std::vector<std::string>*> lists[] = {{&CheckEntries::StoreyCount, &kStoreyCountItems},
                                                                     {&CheckEntries::Ground, &kGroundItems},
                                                                     {&CheckEntries::SoilForRt, &kSoilForRtItems},
                                                                     {&CheckEntries::ZoneFactor, &kZoneFactorItems},
                                                                     {&CheckEntries::GridModule, &kGridModuleItems}};
  // Every item of every list must pass on a two-storey project. This includes "平屋" for the storey
  // count, since only the entry text changes, not StoreyCount.
  for (auto [entry, items] : lists)
    for (const std::string& item : *items) {
      Make(2);
      e.*entry = item;
      EXPECT_EQ(Check(), Lines{}) << item;
    }
}

TEST_F(InputCompleteness, EachBrokenInputGivesItsOwnLine) {
  for (const Breakage& b : Breakages()) {
    SCOPED_TRACE(b.what);
    Make(b.storeys);
    b.breakIt(*m, e);
    const Lines memo = Check();
    // Only the X21 case adds walls on both storeys. It expects its 1F line followed by the
    // matching 2F line.
    if (std::string(b.what) == "Y wall on X21") {
      EXPECT_EQ(memo, (Lines{b.text, "2階Y方向CLT壁（Y0～Y3）が右端の通りX21上にあります：この通りの壁は評価できません"}));
    } else {
      EXPECT_EQ(memo, Lines{b.text});
    }
    EXPECT_TRUE(m->InputCheckFailed);
  }
}

// The limits themselves pass; the sill, the roof pitch and the eaves any
// value above 0 (0 is missing).
TEST_F(InputCompleteness, ValuesAtTheirLimitsPass) {
  // Each block starts from a fresh Make so that one limit value cannot hide another's failure.
  for (int storeys : {1, 2}) {
    Make(storeys);
    e.MaxHeight = "60";
    e.EavesHeight = "60.0";
    if (storeys == 2) e.StoreyHeight2F = "10";
    e.StoreyHeight1F = "10.00";
    e.RoofPitch = "20";
    // Ten thousand is the inclusive upper bound, reached both as "10000" and as "1e4"; "0.5" shows
    // a small positive weight passes.
    e.SelfWeights = {"10000", "0.5", "1e4", "500", "500", "500", "500"};
    EXPECT_EQ(Check(), Lines{}) << storeys;
    // The least heights of a building, the top level with the eaves.
    Make(storeys);
    // 2.1 m is the least height allowed. A maximum height equal to the eaves height passes, since
    // only a lower one is reported.
    e.MaxHeight = e.EavesHeight = "2.1";
    if (storeys == 2) e.StoreyHeight2F = "2.10";
    e.StoreyHeight1F = "2.1";
    EXPECT_EQ(Check(), Lines{}) << storeys;
    Make(storeys);
    e.SillHeight = e.Overhang = "3";
    e.RoofPitch = "0.1";
    EXPECT_EQ(Check(), Lines{}) << storeys;
    Make(storeys);
    // 0.01 is just above 0, the bound that sill and eaves exclude.
    e.SillHeight = e.Overhang = "0.01";
    EXPECT_EQ(Check(), Lines{}) << storeys;
  }
}

// The storey heights, the sill, the roof pitch and the eaves, each empty,
// "0" and given, for one and for two storeys. An empty storey height is
// collected as 0 and so has both its lines. A save writes "0" for an empty
// sill, roof pitch or eaves and their lists offer no 0: a 0 there is as
// missing as the empty field. The 2F storey height is tested for two
// storeys only, the sill for one storey only; the 1F storey height for both.
TEST_F(InputCompleteness, HeightsPitchAndEavesEmptyZeroAndGiven) {
  using Entry = std::string CheckEntries::*;
  struct Field {
    const char* what;
    Entry entry;
    int storey;  // whose StoreyHeight the text is collected into; 0: none
    const char* given;
    Lines emptyLines1, emptyLines2, zeroLines1, zeroLines2;  // by storey count
  };
  // An empty storey height gives two lines: one for the missing entry, one for the collected
  // StoreyHeight of 0. A "0" gives only the second.
  const Lines h2Empty{"2階階高の入力がありません", "2階階高の入力が「0」です"}, h2Zero{"2階階高の入力が「0」です"};
  const Lines h1Empty{"1階階高の入力がありません", "1階階高の入力が「0」です"}, h1Zero{"1階階高の入力が「0」です"};
  const Lines sill{"土台天高さの入力がありません"}, pitch{"屋根勾配の入力がありません"};
  const Lines eaves{"1階屋根軒の出、けらばの出の入力がありません"};
  // An empty Lines means nothing is expected for that storey count. The 2F height gets no line on
  // one storey and the sill none on two, whatever their text.
  const Field fields[] = {
      {"2F storey height", &CheckEntries::StoreyHeight2F, 2, "2.8", {}, h2Empty, {}, h2Zero},
      {"1F storey height", &CheckEntries::StoreyHeight1F, 1, "3.0", h1Empty, h1Empty, h1Zero, h1Zero},
      {"sill", &CheckEntries::SillHeight, 0, "1.3", sill, {}, sill, {}},
      {"roof pitch", &CheckEntries::RoofPitch, 0, "2.0", pitch, pitch, pitch, pitch},
      {"eaves", &CheckEntries::Overhang, 0, "0.9", eaves, eaves, eaves, eaves},
  };
  for (const Field& f : fields)
    for (int storeys : {1, 2})
      for (const char* text : {"", " ", "0", "0.0", f.given}) {
        SCOPED_TRACE(std::string(f.what) + " \"" + text + "\" / " + std::to_string(storeys));
        Make(storeys);
        e.*f.entry = text;
        // As collected: blank is 0.
        long double value = 0.0L;
        // The empty string and a space do not parse, so StoreyHeight gets 0 for them. "0.0" parses
        // to 0 as well.
        if (!TryStrToFloat(text, value)) value = 0.0L;
        if (f.storey != 0) m->StoreyHeight[static_cast<size_t>(f.storey)] = value;
        // Only texts made of spaces count as blank; "0" and "0.0" are not blank and so pick the
        // zero lines.
        const bool blank = std::string(text).find_first_not_of(' ') == std::string::npos;
        const bool given = std::string(text) == f.given;
        const Lines& expected = given   ? Lines{}
                                : blank ? (storeys == 1 ? f.emptyLines1 : f.emptyLines2)
                                        : (storeys == 1 ? f.zeroLines1 : f.zeroLines2);
        EXPECT_EQ(Check(), expected);
        // InputCheckFailed must be set exactly when some line is expected.
        EXPECT_EQ(m->InputCheckFailed, !expected.empty());
      }
}

// Ten failures on one two-storey project must come out in the check's own order, not grouped by
// where they were broken.
TEST_F(InputCompleteness, SeveralFailuresAreListedInCheckOrder) {
  Make(2);
  m->GeneralItems[2] = "0";
  m->GeneralItems[5] = "0";
  e.Ground = "";
  // An empty 2F height gives both its lines, while the 1F height typed as "0" gives only the zero
  // line.
  e.StoreyHeight2F = "";
  m->StoreyHeight[2] = 0.0L;
  e.StoreyHeight1F = "0";
  m->StoreyHeight[1] = 0.0L;
  e.RoofPitch = "0";
  e.Overhang = "";
  e.SelfWeights[6] = "0";
  m->LiveLoadRectCount[2] = 0;
  EXPECT_EQ(Check(), (Lines{"計画名の入力がありません", "プラン型の選択がありません", "地盤の入力がありません",
                            "2階階高の入力がありません", "2階階高の入力が「0」です", "1階階高の入力が「0」です",
                            "屋根勾配の入力がありません", "1階屋根軒の出、けらばの出の入力がありません",
                            "床部(2)自重の入力がありません", "2階の上階積載矩形の入力が不十分です"}));
  // One storey: the storey height, the sill, the pitch and the eaves in
  // this order.
  Make(1);
  // All four empty on one storey. The 1F height gives two lines, and the sill appears because it
  // is tested for one storey.
  e.StoreyHeight1F = e.SillHeight = e.RoofPitch = e.Overhang = "";
  m->StoreyHeight[1] = 0.0L;
  EXPECT_EQ(Check(), (Lines{"1階階高の入力がありません", "1階階高の入力が「0」です", "土台天高さの入力がありません",
                            "屋根勾配の入力がありません", "1階屋根軒の出、けらばの出の入力がありません"}));
}

// On one storey the fire test, the slab test and the 2F height are not run, so breaking each of
// them still passes.
TEST_F(InputCompleteness, StoreyCountDecidesWhichTestsRun) {
  Make(1);
  e.FireClass = 6;  // fire consistency is not tested for one storey
  m->SlabRectCount[1] = 0;
  e.StoreyHeight2F = "";
  EXPECT_EQ(Check(), Lines{});
  // Two storeys from Make keep fire class 9.
  Make(2);
  e.FireSpecIndex = 7;  // no entry chosen fails no fire test
  EXPECT_EQ(Check(), Lines{});
}

// Upper X walls at y 972 and 1260 stand on the lower box walls. The framed wall added at y 1116
// sorts between them and gets no mark.
TEST_F(InputCompleteness, UpperCltWallsAreMarkedWhereTheyStandOnLowerOnes) {
  Make(2);
  AddWall(*m, 2, DirX, 72, 1116, 180, 1116, wkExtFramed);  // framed walls are not tested
  EXPECT_EQ(Check(), Lines{});
  const auto& upper = m->WallList[2][DirX];
  EXPECT_EQ(upper[1].Mark, 1);  // y 972
  EXPECT_EQ(upper[2].Mark, 0);  // y 1116, framed
  EXPECT_EQ(upper[3].Mark, 1);  // y 1260

  // The lower wall of an upper one deleted after a check (the editor closes
  // the gap): the next check fails.
  auto& lower = m->WallList[1][DirX];
  // The check sorts the lower list by y, so entry 1 is the wall at 972. Copying entry 2 over it
  // removes that wall and closes the gap.
  ASSERT_EQ(lower[1].Y1, 972);  // the check left the list sorted
  lower[1] = lower[2];
  lower[2] = TWallRec{};
  m->WallCount[1][DirX] = 1;
  // Marks are set anew on each check: the upper wall at 972 loses its mark, the one at 1260 keeps
  // it.
  EXPECT_EQ(Check(), Lines{"2階X方向CLT壁が1階CLT耐力壁と一致していません"});
  EXPECT_EQ(upper[1].Mark, 0);
  EXPECT_EQ(upper[3].Mark, 1);
}

TEST_F(InputCompleteness, NothingHappensWithoutAPendingCheck) {
  Make(1);
  m->GeneralItems[2] = "0";
  m->InputCheckFailed = true;
  // Called directly, without Check setting InputCheckDone, so no check is pending. Despite the
  // broken plan name, no memo is written and InputCheckFailed stays as it was.
  CheckInputCompleteness(*m, e, PlanOverlaps{});
  EXPECT_TRUE(m->Results.CheckMemo.empty());
  EXPECT_TRUE(m->InputCheckFailed);
}

TEST_F(InputCompleteness, ClearingTheWallSummaryRowsLeavesTheRest) {
  Make(2);
  // Check fills StringGrid11 and StringGrid21. Every cell of rows 1..6, columns 0..7 is then set
  // to "x" to show which cells ClearWallSummaryGrids rewrites.
  Check();
  StringGrid& g11 = m->Results.Grid("StringGrid11");
  StringGrid& g21 = m->Results.Grid("StringGrid21");
  for (StringGrid* g : {&g11, &g21})
    for (int r = 1; r <= 6; ++r)
      for (int c = 0; c <= 7; ++c) g->SetCell(c, r, "x");
  ClearWallSummaryGrids(*m);
  // Rows 1..4 get the storey label in column 0 and an empty column 5, while column 6 keeps "x".
  // Row 5 keeps "x" in column 0.
  for (auto [g, label] : {std::pair{&g11, "1F"}, std::pair{&g21, "2F"}}) {
    for (int r = 1; r <= 4; ++r) {
      EXPECT_EQ(g->Cell(0, r), label);
      EXPECT_EQ(g->Cell(5, r), "");
      EXPECT_EQ(g->Cell(6, r), "x");
    }
    EXPECT_EQ(g->Cell(0, 5), "x");
  }
}

}  // namespace
}  // namespace clt::testing
