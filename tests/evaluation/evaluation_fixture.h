// A started application holding a project complete enough to pass the
// input check: the general items typed into their window, the plan drawn
// into the model.
#pragma once

#include <string>
#include <vector>

#include "check/check_fixture.h"
#include "shell/shell_test_support.h"

namespace clt::testing {

inline void FillCompleteGeneralItems(TForm_Ippan& f, int storeys) {
  f.Edit2.SetText("テスト邸");
  f.ComboBox1.SetText(storeys == 1 ? "平屋" : "2階建");
  f.ComboBox22.SetItemIndex(0);
  f.ComboBox23.SetItemIndex(1);
  f.ComboBox26.SetItemIndex(0);
  f.ComboBox27.SetItemIndex(0);
  f.ComboBox38.SetText("8.0");
  f.ComboBox39.SetText("6.0");
  if (storeys == 2) f.ComboBox42.SetText("2.8");
  f.ComboBox43.SetText("2.9");
  f.ComboBox44.SetText("0.5");
  f.ComboBox45.SetText("4.0");
  f.ComboBox49.SetText("0.6");
  for (TEdit* e : {&f.Edit67, &f.Edit28, &f.Edit32, &f.Edit36, &f.Edit40, &f.Edit71, &f.Edit75}) e->SetText("500");
  f.RadioButton9.SetChecked(true);
  f.ComboBox75.SetItemIndex(1);  // "耐火準耐火なし"
  f.ComboBox7.SetItemIndex(0);
  f.ComboBox13.SetItemIndex(0);
}

// Draws the walls anew: a second call leaves no wall twice.
inline void DrawCompletePlan(ProjectModel& m, int storeys) {
  for (int s = 1; s <= storeys; ++s) {
    m.WallList[static_cast<size_t>(s)] = {};
    m.WallCount[static_cast<size_t>(s)] = {};
    AddBoxWalls(m, s);
    AddWall(m, s, DirY, 252, 1260, 252, 1116, wkIntClt);
    AddWall(m, s, DirX, 72, 1116, 252, 1116, wkIntFramed);
    m.LiveLoadRectList[static_cast<size_t>(s)][1] = TPlanRect{72, 1260, 432, 972, 3, 0, 0};
    m.LiveLoadRectCount[static_cast<size_t>(s)] = 1;
    m.RoofRectList[static_cast<size_t>(s)][1] = TPlanRect{36, 1296, 468, 936, rkLight, 0, 0};
    m.RoofRectCount[static_cast<size_t>(s)] = 1;
  }
  m.SlabRectList[1][1] = TPlanRect{72, 1260, 432, 972, skClt210, 1, 0};
  m.SlabRectCount[1] = 1;
}

class CompleteApp : public StartedApp {
 protected:
  void Complete(int storeys) {
    FillCompleteGeneralItems(ippan(), storeys);
    DrawCompletePlan(m(), storeys);
  }
  const std::vector<std::string>& Memo() { return check().Memo1.Lines(); }
  bool ResultsShown() { return ctx().Form_Fes->Caption() == "耐力評価"; }
  // "既存ファイル(&O)" on `path` and " 入力チェック(&I)"; the memo.
  std::vector<std::string> OpenFileAndCheck(const std::string& path) {
    Menu("File1");  // the check of the previous file closes
    m().CurrentFileName.clear();
    dialogs.openAnswers.push_back(path);
    Menu("N8");
    EXPECT_EQ(m().CurrentFileName, path);
    Menu("N5");
    return Memo();
  }
  // Every result cell of the evaluation started from the passed check.
  std::string EvaluatedCells() {
    check().Button1.Click();
    EXPECT_TRUE(ResultsShown());
    std::string cells;
    for (const auto& [name, grid] : m().Results.Grids())
      for (int r = 0; r < grid.RowCount(); ++r)
        for (int c = 0; c < grid.ColCount(); ++c) cells += name + " " + grid.Cell(c, r) + "\n";
    return cells;
  }
};

}  // namespace clt::testing
