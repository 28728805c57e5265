// Opening refuses plan rows that the plan editor cannot make: coordinates
// outside their area or off its snap points, crooked segments, ends swapped or together, kinds
// outside their layer's list, empty rows within a count, entries outside
// rows 1..count; fields that only the drawings read take any integer and
// keep it. Each case changes one
// number of a small project in place, as a damaged or hand-edited file does.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "CaseName.h"
#include "SameText.h"
#include "project_fixture.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"

namespace clt {
namespace {

using testing::JoinCrLf;
using testing::NewResetModel;
using testing::SameText;
using testing::SplitCrLf;

// One entry in every edited layer and direction of storeys 1 and 2, each as
// the editor stores it.
std::unique_ptr<ProjectModel> SmallPlan() {
  auto m = NewResetModel();
  m->GeneralItems[2] = "A";
  for (int s : {1, 2}) {
    m->PostList[s][1] = {72, 1188, pkPlaced};
    m->PostCount[s] = 1;
    m->WallList[s][DirX][1] = {72, 1260, 252, 1260, wkExtClt, 1, 0};
    m->WallCount[s][DirX] = 1;
    m->WallList[s][DirY][1] = {72, 1260, 72, 1044, wkExtFramed, 1, 1};
    m->WallCount[s][DirY] = 1;
    m->OpeningList[s][DirX][1] = {144, 1260, 216, 1260, okExtWindow, 1, 0};
    m->OpeningCount[s][DirX] = 1;
    m->OpeningList[s][DirY][1] = {72, 1224, 72, 1116, okExtFullHeight, 0, 0};
    m->OpeningCount[s][DirY] = 1;
    m->GableWallList[s][DirX][1] = {72, 1044, 252, 1044, gkExtHalf, 2, 0};
    m->GableWallCount[s][DirX] = 1;
    m->GableWallList[s][DirY][1] = {252, 1260, 252, 1044, gkIntIsosceles, 0, 0};
    m->GableWallCount[s][DirY] = 1;
    m->SlabRectList[s][1] = {36, 1296, 252, 1044, skFramed, saHorizontal, 0};
    m->SlabRectCount[s] = 1;
    m->LiveLoadRectList[s][1] = {72, 1260, 252, 1044, 3, 0, 0};
    m->LiveLoadRectCount[s] = 1;
    m->RoomNames[s][1] = {"126", "1188", "居間"};
    m->RoomNameCount[s] = 1;
  }
  m->RoofRectList[1][1] = {36, 1296, 288, 1008, rkLight, 0, 0};
  m->RoofRectCount[1] = 1;
  m->RoofRectList[2][1] = {36, 1296, 288, 1008, rkAtticStorage, 0, 0};
  m->RoofRectCount[2] = 1;
  GatherPlanImages(*m);
  return m;
}

// Opens `lines` into a model that holds `open`. With `errorLine` 0 it opens,
// and a save (which gathers the texts from the plan lists) keeps every value
// as it stood. Otherwise the open is refused by that line, named as the
// plan editor knows it, with `shown` in the message, and `open` stays.
void ExpectOpenVerdict(ProjectModel& open, const std::vector<std::string>& lines, long errorLine,
                       const std::string& shown) {
  if (errorLine == 0) {
    auto m = NewResetModel();
    ASSERT_NO_THROW(LoadProjectFile(*m, ReadProjectFileBytes(JoinCrLf(lines))));
    GatherPlanImages(*m);
    EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*m), JoinCrLf(lines));
    return;
  }
  const std::string openBytes = ProjectFileBytes(open);
  try {
    LoadProjectFile(open, ReadProjectFileBytes(JoinCrLf(lines)));
    ADD_FAILURE() << "opened";
  } catch (const EProjectFileError& e) {
    const std::string msg = e.what();
    EXPECT_EQ(e.Line(), errorLine) << msg;
    EXPECT_NE(msg.find(IntToStr(errorLine) + " 行目 (" + DescribeProjectLine(errorLine) + ")"), std::string::npos)
        << msg;
    EXPECT_NE(msg.find(shown), std::string::npos) << msg;
  }
  EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(open), openBytes);
}

