#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "evaluation_fixture.h"
#include "model/ProjectFile.h"
#include "model/ProjectImages.h"
#include "SameText.h"

namespace clt::testing {
namespace {

using Lines = std::vector<std::string>;

// Puts `row` into row n of a plan table and raises the count to n, as a
// file written by another tool may have it.
template <class Table, class Row>
void Put(Table& rows, int32_t& count, int n, const Row& row) {
  rows[static_cast<size_t>(n)] = row;
  count = std::max(count, n);
}

struct OverlapCase {
  const char* name;
  const char* sample;  // one-storey or two-storey
  std::function<void(ProjectModel&)> change;
  Lines named;  // the check's lines; none: the project evaluates
  // The change lies where the evaluation does not look: same results as the
  // sample's.
  bool sameResults = false;
};

const std::vector<OverlapCase>& OverlapCases() {
  static const std::vector<OverlapCase> cases = {
      {"as stored", "two-storey", [](ProjectModel&) {}, {}, true},
      // Walls. The X walls of the sample are not sorted by line: the rows
      // are named as the file holds them, before the check sorts them.
      {"1F X wall copied into another row, count raised", "two-storey",
       [](ProjectModel& m) { Put(m.WallList[1][DirX], m.WallCount[1][DirX], 16, m.WallList[1][DirX][7]); },
       {"1階X方向の壁：7行目（通りY10のX6～X9）と16行目（通りY10のX6～X9）の入力が重複しています"}},
      {"1F X wall copied twice: every pair", "two-storey",
       [](ProjectModel& m) {
         Put(m.WallList[1][DirX], m.WallCount[1][DirX], 16, m.WallList[1][DirX][7]);
         Put(m.WallList[1][DirX], m.WallCount[1][DirX], 17, m.WallList[1][DirX][7]);
       },
       {"1階X方向の壁：7行目（通りY10のX6～X9）と16行目（通りY10のX6～X9）の入力が重複しています",
        "1階X方向の壁：7行目（通りY10のX6～X9）と17行目（通りY10のX6～X9）の入力が重複しています",
        "1階X方向の壁：16行目（通りY10のX6～X9）と17行目（通りY10のX6～X9）の入力が重複しています"}},
      {"1F X wall reaching into its neighbour", "two-storey",
       [](ProjectModel& m) { Put(m.WallList[1][DirX], m.WallCount[1][DirX], 16, TWallRec{252, 900, 324, 900, wkExtClt}); },
       {"1階X方向の壁：7行目（通りY10のX6～X9）と16行目（通りY10のX5～X7）の入力が重複しています"}},
      {"half of a 1F Y wall copied", "two-storey",
       [](ProjectModel& m) { Put(m.WallList[1][DirY], m.WallCount[1][DirY], 15, TWallRec{144, 1080, 144, 1026, wkExtClt}); },
       {"1階Y方向の壁：2行目（通りX2のY5～Y8）と15行目（通りX2のY5～Y6+1/2）の入力が重複しています"}},
      {"1F X wall touching two walls end to end, over an opening", "two-storey",
       [](ProjectModel& m) { Put(m.WallList[1][DirX], m.WallCount[1][DirX], 16, TWallRec{216, 1008, 252, 1008, wkIntClt}); },
       {}},
      {"2F Y wall ending on the middle of an X wall", "two-storey",
       [](ProjectModel& m) { Put(m.WallList[2][DirY], m.WallCount[2][DirY], 14, TWallRec{468, 1008, 468, 936, wkIntFramed}); },
       {}},
      // Openings.
      {"1F X opening copied", "two-storey",
       [](ProjectModel& m) { Put(m.OpeningList[1][DirX], m.OpeningCount[1][DirX], 16, m.OpeningList[1][DirX][1]); },
       {"1階X方向の開口：1行目（通りY2のX3～X5）と16行目（通りY2のX3～X5）の入力が重複しています"}},
      {"2F X opening reaching into its neighbour", "two-storey",
       [](ProjectModel& m) { Put(m.OpeningList[2][DirX], m.OpeningCount[2][DirX], 11, TWallRec{432, 1116, 504, 1116, okExtWindow}); },
       {"2階X方向の開口：3行目（通りY4のX9～X11）と11行目（通りY4のX10～X12）の入力が重複しています"}},
      {"1F Y opening touching another end to end", "two-storey",
       [](ProjectModel& m) { Put(m.OpeningList[1][DirY], m.OpeningCount[1][DirY], 7, TWallRec{216, 1008, 216, 972, okIntWindow}); },
       {}},
      // Gable walls.
      {"2F Y gable wall copied", "two-storey",
       [](ProjectModel& m) { Put(m.GableWallList[2][DirY], m.GableWallCount[2][DirY], 4, m.GableWallList[2][DirY][2]); },
       {"2階Y方向の妻壁：2行目（通りX12のY4～Y10）と4行目（通りX12のY4～Y10）の入力が重複しています"}},
      {"1F Y gable wall reaching into another", "two-storey",
       [](ProjectModel& m) { Put(m.GableWallList[1][DirY], m.GableWallCount[1][DirY], 3, TWallRec{144, 1152, 144, 1080, gkExtHalf}); },
       {"1階Y方向の妻壁：1行目（通りX2のY2～Y4）と3行目（通りX2のY3～Y5）の入力が重複しています"}},
      {"2F X gable wall touching another end to end", "two-storey",
       [](ProjectModel& m) { Put(m.GableWallList[2][DirX], m.GableWallCount[2][DirX], 2, TWallRec{360, 1116, 432, 1116, gkExtIsosceles}); },
       {}},
      // Roofs.
      {"1F roof copied", "two-storey",
       [](ProjectModel& m) { Put(m.RoofRectList[1], m.RoofRectCount[1], 2, m.RoofRectList[1][1]); },
       {"1階の屋根矩形：1行目（X1～X13、Y1～Y4）と2行目（X1～X13、Y1～Y4）の入力が重複しています"}},
      {"1F roof within another in the margin beyond grid line 0", "two-storey",
       [](ProjectModel& m) {
         Put(m.RoofRectList[1], m.RoofRectCount[1], 2, TPlanRect{36, 1296, 108, 1224, rkLight});  // a corner on row 1's
         Put(m.RoofRectList[1], m.RoofRectCount[1], 3, TPlanRect{36, 1296, 54, 1278, rkLight});
       },
       {"1階の屋根矩形：2行目（X-1～X1、Y-1～Y1）と3行目（X-1～X-1+1/2、Y-1～Y-1+1/2）の入力が重複しています"}},
      {"2F roof reaching into another", "two-storey",
       [](ProjectModel& m) { Put(m.RoofRectList[2], m.RoofRectCount[2], 2, TPlanRect{504, 1152, 576, 1080, rkHeavy}); },
       {"2階の屋根矩形：1行目（X1～X13、Y3～Y11）と2行目（X12～X14、Y3～Y5）の入力が重複しています"}},
      {"2F attic storage within the roof", "two-storey",
       [](ProjectModel& m) { Put(m.RoofRectList[2], m.RoofRectCount[2], 2, TPlanRect{216, 1080, 360, 972, rkAtticStorage}); },
       {}},
      // Only the later row's kind counts, as in the editor: a roof drawn
      // after an attic storage that it overlaps, which no editing leaves,
      // is named; attic storage drawn over attic storage is not.
      {"2F roof drawn over an attic storage", "two-storey",
       [](ProjectModel& m) {
         Put(m.RoofRectList[2], m.RoofRectCount[2], 2, TPlanRect{504, 1152, 612, 1080, rkAtticStorage});
         Put(m.RoofRectList[2], m.RoofRectCount[2], 3, TPlanRect{576, 1152, 648, 1080, rkVeryHeavy});
       },
       {"2階の屋根矩形：2行目（X12～X15、Y3～Y5）と3行目（X14～X16、Y3～Y5）の入力が重複しています"}},
      {"2F attic storage drawn over an attic storage", "two-storey",
       [](ProjectModel& m) {
         Put(m.RoofRectList[2], m.RoofRectCount[2], 2, TPlanRect{504, 1152, 612, 1080, rkAtticStorage});
         Put(m.RoofRectList[2], m.RoofRectCount[2], 3, TPlanRect{576, 1152, 648, 1080, rkAtticStorage});
       },
       {}},
      {"1F roof sharing an edge", "two-storey",
       [](ProjectModel& m) { Put(m.RoofRectList[1], m.RoofRectCount[1], 2, TPlanRect{540, 1224, 612, 1116, rkLight}); },
       {}},
      // Slabs; the sample's two 1F slabs share an edge.
      {"1F slab widened over its neighbour", "two-storey", [](ProjectModel& m) { m.SlabRectList[1][1].X2 = 360; },
       {"1階の上階床矩形：1行目（X2～X8、Y4～Y10）と2行目（X7～X12、Y4～Y10）の入力が重複しています"}},
      {"2F slab copied", "two-storey",
       [](ProjectModel& m) { Put(m.SlabRectList[2], m.SlabRectCount[2], 2, m.SlabRectList[2][1]); },
       {"2階の上階床矩形：1行目（X2～X6、Y7～Y10）と2行目（X2～X6、Y7～Y10）の入力が重複しています"}},
      {"1F slab sharing a corner", "two-storey",
       [](ProjectModel& m) { Put(m.SlabRectList[1], m.SlabRectCount[1], 3, TPlanRect{504, 900, 576, 864, skClt210, saVertical}); },
       {}},
      // Live loads; the sample's live-load rectangles share edges.
      {"2F live load widened over its neighbour", "two-storey", [](ProjectModel& m) { m.LiveLoadRectList[2][2].X2 = 324; },
       {"2階の上階積載矩形：2行目（X4～X7、Y7～Y10）と3行目（X6～X12、Y7～Y10）の入力が重複しています"}},
      {"1F live load copied", "two-storey",
       [](ProjectModel& m) { Put(m.LiveLoadRectList[1], m.LiveLoadRectCount[1], 5, m.LiveLoadRectList[1][1]); },
       {"1階の上階積載矩形：1行目（X2～X7、Y4～Y7）と5行目（X2～X7、Y4～Y7）の入力が重複しています"}},
      {"2F live load sharing edges", "two-storey",
       [](ProjectModel& m) { Put(m.LiveLoadRectList[2], m.LiveLoadRectCount[2], 5, TPlanRect{504, 1116, 576, 900, 1}); },
       {}},
      // Several layers and storeys: by storey, then layer.
      {"2F slab and 1F wall copied", "two-storey",
       [](ProjectModel& m) {
         Put(m.SlabRectList[2], m.SlabRectCount[2], 2, m.SlabRectList[2][1]);
         Put(m.WallList[1][DirX], m.WallCount[1][DirX], 16, m.WallList[1][DirX][7]);
       },
       {"1階X方向の壁：7行目（通りY10のX6～X9）と16行目（通りY10のX6～X9）の入力が重複しています",
        "2階の上階床矩形：1行目（X2～X6、Y7～Y10）と2行目（X2～X6、Y7～Y10）の入力が重複しています"}},
      {"as stored", "one-storey", [](ProjectModel&) {}, {}, true},
      {"1F live load copied", "one-storey",
       [](ProjectModel& m) { Put(m.LiveLoadRectList[1], m.LiveLoadRectCount[1], 5, m.LiveLoadRectList[1][1]); },
       {"1階の上階積載矩形：1行目（X2～X7、Y4～Y7）と5行目（X2～X7、Y4～Y7）の入力が重複しています"}},
      // A one-storey building is evaluated without storey 2.
      {"2F roof copied in a one-storey project", "one-storey",
       [](ProjectModel& m) {
         Put(m.RoofRectList[2], m.RoofRectCount[2], 1, TPlanRect{108, 1152, 540, 864, rkLight});
         Put(m.RoofRectList[2], m.RoofRectCount[2], 2, TPlanRect{108, 1152, 540, 864, rkLight});
       },
       {}, true},
  };
  return cases;
}

class OverlapsInSamples : public CompleteApp {
 protected:
  static std::string SamplePath(const std::string& name) {
    return std::string(CLT_SAMPLE_PROJECTS_DIR) + "/" + name + ".vi3";
  }
  static std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  // The sample with the change made to its plan tables, written as a file
  // that another tool could have written.
  std::string ChangedSample(const OverlapCase& c) {
    auto changed = std::make_unique<ProjectModel>();
    ResetProjectData(*changed);
    LoadProjectFile(*changed, ReadProjectFileBytes(Bytes(SamplePath(c.sample))));
    c.change(*changed);
    GatherPlanImages(*changed);
    const std::string path = Path("changed.vi3");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << ProjectFileBytes(*changed);
    return path;
  }
};

// What the editor would have refused or trimmed is named, storey, layer,
// rows and places, and stops the evaluation; what it lets stand (touching,
// sharing an edge or a line, attic storage, other layers and directions)
// evaluates as before.
TEST_F(OverlapsInSamples, OverlapsAreNamedAndStopTheEvaluation) {
  std::map<std::string, std::string> asStored;  // result cells by sample
  for (const OverlapCase& c : OverlapCases()) {
    SCOPED_TRACE(std::string(c.sample) + ": " + c.name);
    const std::string path = ChangedSample(c);
    if (c.named.empty()) {
      ASSERT_EQ(OpenFileAndCheck(path), Lines{kCheckPassed});
      ASSERT_TRUE(check().Button1.Enabled());
      const std::string cells = EvaluatedCells();
      EXPECT_TRUE(dialogs.messages.empty());  // evaluated to its end
      if (std::string(c.name) == "as stored") {
        // The file route writes the sample as it is.
        EXPECT_PRED_FORMAT2(SameText, Bytes(path), Bytes(SamplePath(c.sample)));
        asStored[c.sample] = cells;
      } else if (c.sameResults) {
        EXPECT_EQ(cells, asStored.at(c.sample));
      }
    } else {
      Lines expected = c.named;
      expected.push_back(kCheckFailed);
      EXPECT_EQ(OpenFileAndCheck(path), expected);
      EXPECT_TRUE(m().InputCheckFailed);
      EXPECT_FALSE(check().Button1.Enabled());
    }
  }
}

}  // namespace
}  // namespace clt::testing
