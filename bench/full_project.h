// A full-capacity two-storey project for the benchmarks: the small
// two-storey project of the tests with 100 walls and 100 openings per storey
// and direction and every slab, live-load and roof rectangle slot used, each
// row as the plan editor stores it.
#pragma once

#include <filesystem>
#include <string>

#include "model/ProjectModel.h"

namespace clt::bench {

// The general items come from the small two-storey project of the tests
// (the build names their folder: a compiler cache may make __FILE__ relative).
inline std::string SmallProjectPath() {
  return (std::filesystem::path(CLT_TEST_DATA_DIR) / "two-storey-small.vi3").string();
}

// Storeys 1..lastStorey; the editor draws on storeys 1 and 2.
inline void FillPlanToCapacity(ProjectModel& m, int lastStorey = 2) {
  for (int s = 1; s <= lastStorey; ++s) {
    auto& xs = m.WallList[s][DirX];
    auto& ys = m.WallList[s][DirY];
    // X walls: three of two modules on each of the lines Y0..Y33.
    for (int i = 0; i < kWallRows; ++i) {
      const int y = 1260 - 36 * (i / 3), x = 72 + 144 * (i % 3);
      xs[i + 1] = TWallRec{x, y, x + 72, y, i % 2 ? wkIntClt : wkExtClt, 0, 0};
    }
    // Y walls: five of two modules on each of the lines X0..X19.
    for (int i = 0; i < kWallRows; ++i) {
      const int x = 72 + 36 * (i / 5), y = 1260 - 144 * (i % 5);
      ys[i + 1] = TWallRec{x, y, x, y - 72, i % 2 ? wkExtClt : wkIntClt, 0, 0};
    }
    m.WallCount[s] = {kWallRows, kWallRows};
    for (int d : {DirX, DirY}) {
      for (int i = 1; i <= kOpeningRows; ++i) {
        const TWallRec& w = m.WallList[s][d][static_cast<size_t>(i)];
        m.OpeningList[s][d][static_cast<size_t>(i)] =
            d == DirX ? TWallRec{w.X1 + 72, w.Y1, w.X1 + 108, w.Y1, okExtWindow, 0, 0}
                      : TWallRec{w.X1, w.Y1 - 72, w.X1, w.Y1 - 108, okIntWindow, 0, 0};
      }
      m.OpeningCount[s][d] = kOpeningRows;
    }
    // Rectangles of one module each, row by row from the bottom left.
    auto cell = [](int i, int kind) {
      const int x = 72 + 36 * (i % 20), y = 1260 - 36 * (i / 20);
      return TPlanRect{x, y, x + 36, y - 36, kind, 1, 0};
    };
    for (int i = 0; i < kSlabRectRows; ++i) m.SlabRectList[s][i + 1] = cell(i, skClt210);
    m.SlabRectCount[s] = kSlabRectRows;
    for (int i = 0; i < kLiveLoadRectRows; ++i) m.LiveLoadRectList[s][i + 1] = cell(i, 3);
    m.LiveLoadRectCount[s] = kLiveLoadRectRows;
    for (int i = 0; i < kRoofRectRows; ++i) m.RoofRectList[s][i + 1] = cell(i, rkLight);
    m.RoofRectCount[s] = kRoofRectRows;
  }
}

}  // namespace clt::bench