// The line of column `col` of row 1 of the project file's group `group`.
long Row1Line(const std::string& group, int col) {
  for (const ProjectGroup& g : ProjectGroups())
    if (g.Name == group) return g.FirstLine + long(1 - g.FirstRow) * g.Cols + col - 1;
  ADD_FAILURE() << "no group " << group;
  return 0;
}

struct BadRow {
  const char* what;
  long line;          // the line changed
  const char* text;   // its new text
  long errorLine;     // the line the refusal names (0: opens)
  const char* shown;  // part of the message
};

void PrintTo(const BadRow& b, std::ostream* os) { *os << b.what; }

class PlanRow : public ::testing::TestWithParam<BadRow> {};

TEST_P(PlanRow, OpensOnlyAsTheEditorMakesIt) {
  const BadRow& b = GetParam();
  auto open = SmallPlan();
  auto lines = SplitCrLf(ProjectFileBytes(*open));
  lines[size_t(b.line) - 1] = b.text;
  ExpectOpenVerdict(*open, lines, b.errorLine, b.shown);
}

INSTANTIATE_TEST_SUITE_P(
    ProjectFile, PlanRow,
    ::testing::Values(
        BadRow{"the project as saved", 1, "0", 0, ""},
        // Coordinates: plan area x 72..828, y 36..1260; rectangles from x 36 to y 1296.
        BadRow{"post left of the plan", 434, "-144", 434, "「-144」は伏図の範囲の外です (X は 72～828)"},
        BadRow{"post at the largest integer", 434, "2147483647", 434, "伏図の範囲の外"},
        BadRow{"wall at the smallest integer", 5242, "-2147483648", 5242, "(Y は 36～1260)"},
        BadRow{"wall beyond the right edge", 5243, "834", 5243, "「834」"},
        BadRow{"wall on the rectangle margin", 5241, "36", 5241, "伏図の範囲の外"},
        BadRow{"roof on the rectangle margin", 35607, "72", 0, ""},
        BadRow{"slab below the rectangle area", 32948, "1302", 32948, "矩形の範囲の外です (Y は 36～1296)"},
        BadRow{"storey-4 live load", 34907 + 3 * 140, "900", 421, "「900」"},
        BadRow{"room name outside", 36028, "1296", 36028, "「1296」は伏図の範囲の外"},
        BadRow{"room name coordinate not an integer", 36027, "1e2", 36027, "「1e2」は座標 (整数) ではありません"},
        // Shapes: the editor straightens every segment.
        BadRow{"X wall not horizontal", 5244, "1224", 5244, "Y1 の「1260」と違います (X方向の線は水平です)"},
        BadRow{"Y wall not vertical", 5950, "108", 5950, "(Y方向の線は垂直です)"},
        // Kinds: the codes of the layer's list.
        BadRow{"wall kind -1", 5245, "-1", 5245, "「-1」は壁の種類 (1～4) にありません"},
        BadRow{"opening kind 7", 10901, "7", 10901, "開口の種類 (1～6)"},
        // Only drawn: any integer opens.
        BadRow{"post kind 0", 436, "0", 0, ""},
        BadRow{"post kind 75", 436, "75", 0, ""},
        BadRow{"post kind at the smallest integer", 436, "-2147483648", 0, ""},
        BadRow{"slab axis 0", 32952, "0", 0, ""},
        BadRow{"slab axis 7", 32952, "7", 0, ""},
        BadRow{"gable-wall kind 0", 27981, "0", 27981, "妻壁の種類 (1～4)"},
        BadRow{"roof kind 6", 35611, "6", 35611, "屋根の種類 (7～10)"},
        BadRow{"live-load use 11", 34911, "11", 34911, "積載の用途 (1～10)"},
        BadRow{"slab kind 3", 32951, "3", 32951, "床版の種類 (1、2)"},
        // Ends: X1 left of X2 on X rows and rectangles, Y1 below (above in
        // value) Y2 on Y rows and rectangles; the later field is named.
        BadRow{"X wall reversed", 5241, "360", 5243,
               "「252」は X1 の「360」より右でなければなりません (X方向の線は X1 が左端、X2 が右端です)"},
        BadRow{"X wall of no length", 5243, "72", 5243, "「72」は X1 の「72」より右でなければなりません"},
        BadRow{"Y wall reversed", 5949, "900", 5951,
               "「1044」は Y1 の「900」より上でなければなりません (Y方向の線は Y1 が下端、Y2 が上端です)"},
        BadRow{"Y wall of no length", 5951, "1260", 5951, "「1260」は Y1 の「1260」より上"},
        BadRow{"opening reversed", 10899, "108", 10899, "「108」は X1 の「144」より右"},
        BadRow{"gable wall of no length", 27977, "252", 27979, "「252」は X1 の「252」より右"},
        BadRow{"roof Y1 above Y2", 35608, "66", 35610,
               "「1008」は Y1 の「66」より上でなければなりません (矩形は Y1 が下端、Y2 が上端です)"},
        BadRow{"roof X1 right of X2", 35607, "828", 35609,
               "「288」は X1 の「828」より右でなければなりません (矩形は X1 が左端、X2 が右端です)"},
        BadRow{"slab of no width", 32949, "36", 32949, "(矩形は X1 が左端"},
        BadRow{"slab of no height", 32950, "1296", 32950, "「1296」は Y1 の「1296」より上"},
        BadRow{"live load reversed", 34908, "1008", 34910, "「1044」は Y1 の「1008」より上"},
        BadRow{"X wall one snap step long", 5243, "78", 0, ""},
        BadRow{"roof one snap step high", 35610, "1290", 0, ""},
        BadRow{"sub and mark are not kinds", 5953, "7", 0, ""},
        // Snap points: on storeys 1 and 2 every coordinate the editor stores
        // is a multiple of 6 (the 200 % step); one unit off names its line
        // and the nearest points, one step off opens.
        BadRow{"X wall X1 one unit right", 5241, "73", 5241,
               "「73」は入力点にありません (伏図の座標は 6 の倍数です。近い入力点は 72 と 78)"},
        BadRow{"X wall X1 one step right", 5241, "78", 0, ""},
        BadRow{"X wall X2 one unit left", 5243, "251", 5243, "近い入力点は 246 と 252"},
        BadRow{"X wall X2 one step left", 5243, "246", 0, ""},
        BadRow{"X wall Y1 one unit up", 5242, "1259", 5242, "「1259」は入力点にありません"},
        BadRow{"Y wall Y1 one unit up", 5949, "1259", 5949, "「1259」は入力点にありません"},
        BadRow{"Y wall Y2 one unit down", 5951, "1045", 5951, "近い入力点は 1044 と 1050"},
        BadRow{"Y wall Y2 one step down", 5951, "1050", 0, ""},
        BadRow{"Y wall Y2 one step up", 5951, "1038", 0, ""},
        BadRow{"Y wall X2 one unit right", 5950, "73", 5950, "「73」は入力点にありません"},
        BadRow{"opening X2 one unit right", 10899, "217", 10899, "「217」は入力点にありません"},
        BadRow{"opening X2 one step right", 10899, "222", 0, ""},
        BadRow{"opening X1 one unit left", 10897, "143", 10897, "近い入力点は 138 と 144"},
        BadRow{"opening X1 one step left", 10897, "138", 0, ""},
        BadRow{"gable wall X2 one unit left", 27979, "251", 27979, "「251」は入力点にありません"},
        BadRow{"gable wall X2 one step left", 27979, "246", 0, ""},
        BadRow{"post X one unit right", 434, "73", 434, "「73」は入力点にありません"},
        BadRow{"post X one step right", 434, "78", 0, ""},
        BadRow{"post Y one unit up", 435, "1259", 435, "近い入力点は 1254 と 1260"},
        BadRow{"post Y one step up", 435, "1254", 0, ""},
        BadRow{"room name X one unit right", 36027, "127", 36027, "「127」は入力点にありません"},
        BadRow{"room name X one unit left", 36027, "125", 36027, "近い入力点は 120 と 126"},
        BadRow{"room name X one step left", 36027, "120", 0, ""},
        BadRow{"room name Y one unit down", 36028, "1189", 36028, "「1189」は入力点にありません"},
        BadRow{"room name Y one step down", 36028, "1194", 0, ""},
        BadRow{"storey-2 roof X2 one unit right", 35609, "289", 35609, "「289」は入力点にありません"},
        BadRow{"storey-2 roof X2 one unit left", 35609, "287", 35609, "近い入力点は 282 と 288"},
        BadRow{"storey-2 roof X2 one step right", 35609, "294", 0, ""},
        BadRow{"storey-2 roof X2 one step left", 35609, "282", 0, ""},
        BadRow{"storey-2 roof Y1 one unit up", 35608, "1295", 35608, "「1295」は入力点にありません"},
        BadRow{"slab Y2 one unit down", 32950, "1045", 32950, "「1045」は入力点にありません"},
        BadRow{"slab Y2 one step down", 32950, "1050", 0, ""},
        BadRow{"slab X1 one unit right", 32947, "37", 32947, "近い入力点は 36 と 42"},
        BadRow{"live load X1 one unit right", 34907, "73", 34907, "「73」は入力点にありません"},
        BadRow{"live load X1 one step left", 34907, "66", 0, ""},
        BadRow{"live load Y1 one unit up", 34908, "1259", 34908, "「1259」は入力点にありません"},
        // Unused rows: every coordinate 0, and never within the count.
        BadRow{"count reaching an unused row", 355, "2", 5248, "件数 2 の内の行ですが、座標が 0 です"},
        BadRow{"room-name count reaching an unused row", 414, "2", 36030, "件数 2"},
        BadRow{"unused row keeps its other fields", 5252, "4", 0, ""},
        // Entries are rows 1..count: a count lowered with its row left in
        // place is refused by the count's line, naming the row and its
        // first coordinate that is not 0.
        BadRow{"post count lowered", 351, "0", 351,
               "は「0」ですが、件数の外の 1 行目に入力があります: 434 行目 (1階 柱 の 1 行目のX) が「72」です。"},
        BadRow{"X wall count lowered", 355, "0", 355,
               "件数の外の 1 行目に入力があります: 5241 行目 (1階 壁 (X方向) の 1 行目のX1) が「72」です。"},
        BadRow{"Y wall count lowered", 356, "0", 356, "5948 行目 (1階 壁 (Y方向) の 1 行目のX1) が「72」"},
        BadRow{"opening count lowered", 363, "0", 363, "10897 行目 (1階 開口 (X方向) の 1 行目のX1) が「144」"},
        BadRow{"gable-wall count lowered", 422, "0", 422, "27977 行目 (1階 妻壁 (X方向) の 1 行目のX1)"},
        BadRow{"slab count lowered", 406, "0", 406, "32947 行目 (1階 上階床版 の 1 行目のX1) が「36」"},
        BadRow{"live-load count lowered", 418, "0", 418, "34907 行目 (1階 積載 の 1 行目のX1)"},
        BadRow{"storey-2 roof count lowered", 431, "0", 431, "35607 行目 (2階 屋根 の 1 行目のX1) が「36」"},
        BadRow{"room-name count lowered", 414, "0", 414,
               "件数の外の 1 行目に入力があります: 36027 行目 (1階 室名 の 1 行目のX 座標) が「126」です。"},
        BadRow{"half a row behind the count", 5249, "300", 355,
               "件数の外の 2 行目に入力があります: 5249 行目 (1階 壁 (X方向) の 2 行目のY1) が「300」です。"},
        BadRow{"the last row of a table", 5934, "300", 355, "件数の外の 100 行目"},
        BadRow{"row 0 of a segment table", 5234, "72", 355,
               "件数の外の 0 行目に入力があります: 5234 行目 (1階 壁 (X方向) の 0 行目のX1) が「72」です。"}),
    [](const auto& info) { return testing::CaseName(info.param.what); });

