/*
 * Holds the ten plan sheets as a table, with three linear lookups over it: by sheet code, by
 * sheet-list item, and from a page and storey back to that item. Each lookup returns a pointer
 * into the table, or a -1 or nullptr miss.
 */
#include "plan/PlanSheets.h"

namespace clt {

// Storey-1 rows take list items 0..4 and storey-2 rows 6..10. No row uses 5, which the sheet list
// fills with kSheetListSeparator.
const std::array<PlanSheet, 10> kPlanSheets{{
    {1, 1, SheetKind::PostWall, 0, "1階柱･壁伏図", kPagePostWall, false, {1, 2, 3, 4}, 1, {0, 0}},
    {110, 1, SheetKind::Roof, 1, "1階屋根伏図", kPageRoof, true, {10, 0, 0, 0}, 10, {3, 0}},
    {5, 1, SheetKind::Slab, 2, "1階上階床伏図", kPageSlab, true, {52, 0, 0, 0}, 52, {52, 53}},
    {6, 1, SheetKind::LiveLoad, 3, "1階上階積載伏図", kPageLiveLoad, true, {56, 0, 0, 0}, 56, {58, 0}},
    {7, 1, SheetKind::Gable, 4, "1階妻壁伏図", kPageGable, true, {58, 0, 0, 0}, 58, {59, 0}},
    {9, 2, SheetKind::PostWall, 6, "2階柱･壁伏図", kPagePostWall, true, {1, 2, 3, 4}, 1, {0, 0}},
    {210, 2, SheetKind::Roof, 7, "2階屋根伏図", kPageRoof, true, {10, 0, 0, 0}, 10, {3, 0}},
    {13, 2, SheetKind::Slab, 8, "2階上階床伏図", kPageSlab, true, {52, 0, 0, 0}, 52, {52, 53}},
    // The storey-2 live-load sheet leaves the storey-1 tool enabled too.
    {14, 2, SheetKind::LiveLoad, 9, "2階上階積載伏図", kPageLiveLoad, true, {56, 57, 0, 0}, 57, {58, 0}},
    {15, 2, SheetKind::Gable, 10, "2階妻壁伏図", kPageGable, true, {59, 0, 0, 0}, 59, {59, 0}},
}};

const PlanSheet* FindPlanSheet(int code) {
  for (const auto& s : kPlanSheets)
    if (s.code == code) return &s;
  return nullptr;
}

const PlanSheet* FindPlanSheetByListIndex(int index) {
  for (const auto& s : kPlanSheets)
    if (s.listIndex == index) return &s;
  return nullptr;
}

// Example: page kPageSlab (3) with storey 2 matches the row of code 13 and gives 8. kPageBlock
// matches no row and gives -1.
int SheetListIndexForPage(int page, int storey) {
  for (const auto& s : kPlanSheets)
    if (s.page == page && s.storey == storey) return s.listIndex;
  return -1;
}

}  // namespace clt
