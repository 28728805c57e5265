#include "model/ResultGridDesign.h"

#include <vector>

#include "platform/StringGrid.h"

namespace clt {

namespace {

struct GridDesign {
  const char* Name;
  int Cols, Rows;
  int FixedCols, FixedRows;
  int DefaultRowHeight;
  std::vector<int> ColWidths;   // from column 0; the rest keep the default
  std::vector<int> RowHeights;  // from row 0; the rest keep the default
};

// The result grids of the plan verification window as laid out there. Row
// heights are those the grids show: StringGrid2 and the eccentricity grids
// set theirs on their first drawing, and that is what the user sees.
const std::vector<GridDesign>& Designs() {
  static const std::vector<GridDesign> designs = {
      // Seismic weights ("自重").
      {"StringGrid57", 5, 13, 1, 1, 18, {135, 86, 85, 84, 79}, {}},
      // Rt ("Rt(振動特性係数)").
      {"StringGrid58", 4, 3, 0, 1, 24, {81, 87, 86, 79}, {19, 19, 21}},
      // Required strength ("必要耐力").
      {"StringGrid59", 10, 6, 0, 1, 24, {90, 88, 88, 87, 88, 90, 85, 81, 89, 83}, {19, 19, 21, 24, 24, 24}},
      // Stiffness ratio ("剛性率").
      {"StringGrid2", 9, 9, 1, 2, 20, {202, 80, 80, 75, 74, 74, 72, 74, 68}, {}},
      // Moderate-earthquake summary ("中地震時評価").
      {"StringGrid5", 9, 9, 1, 2, 24, {201, 86, 75, 77, 74, 73, 76, 71, 69}, {19, 18, 19, 19, 19, 19, 19, 18, 18}},
      // Wall strength and stiffness summaries of storeys 1 and 2.
      {"StringGrid11", 13, 6, 0, 1, 24, {56, 69, 70, 91, 69, 87, 80, 87, 87, 81, 78, 77, 74}, {}},
      {"StringGrid21", 13, 6, 0, 1, 24, {56, 69, 70, 91, 69, 88, 79, 88, 87, 80, 78, 77, 75}, {}},
      // Centre of gravity and eccentricity of storeys 1 to 4.
      {"StringGrid13", 2, 27, 1, 0, 18, {130, 130}, {}},
      {"StringGrid23", 2, 27, 1, 0, 18, {130, 130}, {}},
      {"StringGrid33", 2, 27, 1, 0, 18, {130, 130}, {}},
      {"StringGrid43", 2, 27, 1, 0, 18, {130, 130}, {}},
      // Limit strength: frame skeleton curves ("構面の骨格曲線").
      {"StringGrid61", 17, 10, 0, 1, 24, {}, {}},
      {"StringGrid62", 17, 10, 0, 1, 24, {}, {}},
      // Storey load-deformation curves ("層の荷重変形曲線").
      {"StringGrid63", 13, 10, 0, 1, 24, {}, {}},
      {"StringGrid64", 13, 10, 0, 1, 24, {}, {}},
      // Response, one storey ("応答計算（平屋）").
      {"StringGrid65", 6, 21, 1, 1, 24, {}, {}},
      {"StringGrid66", 6, 21, 1, 1, 24, {}, {}},
      // Response, two storeys ("応答計算（2階建）").
      {"StringGrid67", 6, 21, 1, 1, 24, {}, {}},
      {"StringGrid68", 6, 21, 1, 1, 24, {}, {}},
      {"StringGrid69", 8, 5, 0, 1, 24, {40, 51, 49, 47, 50, 48, 49, 47}, {}},
      {"StringGrid70", 8, 5, 0, 1, 24, {40, 51, 49, 47, 50, 48, 49, 47}, {}},
  };
  return designs;
}

}  // namespace

void ApplyResultGridDesign(const std::string& designerName, StringGrid& grid) {
  for (const GridDesign& d : Designs()) {
    if (designerName != d.Name) continue;
    grid.SetColCount(d.Cols);
    grid.SetRowCount(d.Rows);
    grid.FixedCols = d.FixedCols;
    grid.FixedRows = d.FixedRows;
    grid.DefaultRowHeight = d.DefaultRowHeight;
    grid.ColWidths.clear();
    grid.RowHeights.clear();
    for (size_t i = 0; i < d.ColWidths.size(); ++i) grid.ColWidths[static_cast<int>(i)] = d.ColWidths[i];
    for (size_t i = 0; i < d.RowHeights.size(); ++i) grid.RowHeights[static_cast<int>(i)] = d.RowHeights[i];
    return;
  }
}

// The designer names of every grid above, in table order.
std::vector<std::string> ResultGridNames() {
  std::vector<std::string> names;
  for (const GridDesign& d : Designs()) names.emplace_back(d.Name);
  return names;
}

}  // namespace clt