// Snap points in every edited layer, direction and storey: one coordinate of
// the row's entry one unit off either way is refused by its line, one step
// (6) off either way opens.
struct LatticeRow {
  const char* group;  // the file's group of the table
  int col;            // the coordinate moved, of row 1
};

void PrintTo(const LatticeRow& r, std::ostream* os) { *os << r.group << " column " << r.col; }

class PlanRowLattice : public ::testing::TestWithParam<LatticeRow> {};

TEST_P(PlanRowLattice, OneUnitOffIsRefusedOneStepOffOpens) {
  const LatticeRow& r = GetParam();
  const long line = Row1Line(r.group, r.col);
  auto open = SmallPlan();
  const auto lines = SplitCrLf(ProjectFileBytes(*open));
  const int32_t v = StrToInt(lines[size_t(line) - 1]);
  for (int off : {1, -1, 6, -6}) {
    SCOPED_TRACE(off);
    auto moved = lines;
    moved[size_t(line) - 1] = IntToStr(v + off);
    ExpectOpenVerdict(*open, moved, off % 6 == 0 ? 0 : line, "「" + IntToStr(v + off) + "」は入力点にありません");
  }
}

INSTANTIATE_TEST_SUITE_P(ProjectFile, PlanRowLattice,
                         ::testing::Values(
                             // Segments move along their direction: X2 of X rows, Y2 of Y rows (X1, Y1 of openings).
                             LatticeRow{"WallImage1FX", 3}, LatticeRow{"WallImage1FY", 4},
                             LatticeRow{"WallImage2FX", 3}, LatticeRow{"WallImage2FY", 4},
                             LatticeRow{"OpeningImage1FX", 1}, LatticeRow{"OpeningImage1FY", 2},
                             LatticeRow{"OpeningImage2FX", 1}, LatticeRow{"OpeningImage2FY", 2},
                             LatticeRow{"GableWallImage1FX", 3}, LatticeRow{"GableWallImage1FY", 4},
                             LatticeRow{"GableWallImage2FX", 3}, LatticeRow{"GableWallImage2FY", 4},
                             // Points: a post's Y, a room name's X.
                             LatticeRow{"PostImage1F", 2}, LatticeRow{"PostImage2F", 2},
                             LatticeRow{"RoomNames1F", 1}, LatticeRow{"RoomNames2F", 1},
                             // Rectangles: X2.
                             LatticeRow{"SlabRectImage1F", 3}, LatticeRow{"SlabRectImage2F", 3},
                             LatticeRow{"RoofRectImage1F", 3}, LatticeRow{"RoofRectImage2F", 3},
                             LatticeRow{"LiveLoadRectImage1F", 3}, LatticeRow{"LiveLoadRectImage2F", 3}),
                         [](const auto& info) { return testing::CaseName(std::string(info.param.group) + "_" +
                                                                         std::to_string(info.param.col)); });

