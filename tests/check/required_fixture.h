// A small project for the required-strength tests: a reset model with the
// general items the steps read, and helpers that draw plan entries.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "check/RequiredStrength.h"
#include "model/ProjectModel.h"
#include "platform/Numbers.h"

namespace clt::testing {

class RequiredStrengthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    model_ = std::make_unique<ProjectModel>();
    ResetProjectData(*model_);
    m().StoreyCount = 2;
    m().GridModule = 910;
    m().SoilType = 3;
    m().ZoneFactorZ = 1.0L;
    m().GroundFactorCg = 1.0L;
  }
  ProjectModel& m() { return *model_; }

  void SelfWeight(int slot, const std::string& text) { m().GeneralItems[static_cast<size_t>(slot)] = text; }

  // A segment of `length` plan units starting at grid line X0 / Y0.
  void Wall(int storey, Dir dir, int kind, int length) { Add(m().WallList, m().WallCount, storey, dir, kind, length); }
  void Opening(int storey, Dir dir, int kind, int length) {
    Add(m().OpeningList, m().OpeningCount, storey, dir, kind, length);
  }
  void Gable(int storey, Dir dir, int kind, int length) {
    Add(m().GableWallList, m().GableWallCount, storey, dir, kind, length);
  }
  // A rectangle of w x h plan units.
  template <class List, class Count>
  static void Rect(List& list, Count& count, int storey, int kind, int w, int h) {
    auto s = static_cast<size_t>(storey);
    auto& r = list[s][static_cast<size_t>(++count[s])];
    r = {72, 1260, 72 + w, 1260 - h, kind, 0, 0};
  }

  // Rounded to a mask, for comparing computed areas and weights with the
  // worked figures.
  static std::string At(long double v, const char* mask = "0.000000") { return FormatFloat(mask, v); }

 private:
  template <class List, class Count>
  static void Add(List& list, Count& count, int storey, Dir dir, int kind, int length) {
    auto s = static_cast<size_t>(storey);
    auto& w = list[s][dir][static_cast<size_t>(++count[s][dir])];
    if (dir == DirX)
      w = {72, 1260, 72 + length, 1260, kind, 0, 0};
    else
      w = {72, 1260, 72, 1260 - length, kind, 0, 0};
  }
  std::unique_ptr<ProjectModel> model_;
};

}  // namespace clt::testing
