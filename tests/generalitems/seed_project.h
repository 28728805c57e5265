// A small valid two-storey project as a user saves it: the general items
// entered in the window, an entry in every layer the plan editor draws on
// storeys 1 and 2, each row as the editor stores it (Y rows and rectangles
// from their lower edge Y1 up to Y2). The seed of the project-session fuzz target and a
// fixture of the tests.
#pragma once

#include <string>

#include "generalitems/GatherScatter.h"
#include "generalitems/TForm_Ippan.h"
#include "model/ProjectFile.h"
#include "model/ProjectModel.h"

namespace clt::seed {

// Fills the window and the model (both reset first) and returns the saved
// file's bytes.
inline std::string SeedProjectBytes(ProjectModel& m, TForm_Ippan& f) {
  ResetProjectData(m);
  f.ResetGeneralItemsForm();
  f.Edit2.SetText("見本邸");
  f.Edit7.SetText("横浜市");
  f.ComboBox1.SetItemIndex(1);   // 2階建
  f.ComboBox38.SetItemIndex(5);  // heights, pitch and eaves from their lists
  f.ComboBox39.SetItemIndex(4);
  f.ComboBox42.SetItemIndex(5);
  f.ComboBox43.SetItemIndex(6);
  f.ComboBox44.SetItemIndex(4);
  f.ComboBox45.SetItemIndex(5);
  f.ComboBox49.SetItemIndex(4);
  f.ComboBox75.SetItemIndex(1);
  m.StoreyCount = 2;
  for (int s = 1; s <= 2; ++s) {
    const int32_t top = s == 1 ? 1044 : 1080;  // storey 2 a little smaller
    m.PostList[s][1] = {72, 1260, pkPlaced};
    m.PostList[s][2] = {252, 1260, pkPlaced};
    m.PostList[s][3] = {72, top, pkReentered};
    m.PostCount[s] = 3;
    m.WallList[s][DirX][1] = {72, 1260, 252, 1260, wkExtClt, 1, 0};
    m.WallList[s][DirX][2] = {72, top, 252, top, wkExtFramed, 1, 0};
    m.WallList[s][DirX][3] = {108, 1152, 180, 1152, wkIntClt, 1, 0};
    m.WallCount[s][DirX] = 3;
    m.WallList[s][DirY][1] = {72, 1260, 72, top, wkExtClt, 1, 0};
    m.WallList[s][DirY][2] = {252, 1260, 252, top, wkIntFramed, 1, 0};
    m.WallCount[s][DirY] = 2;
    m.OpeningList[s][DirX][1] = {144, 1260, 216, 1260, okExtWindow, 0, 0};
    m.OpeningCount[s][DirX] = 1;
    m.OpeningList[s][DirY][1] = {252, 1224, 252, 1152, okIntFullHeight, 0, 0};
    m.OpeningCount[s][DirY] = 1;
    m.GableWallList[s][DirX][1] = {72, top, 252, top, gkExtIsosceles, 0, 0};
    m.GableWallCount[s][DirX] = 1;
    m.GableWallList[s][DirY][1] = {72, 1260, 72, top, gkIntHalf, 0, 0};
    m.GableWallCount[s][DirY] = 1;
    m.RoofRectList[s][1] = {72, 1260, 252, top, rkLight, 0, 0};
    m.RoofRectCount[s] = 1;
    m.SlabRectList[s][1] = {72, 1260, 252, top, skClt210, saVertical, 0};
    m.SlabRectCount[s] = 1;
    m.LiveLoadRectList[s][1] = {72, 1260, 252, top, 1, 0, 0};
    m.LiveLoadRectCount[s] = 1;
    m.RoomNames[s][1] = {"126", "1188", s == 1 ? "居間・食堂" : "洋室"};
    m.RoomNameCount[s] = 1;
  }
  GatherProjectData(m, f);
  return ProjectFileBytes(m);
}

}  // namespace clt::seed
