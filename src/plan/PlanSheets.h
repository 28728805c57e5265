// The ten plan sheets of storeys 1 and 2 as data: their codes, sheet-list
// items, pages, layers and the tool state each sheet view sets.
#pragma once

#include <array>
#include <string>

namespace clt {

enum class SheetKind { PostWall, Roof, Slab, LiveLoad, Gable };

// Pages of the page control, by index.
enum PlanPage : int {
  kPagePostWall = 0, kPageBlock = 1, kPageCltWall = 2, kPageSlab = 3, kPageLiveLoad = 4,
  kPageGable = 5, kPageSheathing = 6, kPageBrace = 7, kPageRoof = 8
};

struct PlanSheet {
  int code;
  int storey;
  SheetKind kind;
  int listIndex;       // item of the sheet list
  const char* item;    // its text
  int page;            // page made active
  bool underlay;       // the grey underlay goes first
  std::array<int, 4> tools;  // tool buttons enabled (designer numbers; 0 = none)
  int downTool;              // the one put down
  std::array<int, 2> lists;  // option lists switched on (0 = none)
};

extern const std::array<PlanSheet, 10> kPlanSheets;

// nullptr when no sheet has the code / sits at the list index.
const PlanSheet* FindPlanSheet(int code);
const PlanSheet* FindPlanSheetByListIndex(int index);

// Item 5 of the two-storey sheet list (eleven hyphens).
inline const std::string kSheetListSeparator = "-----------";

// The sheet-list item of the page for a storey (storey-1 items 0..4,
// storey-2 items 6..10); -1 for a page no sheet uses.
int SheetListIndexForPage(int page, int storey);

}  // namespace clt