// Roof kinds by storey: the storey-1 roof tool enters the light roof (7)
// only, storey 2 chooses 7..10; storeys 3 and 4, which the editor does not
// enter, keep the whole list.
TEST(PlanRowRoofKinds, StoreyOneTakesTheLightRoofOnly) {
  const struct {
    int storey;
    int32_t kind;
    const char* shown;  // part of the refusal; null: opens
  } cases[] = {
      {1, rkLight, nullptr},
      {1, rkHeavy, "「8」は屋根の種類 (7) にありません"},
      {1, rkVeryHeavy, "「9」は屋根の種類 (7) にありません"},
      {1, rkAtticStorage, "「10」は屋根の種類 (7) にありません"},
      {1, 6, "「6」は屋根の種類 (7) にありません"},
      {2, rkLight, nullptr},
      {2, rkHeavy, nullptr},
      {2, rkVeryHeavy, nullptr},
      {2, rkAtticStorage, nullptr},
      {2, 11, "「11」は屋根の種類 (7～10) にありません"},
      {3, rkAtticStorage, nullptr},
      {4, rkHeavy, nullptr},
      {4, 6, "「6」は屋根の種類 (7～10) にありません"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(IntToStr(c.storey) + "F kind " + IntToStr(c.kind));
    auto m = SmallPlan();
    m->RoofRectList[c.storey][1] = {36, 1296, 288, 1008, c.kind, 0, 0};
    m->RoofRectCount[c.storey] = 1;
    GatherPlanImages(*m);
    const long kindLine = Row1Line("RoofRectImage" + IntToStr(c.storey) + "F", 5);
    ExpectOpenVerdict(*SmallPlan(), SplitCrLf(ProjectFileBytes(*m)), c.shown ? kindLine : 0, c.shown ? c.shown : "");
  }
}

// The two-storey sample with a second storey-1 roof, of kind 10, which the
// editor cannot make: the open refuses it and names the line of its kind.
// The same row of kind 7 opens.
TEST(PlanRowRoofKinds, ASecondStoreyOneRoofOfKind10InTheSampleIsRefused) {
  std::ifstream in(std::string(CLT_SAMPLE_PROJECTS_DIR) + "/two-storey.vi3", std::ios::binary);
  auto lines = SplitCrLf(std::string(std::istreambuf_iterator<char>(in), {}));
  ASSERT_EQ(lines.size(), size_t(kProjectFileLines));
  lines[430 - 1] = "2";  // RoofRectCount1F
  const char* row2[] = {"108", "1224", "540", "1116", "10"};
  for (long i = 0; i < 5; ++i) lines[size_t(35474 + i - 1)] = row2[i];
  auto open = NewResetModel();
  ExpectOpenVerdict(*open, lines, 35478, "「10」は屋根の種類 (7) にありません");
  lines[35478 - 1] = "7";
  ExpectOpenVerdict(*open, lines, 0, "");
}

// The editor enters storeys 1 and 2 only; the tables of storeys 3 and 4 are
// loaded and saved as they stand, off the snap points too.
TEST(PlanRowSnapPoints, StoreysTheEditorDoesNotEnterKeepAnyPosition) {
  auto m = SmallPlan();
  m->PostList[3][1] = {73, 1259, pkPlaced};
  m->PostCount[3] = 1;
  m->SlabRectList[4][1] = {37, 1295, 253, 1043, skFramed, saHorizontal, 0};
  m->SlabRectCount[4] = 1;
  GatherPlanImages(*m);
  const std::string bytes = ProjectFileBytes(*m);
  auto opened = NewResetModel();
  ASSERT_NO_THROW(LoadProjectFile(*opened, ReadProjectFileBytes(bytes)));
  GatherPlanImages(*opened);
  EXPECT_PRED_FORMAT2(SameText, ProjectFileBytes(*opened), bytes);
  // The same rows on storey 2 are refused.
  m->PostList[2][1] = m->PostList[3][1];
  m->PostCount[2] = 1;
  GatherPlanImages(*m);
  EXPECT_THROW(ReadProjectFileBytes(ProjectFileBytes(*m)), EProjectFileError);
}

}  // namespace
}  // namespace clt
