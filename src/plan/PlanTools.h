// The input tools of the plan editor as data: what each tool click sets
// (enabled buttons, option lists and their colour, the legend), the items of
// the thirteen option lists, and the legends drawn in the legend box.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "model/PlanEditorState.h"
#include "platform/Canvas.h"

namespace clt {

// The system's window colour under the usual colour scheme.
constexpr TColor kWindowColor = colors::clWhite;

enum class Legend { Posts, Walls, Openings, RoomNames, Slabs, LiveLoad1F, LiveLoad2F, GableWalls, Roofs };

struct PlanTool {
  int number;                 // SpeedButton<number>
  const char* caption;
  int page;                   // PlanPage index
  std::array<int, 4> enabled; // tool buttons enabled afterwards (0 = none)
  std::array<int, 2> lists;   // option lists switched on (0 = none)
  TColor listColor;           // colour of the lists switched on
  Legend legend;
};

// The ten tools of the shown pages.
extern const std::array<PlanTool, 10> kPlanTools;
const PlanTool* FindPlanTool(int number);

// Captions of all fifteen tool buttons (hidden pages included); nullptr for
// other numbers.
const char* ToolCaption(int number);

// The fifteen tool buttons, by designer number (SpeedButton<n>), in a fixed
// order; the option lists are kOptionListNumbers (model/PlanEditorState.h).
inline constexpr std::array<int, 15> kToolNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 52, 56, 57, 58, 59};

// Items of the option list ListBox<number>; empty for other numbers.
std::vector<std::string> OptionListItems(int number);

// Draws a tool's legend onto the legend box's canvas.
void DrawLegend(Canvas& c, Legend legend);

}  // namespace clt
