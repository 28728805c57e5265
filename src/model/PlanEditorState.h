// The plan editor's state in one place: the entry being made (its drag
// state, corners and rubber band), the tool and option-list items chosen,
// and the open two-point input. It lives in the model so that resetting
// the project ends an entry in progress.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace clt {

// The thirteen option lists of the plan editor, by designer number
// (ListBox<n>), in a fixed order.
inline constexpr std::array<int, 13> kOptionListNumbers{2, 3, 4, 6, 7, 8, 9, 10, 11, 52, 53, 58, 59};

// The shape a rubber band takes: a line for segments, a rectangle outline
// for each rectangle layer.
enum class BandShape { Line, RoofRect, SlabRect, LiveLoadRect };

// The open two-point input.
struct PlanInputState {
  int x1 = 0, y1 = 0;   // first point, plan units (after post attraction)
  int zoom = 100;       // zoom the input was opened at
  int sheetCode = 0;    // sheet and storey count it was opened on
  int storeyCount = 0;
  BandShape shape = BandShape::Line;
  bool bandShown = false;  // a rubber band is on the plan box now
};

struct PlanEditorState {
  // 1 while a two-point input is open, else 0.
  int32_t DragState = 0;
  // The entry being made, plan units (a segment's ends, a rectangle's lower
  // left and upper right corners).
  int32_t InputX1 = 0, InputY1 = 0, InputX2 = 0, InputY2 = 0;
  // The rubber band: its anchor and the last point it was drawn to, zoom
  // pixels. Kept across a reset, as the screen keeps what it shows.
  int32_t RubberAnchorX = 0, RubberAnchorY = 0, RubberLastX = 0, RubberLastY = 0;

  // Chosen when a tool button or option list is clicked; read by every
  // press, move and release. The tool button down (designer number, 0:
  // none), and the item chosen in each option list (in the order of
  // kOptionListNumbers; -1: none).
  int tool = 0;
  std::array<int, 13> listItems{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  PlanInputState input;
  // The ends of the last input, zoom pixels.
  int ex1 = 0, ey1 = 0, ex2 = 0, ey2 = 0;

  // The item of option list ListBox<n>, as chosen; -1 when none is.
  int ListItem(int n) const {
    for (size_t i = 0; i < kOptionListNumbers.size(); ++i)
      if (kOptionListNumbers[i] == n) return listItems[i];
    return -1;
  }
  void SetListItem(int n, int item) {
    for (size_t i = 0; i < kOptionListNumbers.size(); ++i)
      if (kOptionListNumbers[i] == n) listItems[i] = item;
  }
};

}  // namespace clt
